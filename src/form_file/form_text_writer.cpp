#include "form_file/form_text_writer.h"

#include "form_file/form_decimal.h"
#include "form_file/form_errors.h"
#include "form_file/form_names.h"

namespace oriel {

namespace {

constexpr std::size_t BinaryBytesPerLine = 32;
constexpr std::string_view LineEnd = "\r\n";

// 'text' with '' for a quote; characters outside 32..126 as #nn between the quoted parts.
std::string QuotedString(std::string_view text) {
    if (text.empty())
        return "''";
    std::string quoted;
    bool inQuotes = false;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        const bool printable = code >= 32 && code <= 126;
        if (printable != inQuotes) {
            quoted += '\'';
            inQuotes = printable;
        }
        if (!printable)
            quoted += "#" + std::to_string(code);
        else if (c == '\'')
            quoted += "''";
        else
            quoted += c;
    }
    if (inQuotes)
        quoted += '\'';
    return quoted;
}

} // namespace

void FormTextWriter::BeginRecord(const ShortString& className, const ShortString& name) {
    className_ = className;
    name_ = name;
    Check(IsFormIdentifier(className.View()), "the class name", className);
    Check(name.Empty() || IsFormIdentifier(name.View()), "the component name", name);
    Line(Indent(), "object " + (name.Empty() ? "" : name.Str() + ": ") + className.Str());
    ++depth_;
}

void FormTextWriter::Property(const FormProperty& property) {
    property_ = &property;
    Check(IsFormPropertyName(property.name.View()), "the property name", property.name);
    Start(Indent(), property.name.Str() + " = ");
    Value(property.value, Indent());
}

void FormTextWriter::EndRecord() {
    --depth_;
    Line(Indent(), "end");
}

// A name that form text would read back as something else is not written.
void FormTextWriter::Check(bool valid, const char* kind, const ShortString& name) const {
    if (!valid)
        throw EFormError(std::string(kind) + " " + QuotedString(name.View()) + " of " +
                         RecordName() + " is not a valid name in form text");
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
    case FormValue::Kind::Float:
        if (!value.AsFloat().IsFinite())
            throw EFormError("Property " + property_->name.Str() + " of " + RecordName() +
                             " holds a floating-point value that is not a finite number");
        Put(FormatExtended(value.AsFloat()));
        break;
    case FormValue::Kind::String:
        Put(QuotedString(value.AsString().View()));
        break;
    case FormValue::Kind::Identifier:
        Check(IsFormIdentifierValue(value.AsIdentifier().View()), "the identifier",
              value.AsIdentifier());
        Put(value.AsIdentifier().View());
        break;
    case FormValue::Kind::Boolean:
        Put(value.AsBoolean() ? "True" : "False");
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
    }
    Put(LineEnd);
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

std::string FormText(const FormComponent& root) {
    FormOutput output;
    FormTextWriter writer(output);
    SendFormRecords(root, writer);
    return std::move(output.Bytes());
}

} // namespace oriel
