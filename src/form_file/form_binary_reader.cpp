/*
 * Parses a binary form in one forward pass and hands its records to a sink as they are met. File()
 * locates the object stream in its container, picks the format generation, checks the signature
 * and reads the root record. Record() then recurses into child records, and Property() and Value()
 * into nested values. They all share one cursor, position_, so each must be called in the order in
 * which the bytes are stored. A fault throws EFormFileError with an offset, which ends the read at
 * once.
 */
#include "form_file/form_binary_reader.h"

#include "form_file/form_container.h"
#include "form_file/form_errors.h"
#include "form_file/form_limits.h"
#include "form_file/form_names.h"
#include "form_file/form_resource32.h"
#include "form_file/form_tags.h"
#include "form_file/form_unicode.h"
#include "platform/form_resource_header.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace oriel {

namespace {

constexpr std::string_view Signature = "TPF0";

// What each of the later IDEs' tags holds, for the message that a 16-bit form file has one.
const char* LaterTagName(unsigned char tag) {
    switch (static_cast<FormTag>(tag)) {
    case FormTag::LongString:
        return "a long string";
    case FormTag::Nil:
        return "nil";
    case FormTag::Collection:
        return "a collection";
    case FormTag::Single:
        return "a single-precision number";
    case FormTag::Currency:
        return "a currency value";
    case FormTag::Date:
        return "a date";
    case FormTag::WideString:
        return "a wide string";
    case FormTag::Int64:
        return "a 64-bit integer";
    case FormTag::Utf8String:
        return "a UTF-8 string";
    case FormTag::UnicodeString:
        return "a Unicode string";
    case FormTag::QWord:
        return "an unsigned 64-bit integer";
    default:
        // Value() tests for this null: a tag without a name here gets the plain "unknown value
        // tag" message.
        return nullptr;
    }
}

// Always two digits, so 241 gives "0xF1" and 5 gives "0x05".
std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Good for a single File() call, which may cut bytes_ and leaves position_ at the end. The reading
// helpers take what starts at position_ and leave it just past that; Peek() and Need() look
// without moving it. The sink is held by reference and must outlive the reader.
class FormFileReader {
public:
    FormFileReader(std::string_view bytes, FormRecordSink& sink) : bytes_(bytes), sink_(sink) {}

    void File() {
        const std::optional<FormContainer> container = FormContainerOf(bytes_);
        if (container == FormContainer::Resource32) {
            const FormResource32Stream stream = FindFormResource32(bytes_);
            position_ = stream.offset;
            // Only the tail is cut, so position_ still counts from the start of the file. Need()
            // now stops at the end of the stream instead of running on into whatever the resource
            // file holds next.
            bytes_ = bytes_.substr(0, stream.offset + stream.length);
        } else {
            // Also reached when no container was recognised; the result then says where and why no
            // stream was found.
            const FormStreamStart stream = FindFormStream(bytes_);
            if (!stream.Found())
                Fail(stream.faultAt, stream.problem);
            position_ = stream.offset;
        }
        // Has to be set before Record(), because Later() decides which flags, tags and identifiers
        // are accepted.
        generation_ = GenerationOf(container.value_or(FormContainer::Resource16));
        if (bytes_.substr(position_, Signature.size()) != Signature)
            Fail("the form stream does not start with \"TPF0\"");
        position_ += Signature.size();
        Record(0);
        // The root record must end exactly where bytes_ does, which for a 32-bit resource file is
        // the end of the cut stream.
        if (position_ != bytes_.size())
            Fail("data follows the root component record");
    }

private:
    bool Later() const { return generation_ == FormGeneration::Later; }

    // Blames the current position. When the cursor has already moved past the faulty item, the
    // overload below takes the offset saved before reading it.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw EFormFileError(static_cast<std::int64_t>(position_), problem);
    }
    [[noreturn]] void Fail(std::size_t at, const std::string& problem) const {
        throw EFormFileError(static_cast<std::int64_t>(at), problem);
    }

