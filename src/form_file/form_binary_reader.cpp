#include "form_file/form_binary_reader.h"

#include "form_file/form_errors.h"
#include "form_file/form_limits.h"
#include "form_file/form_names.h"
#include "form_file/form_tags.h"
#include "platform/form_resource_header.h"

#include <array>
#include <cstdint>
#include <limits>

namespace oriel {

namespace {

constexpr std::string_view Signature = "TPF0";

class FormFileReader {
public:
    FormFileReader(std::string_view bytes, FormRecordSink& sink) : bytes_(bytes), sink_(sink) {}

    void File() {
        const FormStreamStart stream = FindFormStream(bytes_);
        if (!stream.Found())
            Fail(stream.faultAt, stream.problem);
        position_ = stream.offset;
        if (bytes_.substr(position_, Signature.size()) != Signature)
            Fail("the form stream does not start with \"TPF0\"");
        position_ += Signature.size();
        Record(0);
        if (position_ != bytes_.size())
            Fail("data follows the root component record");
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw EFormFileError(static_cast<std::int64_t>(position_), problem);
    }
    [[noreturn]] void Fail(std::size_t at, const std::string& problem) const {
        throw EFormFileError(static_cast<std::int64_t>(at), problem);
    }

    void Need(std::size_t count, const char* what) const {
        if (bytes_.size() - position_ < count)
            Fail("the file ends inside " + std::string(what));
    }
    unsigned char Byte(const char* what) {
        Need(1, what);
        return static_cast<unsigned char>(bytes_[position_++]);
    }
    std::uint32_t Little(int width, const char* what) {
        Need(static_cast<std::size_t>(width), what);
        std::uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[position_ + i]);
        position_ += static_cast<std::size_t>(width);
        return value;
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
        const unsigned char length = Byte(what);
        Need(length, what);
        const ShortString text(bytes_.substr(position_, length));
        position_ += length;
        return text;
    }

    void Nest(int depth, std::size_t at) const {
        if (depth >= MaxFormNesting)
            Fail(at, "records or lists are nested more than " + std::to_string(MaxFormNesting) +
                         " deep");
    }

    void Record(int depth) {
        const std::size_t classAt = position_;
        Nest(depth, classAt);
        const ShortString className = Short("a class name");
        if (className.Empty())
            Fail(classAt, "a component record has an empty class name");
        if (!IsFormIdentifier(className.View()))
            Fail(classAt, "the class name " + Shown(className) + " is not a valid name");
        const std::size_t nameAt = position_;
        const ShortString name = Short("a component name");
        if (!name.Empty() && !IsFormIdentifier(name.View()))
            Fail(nameAt, "the component name " + Shown(name) + " is not a valid name");
        sink_.BeginRecord(className, name);
        while (Peek("a property list") != 0) {
            FormProperty property{Name("a property name", "the property name", IsFormPropertyName),
                                  FormValue::Integer(0)};
            property.value = Value(depth);
            sink_.Property(property);
        }
        ++position_;
        sink_.EndProperties();
        while (Peek("a child list") != 0)
            Record(depth + 1);
        ++position_;
        sink_.EndRecord();
    }

    unsigned char Peek(const char* what) const {
        Need(1, what);
        return static_cast<unsigned char>(bytes_[position_]);
    }

    FormValue Value(int depth) {
        const std::size_t tagAt = position_;
        const unsigned char tag = Byte("a value");
        switch (static_cast<FormTag>(tag)) {
        case FormTag::List: {
            Nest(depth + 1, tagAt);
            std::vector<FormValue> items;
            while (Peek("a list") != 0)
                items.push_back(Value(depth + 1));
            ++position_;
            return FormValue::List(std::move(items));
        }
        case FormTag::Int8:
            return FormValue::Integer(static_cast<std::int8_t>(Little(1, "an integer")));
        case FormTag::Int16:
            return FormValue::Integer(static_cast<std::int16_t>(Little(2, "an integer")));
        case FormTag::Int32:
            return FormValue::Integer(static_cast<std::int32_t>(Little(4, "an integer")));
        case FormTag::Extended: {
            Need(10, "a floating-point number");
            std::array<unsigned char, 10> raw{};
            for (auto& b : raw)
                b = static_cast<unsigned char>(bytes_[position_++]);
            return FormValue::Float(Extended80::FromBytes(raw));
        }
        case FormTag::String:
            return FormValue::String(Short("a string"));
        case FormTag::Identifier:
            return FormValue::Identifier(
                Name("an identifier", "the identifier", IsFormIdentifierValue));
        case FormTag::False:
            return FormValue::Boolean(false);
        case FormTag::True:
            return FormValue::Boolean(true);
        case FormTag::Binary: {
            const std::uint32_t length = Little(4, "binary data");
            if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
                Fail(tagAt, "binary data of negative length");
            Need(length, "binary data");
            FormValue value = FormValue::Binary(std::string(bytes_.substr(position_, length)));
            position_ += length;
            return value;
        }
        case FormTag::Set: {
            std::vector<ShortString> members;
            while (Peek("a set") != 0)
                members.push_back(Name("a set", "the set member", IsFormIdentifier));
            ++position_;
            return FormValue::Set(std::move(members));
        }
        case FormTag::End:
            break;
        }
        Fail(tagAt, tag == 0 ? std::string("a value is missing")
                             : "unknown value tag " + std::to_string(tag));
    }

    std::string_view bytes_;
    FormRecordSink& sink_;
    std::size_t position_ = 0;
};

} // namespace

void ReadFormFile(std::string_view bytes, FormRecordSink& sink) {
    FormFileReader(bytes, sink).File();
}

FormComponent ReadFormFile(std::string_view bytes) {
    FormTreeBuilder builder;
    ReadFormFile(bytes, builder);
    return std::move(builder.Root());
}

} // namespace oriel
