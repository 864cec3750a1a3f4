#include "form_file/form_text_writer.h"

#include "form_file/form_decimal.h"
#include "form_file/form_errors.h"
#include "form_file/form_names.h"
#include "form_file/form_unicode.h"

#include <bit>
#include <type_traits>

namespace oriel {

namespace {

constexpr std::size_t BinaryBytesPerLine = 32;
constexpr std::string_view LineEnd = "\r\n";
constexpr std::int64_t CurrencyScale = 10000;

bool Printable(std::uint32_t code) {
    return code >= 32 && code <= 126;
}

// 'text' with '' for a quote; characters outside 32..126 as #nn between the quoted parts,
// but those above 127 as they are when highAsQuoted.
template <typename Text> std::string QuotedString(const Text& text, bool highAsQuoted) {
    if (text.empty())
        return "''";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    bool inQuotes = false;
    for (const auto c : text) {
        using Unsigned = std::make_unsigned_t<std::remove_const_t<decltype(c)>>;
        const auto code = static_cast<std::uint32_t>(static_cast<Unsigned>(c));
        const bool quotedHere = Printable(code) || (highAsQuoted && code > 127);
        if (quotedHere != inQuotes) {
            quoted += '\'';
            inQuotes = quotedHere;
        }
        if (!quotedHere)
            quoted += "#" + std::to_string(code);
        else if (c == '\'')
            quoted += "''";
        else
            quoted += static_cast<char>(c);
    }
    if (inQuotes)
        quoted += '\'';
    return quoted;
}

std::string QuotedName(const ShortString& name) {
    return QuotedString(name.View(), false);
}

// The exact value of the ten-thousandths, with at least one digit after the point.
std::string CurrencyText(std::int64_t tenThousandths) {
    const std::uint64_t magnitude = tenThousandths < 0
                                        ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                        : static_cast<std::uint64_t>(tenThousandths);
    std::string fraction = std::to_string(magnitude % CurrencyScale + CurrencyScale).substr(1);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    return (tenThousandths < 0 ? "-" : "") + std::to_string(magnitude / CurrencyScale) + "." +
           fraction;
}

} // namespace

void FormTextWriter::BeginRecord(const ShortString& className, const ShortString& name,
                                 const FormRecordFlags& flags) {
    className_ = className;
    name_ = name;
    Check(IsFormIdentifier(className.View()), "the class name", className);
    Check(name.Empty() || IsFormIdentifier(name.View()), "the component name", name);
    const char* header = flags.isInline ? "inline " : flags.inherited ? "inherited " : "object ";
    std::string line = header + (name.Empty() ? "" : name.Str() + ": ") + className.Str();
    if (flags.childPosition)
        line += " [" + std::to_string(*flags.childPosition) + "]";
    Line(Indent(), line);
    ++depth_;
}

void FormTextWriter::Property(const FormProperty& property) {
    Property(property, Indent());
}

void FormTextWriter::Property(const FormProperty& property, int indent) {
    property_ = &property;
    Check(IsFormPropertyName(property.name.View()), "the property name", property.name);
    Start(indent, property.name.Str() + " = ");
    Value(property.value, indent);
}

void FormTextWriter::EndRecord() {
    --depth_;
    Line(Indent(), "end");
}

// A name that form text would read back as something else is not written.
void FormTextWriter::Check(bool valid, const char* kind, const ShortString& name) const {
    if (!valid)
        throw EFormError(std::string(kind) + " " + QuotedName(name) + " of " + RecordName() +
                         " is not a valid name in form text");
}
std::string FormTextWriter::RecordName() const {
    return (name_.Empty() ? className_ : name_).Str();
}

void FormTextWriter::Start(int indent, std::string_view head) {
    for (int i = 0; i < indent; ++i)
        Put(' ');
    Put(head);
}
void FormTextWriter::Line(int indent, std::string_view line) {
    Start(indent, line);
    Put(LineEnd);
}

// The value from the current position on; multi-line values put their inner lines two
// columns further in than indent and their closing line at indent.
void FormTextWriter::Value(const FormValue& value, int indent) {
    switch (value.GetKind()) {
    case FormValue::Kind::Integer:
        Put(std::to_string(value.AsInteger()));
        break;
    case FormValue::Kind::Int64:
        Put(std::to_string(value.AsInt64()));
        break;
    case FormValue::Kind::QWord:
        Put(std::to_string(value.AsQWord()));
        break;
    case FormValue::Kind::Float:
        Number(value.AsFloat(), 0);
        break;
    case FormValue::Kind::Single:
        Number(Extended80::FromDouble(std::bit_cast<float>(value.AsSingleBits())), 's');
        break;
    case FormValue::Kind::Currency:
        Put(CurrencyText(value.AsCurrency()) + "c");
        break;
    case FormValue::Kind::Date:
        Number(Extended80::FromDouble(std::bit_cast<double>(value.AsDateBits())), 'd');
        break;
    case FormValue::Kind::String:
        Put(QuotedString(value.AsString(), generation_ == FormGeneration::Later));
        break;
    case FormValue::Kind::WideString:
        Put(QuotedString(value.AsWideString(), false));
        break;
    case FormValue::Kind::Utf8String:
        Put(QuotedString(Utf16FromUtf8(value.AsUtf8String()), false));
        break;
    case FormValue::Kind::Identifier:
        Check(IsFormIdentifierValue(value.AsIdentifier().View(), generation_), "the identifier",
              value.AsIdentifier());
        Put(value.AsIdentifier().View());
        break;
    case FormValue::Kind::Boolean:
        Put(value.AsBoolean() ? "True" : "False");
        break;
    case FormValue::Kind::Nil:
        Put("nil");
        break;
    case FormValue::Kind::Binary:
        Binary(value.AsBinary(), indent);
        return;
    case FormValue::Kind::Set: {
        Put('[');
        const auto& members = value.AsSet();
        for (std::size_t i = 0; i < members.size(); ++i) {
            Check(IsFormIdentifier(members[i].View()), "the set member", members[i]);
            Put((i ? ", " : "") + members[i].Str());
        }
        Put(']');
        break;
    }
    case FormValue::Kind::List:
        List(value.AsList(), indent);
        return;
    case FormValue::Kind::Collection:
        Collection(value.AsCollection(), indent);
        return;
    }
    Put(LineEnd);
}

// A floating-point number, with the suffix of its kind (none for 0).
void FormTextWriter::Number(const Extended80& number, char suffix) {
    if (!number.IsFinite())
        throw EFormError("Property " + property_->name.Str() + " of " + RecordName() +
                         " holds a floating-point value that is not a finite number");
    Put(FormatExtended(number));
    if (suffix)
        Put(suffix);
}

void FormTextWriter::Binary(const std::string& bytes, int indent) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    Put("{");
    Put(LineEnd);
    for (std::size_t line = 0; line < bytes.size(); line += BinaryBytesPerLine) {
        Start(indent + IndentStep, "");
        for (std::size_t i = line; i < bytes.size() && i < line + BinaryBytesPerLine; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            Put(Hex[b >> 4]);
            Put(Hex[b & 15]);
        }
        Put(LineEnd);
    }
    Line(indent, "}");
}

void FormTextWriter::List(const std::vector<FormValue>& items, int indent) {
    if (items.empty()) {
        Put("()");
        Put(LineEnd);
        return;
    }
    Put("(");
    Put(LineEnd);
    for (const FormValue& item : items) {
        Start(indent + IndentStep, "");
        Value(item, indent + IndentStep);
    }
    Line(indent, ")");
}

// <
//   item [N]
//     properties
//   end>
void FormTextWriter::Collection(const std::vector<FormCollectionItem>& items, int indent) {
    Put("<");
    const FormProperty* property = property_;
    for (const FormCollectionItem& item : items) {
        Put(LineEnd);
        Start(indent + IndentStep, "item");
        if (item.order)
            Put(" [" + std::to_string(*item.order) + "]");
        Put(LineEnd);
        for (const FormProperty& inner : item.properties)
            Property(inner, indent + 2 * IndentStep);
        Start(indent + IndentStep, "end");
    }
    property_ = property;
    Put(">");
    Put(LineEnd);
}

std::string FormText(const FormComponent& root, FormGeneration generation) {
    FormOutput output;
    FormTextWriter writer(output, generation);
    SendFormRecords(root, writer);
    return std::move(output.Bytes());
}

} // namespace oriel
