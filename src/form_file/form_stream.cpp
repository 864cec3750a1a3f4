#include "form_file/form_stream.h"

#include "form_file/form_errors.h"
#include "form_file/form_tags.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <limits>

namespace oriel {

namespace {

constexpr std::size_t MaxShortLength = 255;

} // namespace

FormStreamWriter::FormStreamWriter(FormOutput& output, FormGeneration generation)
    : output_(output), generation_(generation) {
    output_.Append("TPF0");
}

void FormStreamWriter::BeginRecord(const ShortString& className, const ShortString& name,
                                   const FormRecordFlags& flags) {
    recordName_ = name.Empty() ? className : name;
    if (flags.Any()) {
        if (generation_ == FormGeneration::Original)
            throw EFormError("The record " + recordName_.Str() +
                             " is inherited, inline or has a child position, which a 16-bit "
                             "form file cannot hold; --format 32 or --format stream writes it");
        Byte(FilerFlagsMark | (flags.inherited ? FilerInherited : 0) |
             (flags.childPosition ? FilerChildPosition : 0) | (flags.isInline ? FilerInline : 0));
        if (flags.childPosition)
            Integer(*flags.childPosition);
    }
    if (generation_ == FormGeneration::Later && className.Length() >= FilerFlagsMark)
        throw EFormError("The class name of " + recordName_.Str() + " has " +
                         std::to_string(className.Length()) +
                         " characters; in a later IDE's "
                         "stream a length of 240 or more reads as filer flags");
    Short(className);
    Short(name);
}

void FormStreamWriter::Property(const FormProperty& property) {
    property_ = &property;
    Short(property.name);
    Value(property.value);
}

void FormStreamWriter::EndProperties() {
    Tag(FormTag::End);
}

void FormStreamWriter::EndRecord() {
    Tag(FormTag::End);
}

void FormStreamWriter::Tag(FormTag tag) {
    Byte(static_cast<unsigned char>(tag));
}

void FormStreamWriter::Little(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        Byte(static_cast<unsigned char>(value >> (8 * i)));
}

void FormStreamWriter::Short(const ShortString& text) {
    Byte(static_cast<unsigned char>(text.Length()));
    output_.Append(text.View());
}

// The 32-bit length of a long or wide string or of binary data.
void FormStreamWriter::Length(std::size_t length, const char* what) {
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EInOutError(std::string(what) + " of " + std::to_string(length) +
                          " bytes does not fit in a form file");
    Little(length, 4);
}

// A value only later IDEs write, in a stream of the original generation.
void FormStreamWriter::Later(const std::string& what) const {
    if (generation_ == FormGeneration::Later)
        return;
    throw EFormError("Property " + (property_ ? property_->name.Str() : std::string()) + " of " +
                     recordName_.Str() + " holds " + what +
                     ", which a 16-bit form file cannot hold; --format 32 or --format stream "
                     "writes it");
}

void FormStreamWriter::Value(const FormValue& value) {
    switch (value.GetKind()) {
    case FormValue::Kind::Integer:
        Integer(value.AsInteger());
        break;
    case FormValue::Kind::Int64:
        if (value.AsInt64() < std::numeric_limits<std::int32_t>::min() ||
            value.AsInt64() > std::numeric_limits<std::int32_t>::max())
            Later("the 64-bit integer " + std::to_string(value.AsInt64()));
        Integer(value.AsInt64());
        break;
    case FormValue::Kind::QWord:
        Later("an unsigned 64-bit integer");
        Tag(FormTag::QWord);
        Little(value.AsQWord(), 8);
        break;
    case FormValue::Kind::Float:
        Tag(FormTag::Extended);
        for (unsigned char b : value.AsFloat().Bytes())
            Byte(b);
        break;
    case FormValue::Kind::Single:
        Later("a single-precision number");
        Tag(FormTag::Single);
        Little(value.AsSingleBits(), 4);
        break;
    case FormValue::Kind::Currency:
        Later("a currency value");
        Tag(FormTag::Currency);
        Little(static_cast<std::uint64_t>(value.AsCurrency()), 8);
        break;
    case FormValue::Kind::Date:
        Later("a date");
        Tag(FormTag::Date);
        Little(value.AsDateBits(), 8);
        break;
    case FormValue::Kind::String:
        String(value.AsString());
        break;
    case FormValue::Kind::WideString:
        Later("a wide string");
        WideString(value.AsWideString());
        break;
    case FormValue::Kind::Utf8String:
        Later("a UTF-8 string");
        Tag(FormTag::Utf8String);
        Length(value.AsUtf8String().size(), "A UTF-8 string");
        output_.Append(value.AsUtf8String());
        break;
    case FormValue::Kind::Identifier:
        Identifier(value.AsIdentifier());
        break;
    case FormValue::Kind::Boolean:
        Tag(value.AsBoolean() ? FormTag::True : FormTag::False);
        break;
    case FormValue::Kind::Nil:
        Later("nil");
        Tag(FormTag::Nil);
        break;
    case FormValue::Kind::Binary:
        Binary(value.AsBinary());
        break;
    case FormValue::Kind::Set:
        Tag(FormTag::Set);
        for (const ShortString& member : value.AsSet())
            Short(member);
        Tag(FormTag::End);
        break;
    case FormValue::Kind::List:
        Tag(FormTag::List);
        for (const FormValue& item : value.AsList())
            Value(item);
        Tag(FormTag::End);
        break;
    case FormValue::Kind::Collection:
        Later("a collection");
        Collection(value.AsCollection());
        break;
    }
}

// The smallest of the integer kinds that holds the value.
void FormStreamWriter::Integer(std::int64_t value) {
    if (value >= -128 && value <= 127) {
        Tag(FormTag::Int8);
        Little(static_cast<std::uint64_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        Tag(FormTag::Int16);
        Little(static_cast<std::uint64_t>(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        Tag(FormTag::Int32);
        Little(static_cast<std::uint64_t>(value), 4);
    } else {
        Tag(FormTag::Int64);
        Little(static_cast<std::uint64_t>(value), 8);
    }
}

void FormStreamWriter::Identifier(const ShortString& text) {
    if (text.View() == "True") {
        Tag(FormTag::True);
    } else if (text.View() == "False") {
        Tag(FormTag::False);
    } else {
        Tag(FormTag::Identifier);
        Short(text);
    }
}

void FormStreamWriter::String(const std::string& text) {
    if (text.size() <= MaxShortLength) {
        Tag(FormTag::String);
        Byte(static_cast<unsigned char>(text.size()));
    } else {
        Later("a string of " + std::to_string(text.size()) + " characters");
        Tag(FormTag::LongString);
        Length(text.size(), "A string");
    }
    output_.Append(text);
}

void FormStreamWriter::WideString(const std::u16string& units) {
    Tag(FormTag::WideString);
    Length(units.size(), "A wide string");
    for (const char16_t unit : units)
        Little(unit, 2);
}

void FormStreamWriter::Binary(const std::string& data) {
    Tag(FormTag::Binary);
    Length(data.size(), "Binary data");
    output_.Append(data);
}

// Each item its order value, if it has one, then its properties as a list.
void FormStreamWriter::Collection(const std::vector<FormCollectionItem>& items) {
    Tag(FormTag::Collection);
    const FormProperty* property = property_;
    for (const FormCollectionItem& item : items) {
        if (item.order)
            Integer(*item.order);
        Tag(FormTag::List);
        for (const FormProperty& inner : item.properties)
            Property(inner);
        Tag(FormTag::End);
    }
    Tag(FormTag::End);
    property_ = property;
}

std::string FormStream(const FormComponent& root, FormGeneration generation) {
    FormOutput output;
    FormStreamWriter writer(output, generation);
    SendFormRecords(root, writer);
    return std::move(output.Bytes());
}

} // namespace oriel
