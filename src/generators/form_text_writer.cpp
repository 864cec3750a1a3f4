/*
 * Writes a component tree as indented form text with CR LF line ends. FormText starts
 * FormTextEncoder at the root; Object writes the header line, the properties, the nested objects
 * and the closing end, calling itself for each child. Value writes what follows the equals sign
 * and calls itself through List for nested items. Names and identifiers are checked before they
 * are written, and a bad one, like a float that is not finite, raises EFormError instead of giving
 * partial text.
 */
#include "generators/form_text_writer.h"

#include "generators/form_decimal.h"
#include "generators/form_errors.h"
#include "generators/form_names.h"

namespace oriel {

namespace {

constexpr int IndentStep = 2;
constexpr std::size_t BinaryBytesPerLine = 32;
constexpr std::string_view LineEnd = "\r\n";

// 'text' with '' for a quote; characters outside 32..126 as #nn between the quoted parts.
std::string QuotedString(std::string_view text) {
    // The loop opens a quote only when it meets a printable character, so an empty text would come
    // out as nothing at all.
    if (text.empty())
        return "''";
    std::string quoted;
    bool inQuotes = false;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        const bool printable = code >= 32 && code <= 126;
        // A quote is written at each change between printable and other characters. For a, CR, LF,
        // b the result is 'a'#13#10'b': a opens, CR closes, LF changes nothing and b opens again.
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
    // Closes the last quoted part; a text ending in a #nn code has already closed it.
    if (inQuotes)
        quoted += '\'';
    return quoted;
}

class FormTextEncoder {
public:
    std::string text;

    void Object(const FormComponent& component, int indent) {
        // Set before the checks, because their message reads it through RecordName.
        component_ = &component;
        Check(IsFormIdentifier(component.className.View()), "the class name", component.className);
        // A component may be nameless; its header is then just object and the class name, without
        // a colon.
        Check(component.name.Empty() || IsFormIdentifier(component.name.View()),
              "the component name", component.name);
        Line(indent, "object " + (component.name.Empty() ? "" : component.name.Str() + ": ") +
                         component.className.Str());
        for (const FormProperty& property : component.properties) {
            component_ = &component;
            // Value reads this for its message about floats, so it has to be set before the call
            // below.
            property_ = &property;
            Check(IsFormPropertyName(property.name.View()), "the property name", property.name);
            Start(indent + IndentStep, property.name.Str() + " = ");
            Value(property.value, indent + IndentStep);
        }
        for (const FormComponent& child : component.children)
            Object(child, indent + IndentStep);
        Line(indent, "end");
    }

private:
    // A name that form text would read back as something else is not written.
    void Check(bool valid, const char* kind, const ShortString& name) const {
        // QuotedString makes control characters in the bad name visible as #nn in the message.
        if (!valid)
            throw EFormError(std::string(kind) + " " + QuotedString(name.View()) + " of " +
                             RecordName() + " is not a valid name in form text");
    }
    std::string RecordName() const {
        return (component_->name.Empty() ? component_->className : component_->name).Str();
    }

    // Leaves the line open, so that the caller can go on with a value; Line is the variant that
    // ends it.
    void Start(int indent, std::string_view head) {
        text.append(static_cast<std::size_t>(indent), ' ');
        text += head;
    }
    void Line(int indent, std::string_view line) {
        Start(indent, line);
        text += LineEnd;
    }

    // The value from the current position on; multi-line values put their inner lines two
    // columns further in than indent and their closing line at indent.
    void Value(const FormValue& value, int indent) {
        switch (value.GetKind()) {
        case FormValue::Kind::Integer:
            text += std::to_string(value.AsInteger());
            break;
        case FormValue::Kind::Float:
            if (!value.AsFloat().IsFinite())
                throw EFormError("Property " + property_->name.Str() + " of " + RecordName() +
                                 " holds a floating-point value that is not a finite number");
            text += FormatExtended(value.AsFloat());
            break;
        case FormValue::Kind::String:
            text += QuotedString(value.AsString().View());
            break;
        case FormValue::Kind::Identifier:
            Check(IsFormIdentifierValue(value.AsIdentifier().View()), "the identifier",
                  value.AsIdentifier());
            text += value.AsIdentifier().View();
            break;
        case FormValue::Kind::Boolean:
            text += value.AsBoolean() ? "True" : "False";
            break;
        case FormValue::Kind::Binary:
            Binary(value.AsBinary(), indent);
            // Binary and List end their own last line, so they return here instead of reaching the
            // line end after the switch.
            return;
        case FormValue::Kind::Set: {
            text += '[';
            const auto& members = value.AsSet();
            for (std::size_t i = 0; i < members.size(); ++i) {
                Check(IsFormIdentifier(members[i].View()), "the set member", members[i]);
                // The separator goes before each member but the first, giving [a, b]; an empty set
                // gives [].
                text += (i ? ", " : "") + members[i].Str();
            }
            text += ']';
            break;
        }
        case FormValue::Kind::List:
            List(value.AsList(), indent);
            return;
        }
        text += LineEnd;
    }

    void Binary(const std::string& bytes, int indent) {
        static constexpr char Hex[] = "0123456789ABCDEF";
        text += "{";
        text += LineEnd;
        // Forty bytes make one line of 64 digits and one of 16. With no bytes the braces still
        // stand on two lines.
        for (std::size_t line = 0; line < bytes.size(); line += BinaryBytesPerLine) {
            Start(indent + IndentStep, "");
            for (std::size_t i = line; i < bytes.size() && i < line + BinaryBytesPerLine; ++i) {
                // Without the cast a byte above 127 could be negative and index outside Hex.
                const auto b = static_cast<unsigned char>(bytes[i]);
                text += Hex[b >> 4];
                text += Hex[b & 15];
            }
            text += LineEnd;
        }
        Line(indent, "}");
    }

    void List(const std::vector<FormValue>& items, int indent) {
        if (items.empty()) {
            text += "()";
            text += LineEnd;
            return;
        }
        text += "(";
        text += LineEnd;
        for (const FormValue& item : items) {
            Start(indent + IndentStep, "");
            // The item ends its own line, and a nested list or binary block indents from this
            // deeper level, so its closing bracket lines up with the item.
            Value(item, indent + IndentStep);
        }
        Line(indent, ")");
    }

    // The property being written, for messages.
    const FormComponent* component_ = nullptr;
    const FormProperty* property_ = nullptr;
};

} // namespace

// The text is returned only after the whole tree has been written; an exception on the way
// discards it with the encoder.
std::string FormText(const FormComponent& root) {
    FormTextEncoder encoder;
    encoder.Object(root, 0);
    return encoder.text;
}

} // namespace oriel
