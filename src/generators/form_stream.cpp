/*
 * Turns a component tree into the bytes of the binary form format. FormStream puts the signature
 * into a StreamEncoder and hands it the root; Record then walks the tree depth first and Value
 * picks the encoding of each property. Everything is appended to one string, so the order of the
 * calls is the order in the file.
 */
#include "generators/form_stream.h"

#include "generators/form_tags.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <limits>

namespace oriel {

namespace {

class StreamEncoder {
public:
    std::string bytes;

    void Byte(unsigned char value) { bytes += static_cast<char>(value); }
    void Tag(FormTag tag) { Byte(static_cast<unsigned char>(tag)); }
    // Low byte first: 258 in width 2 gives 02 01. Negative values arrive as two's complement, so
    // -2 in width 1 gives FE.
    void Little(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            Byte(static_cast<unsigned char>(value >> (8 * i)));
    }
    // One length byte, then the characters without a terminator; a short string's limit of 255 is
    // what makes the single byte enough.
    void Short(const ShortString& text) {
        Byte(static_cast<unsigned char>(text.Length()));
        bytes.append(text.View());
    }

    void Record(const FormComponent& component) {
        Short(component.className);
        Short(component.name);
        for (const FormProperty& property : component.properties) {
            Short(property.name);
            Value(property.value);
        }
        // The first End closes the properties, the one after the loop closes the children. Both
        // are written even when a list is empty, so a component with neither ends in two End tags.
        Tag(FormTag::End);
        for (const FormComponent& child : component.children)
            Record(child);
        Tag(FormTag::End);
    }

    void Value(const FormValue& value) {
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
    void Integer(std::int32_t value) {
        // The bounds are those of the signed types: 127 takes one byte, 128 takes two and 32768
        // takes four.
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

    void Identifier(const ShortString& text) {
        // These two spellings get the same tags as Boolean values. The comparison is
        // case-sensitive, so true in lower case is written as an ordinary identifier.
        if (text.View() == "True") {
            Tag(FormTag::True);
        } else if (text.View() == "False") {
            Tag(FormTag::False);
        } else {
            Tag(FormTag::Identifier);
            Short(text);
        }
    }

    void Binary(const std::string& data) {
        // The length goes out in four bytes, so a larger size is refused before the cast below
        // could cut it.
        if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw EInOutError("Binary data of " + std::to_string(data.size()) +
                              " bytes does not fit in a form file");
        Tag(FormTag::Binary);
        Little(static_cast<std::uint32_t>(data.size()), 4);
        bytes += data;
    }
};

} // namespace

std::string FormStream(const FormComponent& root) {
    StreamEncoder encoder;
    // The signature goes in raw, without the length byte that Short would put before it.
    encoder.bytes = "TPF0";
    encoder.Record(root);
    return encoder.bytes;
}

} // namespace oriel