    void Need(std::size_t count, const char* what) const {
        // Subtracting from the size, rather than adding count to position_, keeps a huge count
        // from wrapping round. It relies on position_ never being past the end.
        if (bytes_.size() - position_ < count)
            Fail("the file ends inside " + std::string(what));
    }
    unsigned char Byte(const char* what) {
        Need(1, what);
        return static_cast<unsigned char>(bytes_[position_++]);
    }
    std::uint64_t Little(int width, const char* what) {
        Need(static_cast<std::size_t>(width), what);
        std::uint64_t value = 0;
        // Goes from the last byte down, as the lowest byte is stored first: 34 12 (hex) gives
        // 0x12, then 0x1234. Need() has already covered the whole width.
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[position_ + i]);
        position_ += static_cast<std::size_t>(width);
        return value;
    }
    // The 32-bit length before a long string, a wide string or binary data.
    std::size_t Length(std::size_t tagAt, const char* what) {
        const std::uint64_t length = Little(4, what);
        // The field counts as a signed 32-bit number, so 0x80000000 and above would be negative.
        // The fault is placed at the value's tag, not at the length.
        if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(tagAt, std::string(what) + " of negative length");
        return static_cast<std::size_t>(length);
    }
    std::string Bytes(std::size_t length, const char* what) {
        // Checked before the copy, so a length larger than the file fails without a string of that
        // size being allocated.
        Need(length, what);
        std::string bytes(bytes_.substr(position_, length));
        position_ += length;
        return bytes;
    }
    // A name, refused at its offset when form text could not carry it.
    ShortString Name(const char* what, const char* kind, bool (*valid)(std::string_view)) {
        const std::size_t at = position_;
        ShortString name = Short(what);
        if (!valid(name.View()))
            Fail(at, std::string(kind) + " " + Shown(name) + " is not a valid name");
        return name;
    }
    // A name as a message shows it: quoted, characters outside 32..126 as #nn.
    static std::string Shown(const ShortString& name) {
        std::string shown = "\"";
        for (const char c : name.View()) {
            const auto code = static_cast<unsigned char>(c);
            shown += code >= 32 && code <= 126 ? std::string(1, c) : "#" + std::to_string(code);
        }
        return shown + "\"";
    }
    ShortString Short(const char* what) {
        // One length byte limits the text to 255 bytes. Zero gives an empty string, which is no
        // fault here; callers that need a name refuse it themselves.
        const unsigned char length = Byte(what);
        Need(length, what);
        const ShortString text(bytes_.substr(position_, length));
        position_ += length;
        return text;
    }

    // Bounds the recursion of Record(), Value() and Collection(), which a crafted or damaged file
    // could otherwise drive until the stack runs out. Depth counts from 0 at the root record, so
    // exactly MaxFormNesting levels pass.
    void Nest(int depth, std::size_t at) const {
        if (depth >= MaxFormNesting)
            Fail(at, "records or lists are nested more than " + std::to_string(MaxFormNesting) +
                         " deep");
    }

    // The filer flags byte of a later IDE's record header, and the child position it
    // announces.
    FormRecordFlags Flags() {
        FormRecordFlags flags;
        // The flags byte is optional and shares its place with the class name's length. In a later
        // form any byte from the mark upwards is taken as flags; a lower one is left unread for
        // Short().
        if (!Later() || Peek("a class name") < FilerFlagsMark)
            return flags;
        const std::size_t at = position_;
        const unsigned char byte = Byte("the filer flags");
        const unsigned char known = FilerInherited | FilerChildPosition | FilerInline;
        // Bits outside the mark and the three known flags are refused, not ignored.
        if ((byte & ~(FilerFlagsMark | known)) != 0)
            Fail(at, "the filer flags " + Hex(byte) + " hold flags no IDE writes");
        flags.inherited = (byte & FilerInherited) != 0;
        flags.isInline = (byte & FilerInline) != 0;
        if (byte & FilerChildPosition) {
            const std::size_t valueAt = position_;
            // The position is stored like an integer value, with its own tag. Another tag leaves
            // childPosition empty, which the next test reports at the tag.
            flags.childPosition = SmallInteger(Byte("a child position"));
            if (!flags.childPosition)
                Fail(valueAt, "the child position is not an integer of 8, 16 or 32 bits");
        }
        return flags;
    }

    // In a 16-bit form file, a first byte of 0xF0 or more that does not start a class name is
    // a later IDE's filer flags.
    void NoFilerFlags() const {
        const std::size_t at = position_;
        const unsigned char first = Peek("a class name");
        if (Later() || first < FilerFlagsMark)
            return;
        // A long class name may still be meant: 0xF1 is accepted as a length when at least 241
        // bytes follow it and those 241 form an identifier.
        if (bytes_.size() - at > first && IsFormIdentifier(bytes_.substr(at + 1, first)))
            return;
        Fail(at, "the byte " + Hex(first) +
                     " is no class name's length but a later IDE's filer flags (inherited, "
                     "inline or child position), which a 16-bit form file does not hold");
    }

    void Record(int depth) {
        Nest(depth, position_);
        // Must run before the class name is read, since it consumes the flags byte and any child
        // position in front of it. NoFilerFlags() then only looks at the next byte.
        const FormRecordFlags flags = Flags();
        NoFilerFlags();
        const std::size_t classAt = position_;
        const ShortString className = Short("a class name");
        if (className.Empty())
            Fail(classAt, "a component record has an empty class name");
        if (!IsFormIdentifier(className.View()))
            Fail(classAt, "the class name " + Shown(className) + " is not a valid name");
        const std::size_t nameAt = position_;
        const ShortString name = Short("a component name");
        // Unlike the class name, the component name may be empty.
        if (!name.Empty() && !IsFormIdentifier(name.View()))
            Fail(nameAt, "the component name " + Shown(name) + " is not a valid name");
        sink_.BeginRecord(className, name, flags);
        // A property starts with the length of its name, so a zero byte can only be the end of the
        // list. Each property is read whole before the sink gets it.
        while (Peek("a property list") != 0)
            sink_.Property(Property(depth));
        ++position_;
        sink_.EndProperties();
        // A child starts with a flags byte or a class name length, neither of which is zero in a
        // valid record. Children reach the sink between this record's EndProperties() and
        // EndRecord().
        while (Peek("a child list") != 0)
            Record(depth + 1);
        ++position_;
        sink_.EndRecord();
    }

    FormProperty Property(int depth) {
        // The integer 0 only fills the place until the value, stored after the name, is read.
        FormProperty property{Name("a property name", "the property name", IsFormPropertyName),
                              FormValue::Integer(0)};
        property.value = Value(depth);
        return property;
    }

    unsigned char Peek(const char* what) const {
        Need(1, what);
        return static_cast<unsigned char>(bytes_[position_]);
    }

    // The integer of 8, 16 or 32 bits after its tag; nothing for another tag.
    std::optional<std::int32_t> SmallInteger(unsigned char tag) {
        switch (static_cast<FormTag>(tag)) {
        case FormTag::Int8:
            // The cast to the stored width restores the sign before widening: the byte 0xFF gives
            // -1, not 255.
            return static_cast<std::int8_t>(Little(1, "an integer"));
        case FormTag::Int16:
            return static_cast<std::int16_t>(Little(2, "an integer"));
        case FormTag::Int32:
            return static_cast<std::int32_t>(Little(4, "an integer"));
        default:
            return std::nullopt;
        }
    }

    FormValue Value(int depth) {
        // Kept so that a fault found after the tag or the contents have been read is still
        // reported where the value starts.
        const std::size_t tagAt = position_;
        const unsigned char tag = Byte("a value");
        // Tested ahead of the switch, whose cases would otherwise accept these tags in a 16-bit
        // form file too.
        if (!Later() && tag > static_cast<unsigned char>(LastOriginalTag) && LaterTagName(tag))
            Fail(tagAt, "unknown value tag " + std::to_string(tag) + ": " + LaterTagName(tag) +
                            " of a later IDE, which a 16-bit form file does not hold");
        switch (static_cast<FormTag>(tag)) {
        case FormTag::List: {
            // Values inherit the depth of their record, so lists and records draw on one limit: a
            // list in a property of the root is at depth 1, a list inside that one at depth 2.
            Nest(depth + 1, tagAt);
            std::vector<FormValue> items;
            while (Peek("a list") != 0)
                items.push_back(Value(depth + 1));
            ++position_;
            return FormValue::List(std::move(items));
        }
        case FormTag::Int8:
        case FormTag::Int16:
        case FormTag::Int32:
            // Safe to dereference, as SmallInteger() handles exactly these three tags.
            return FormValue::Integer(*SmallInteger(tag));
        case FormTag::Int64:
            return FormValue::Int64(static_cast<std::int64_t>(Little(8, "an integer")));
        case FormTag::QWord:
            return FormValue::QWord(Little(8, "an integer"));
        case FormTag::Extended: {
            // Covers all ten bytes at once; the loop below reads them unchecked.
            Need(10, "a floating-point number");
            std::array<unsigned char, 10> raw{};
            for (auto& b : raw)
                b = static_cast<unsigned char>(bytes_[position_++]);
            return FormValue::Float(Extended80::FromBytes(raw));
        }
        case FormTag::Single:
            return FormValue::Single(static_cast<std::uint32_t>(Little(4, "a number")));
        case FormTag::Currency:
            return FormValue::Currency(static_cast<std::int64_t>(Little(8, "a currency value")));
        case FormTag::Date:
            return FormValue::Date(Little(8, "a date"));
        case FormTag::String:
            return FormValue::String(Short("a string").Str());
        case FormTag::LongString: {
            const std::size_t length = Length(tagAt, "a long string");
            return FormValue::String(Bytes(length, "a long string"));
        }
        case FormTag::WideString:
        case FormTag::UnicodeString: {
            const std::size_t count = Length(tagAt, "a wide string");
            // The length counts 16-bit units, so twice as many bytes must remain. The product is
            // formed in 64 bits, and the test comes before the string is allocated.
            Need(2 * static_cast<std::uint64_t>(count), "a wide string");
            std::u16string units(count, u'\0');
            for (char16_t& unit : units)
                unit = static_cast<char16_t>(Little(2, "a wide string"));
            return FormValue::WideString(std::move(units));
        }
        case FormTag::Utf8String: {
            const std::size_t length = Length(tagAt, "a UTF-8 string");
            std::string bytes = Bytes(length, "a UTF-8 string");
            if (!IsValidUtf8(bytes))
                Fail(tagAt, "the UTF-8 string is not valid UTF-8");
            return FormValue::Utf8String(std::move(bytes));
        }
        case FormTag::Identifier:
            // Which names may stand as a value depends on the generation, so the check is chosen
            // here.
            return FormValue::Identifier(
                Name("an identifier", "the identifier",
                     Later() ? IsLaterIdentifierValue : IsOriginalIdentifierValue));
        case FormTag::False:
            return FormValue::Boolean(false);
        case FormTag::True:
            return FormValue::Boolean(true);
        case FormTag::Nil:
            return FormValue::Nil();
        case FormTag::Binary: {
            const std::size_t length = Length(tagAt, "binary data");
            return FormValue::Binary(Bytes(length, "binary data"));
        }
        case FormTag::Set: {
            std::vector<ShortString> members;
            // Member names follow each other without tags; a zero length ends the set, which may
            // be empty.
            while (Peek("a set") != 0)
                members.push_back(Name("a set", "the set member", IsFormIdentifier));
            ++position_;
            return FormValue::Set(std::move(members));
        }
        case FormTag::Collection:
            return Collection(depth + 1, tagAt);
        // A zero byte where a value should start goes to the failure below, as does a tag that has
        // no case.
        case FormTag::End:
            break;
        }
        Fail(tagAt, tag == 0 ? std::string("a value is missing")
                             : "unknown value tag " + std::to_string(tag));
    }

    // Items, each an optional order value and a list of properties, up to the end tag.
    FormValue Collection(int depth, std::size_t tagAt) {
        Nest(depth, tagAt);
        std::vector<FormCollectionItem> items;
        // Two items without order or properties are stored as 1 0 1 0 and then a 0 for the end of
        // the collection: the inner zeros end the items, the last one the loop.
        while (Peek("a collection") != 0) {
            FormCollectionItem item;
            const unsigned char first = Peek("a collection");
            if (first != static_cast<unsigned char>(FormTag::List)) {
                // Steps over the tag, because SmallInteger() expects the cursor at the number
                // itself.
                const std::size_t orderAt = position_++;
                item.order = SmallInteger(first);
                if (!item.order)
                    Fail(orderAt, "a collection item starts with neither an order value "
                                  "nor the list tag 1");
            }
            const std::size_t itemAt = position_;
            if (Byte("a collection item") != static_cast<unsigned char>(FormTag::List))
                Fail(itemAt, "a collection item does not start with the list tag 1");
            // Properties are read at the collection's own depth, so a list in one of them counts
            // as one level deeper.
            while (Peek("a collection item") != 0)
                item.properties.push_back(Property(depth));
            ++position_;
            items.push_back(std::move(item));
        }
        ++position_;
        return FormValue::Collection(std::move(items));
    }

    // Name() takes a plain function of one argument, so the generation is fixed in two small
    // wrappers.
    static bool IsOriginalIdentifierValue(std::string_view name) {
        return IsFormIdentifierValue(name, FormGeneration::Original);
    }
    static bool IsLaterIdentifierValue(std::string_view name) {
        return IsFormIdentifierValue(name, FormGeneration::Later);
    }

    std::string_view bytes_;
    FormRecordSink& sink_;
    // Offset of the next unread byte, counted from the start of the input, so it can serve as the
    // offset of a fault.
    std::size_t position_ = 0;
    FormGeneration generation_ = FormGeneration::Original;
};

} // namespace

void ReadFormFile(std::string_view bytes, FormRecordSink& sink) {
    FormFileReader(bytes, sink).File();
}

// Collects the records into a tree. A fault leaves as an exception, so a partly built tree is
// never returned.
FormComponent ReadFormFile(std::string_view bytes) {
    FormTreeBuilder builder;
    ReadFormFile(bytes, builder);
    return std::move(builder.Root());
}

} // namespace oriel
