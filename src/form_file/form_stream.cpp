#include "form_file/form_stream.h"

#include "form_file/form_tags.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <limits>

namespace oriel {

FormStreamWriter::FormStreamWriter(FormOutput& output) : output_(output) {
    output_.Append("TPF0");
}

void FormStreamWriter::BeginRecord(const ShortString& className, const ShortString& name) {
    Short(className);
    Short(name);
}

void FormStreamWriter::Property(const FormProperty& property) {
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

void FormStreamWriter::Little(std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        Byte(static_cast<unsigned char>(value >> (8 * i)));
}

void FormStreamWriter::Short(const ShortString& text) {
    Byte(static_cast<unsigned char>(text.Length()));
    output_.Append(text.View());
}

void FormStreamWriter::Value(const FormValue& value) {
    switch (value.GetKind()) {
    case FormValue::Kind::Integer:
        Integer(value.AsInteger());
        break;
    case FormValue::Kind::Float:
        Tag(FormTag::Extended);
        for (unsigned char b : value.AsFloat().Bytes())
            Byte(b);
        break;
    case FormValue::Kind::String:
        Tag(FormTag::String);
        Short(value.AsString());
        break;
    case FormValue::Kind::Identifier:
        Identifier(value.AsIdentifier());
        break;
    case FormValue::Kind::Boolean:
        Tag(value.AsBoolean() ? FormTag::True : FormTag::False);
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
    }
}

// The smallest of the three integer kinds that holds the value.
void FormStreamWriter::Integer(std::int32_t value) {
    if (value >= -128 && value <= 127) {
        Tag(FormTag::Int8);
        Little(static_cast<std::uint32_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        Tag(FormTag::Int16);
        Little(static_cast<std::uint32_t>(value), 2);
    } else {
        Tag(FormTag::Int32);
        Little(static_cast<std::uint32_t>(value), 4);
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

void FormStreamWriter::Binary(const std::string& data) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EInOutError("Binary data of " + std::to_string(data.size()) +
                          " bytes does not fit in a form file");
    Tag(FormTag::Binary);
    Little(static_cast<std::uint32_t>(data.size()), 4);
    output_.Append(data);
}

std::string FormStream(const FormComponent& root) {
    FormOutput output;
    FormStreamWriter writer(output);
    SendFormRecords(root, writer);
    return std::move(output.Bytes());
}

} // namespace oriel
