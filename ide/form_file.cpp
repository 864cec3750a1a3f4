/*
 * Picks the class and the name of a form out of the first bytes of a binary form stream. A cursor
 * steps over a resource header when the bytes do not begin with the signature, then takes the
 * signature and two length-prefixed strings. The first step that fails ends the read, and nothing
 * behind the two names is looked at.
 */
#include "ide/form_file.h"

#include <cstdint>

namespace oriel::ide {

namespace {

// Reads little-endian fields and short strings, failing softly at the end of the bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& value) {
        if (at_ >= bytes_.size())
            return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Skip(std::size_t count) {
        // at_ never passes the size, so this subtraction cannot wrap, while at_ + count could.
        if (bytes_.size() - at_ < count)
            return false;
        at_ += count;
        return true;
    }
    bool ZeroTerminated() {
        const std::size_t zero = bytes_.find('\0', at_);
        if (zero == std::string_view::npos)
            return false;
        at_ = zero + 1;
        return true;
    }
    // The length byte counts only the text: "TSplash" is stored as 7 and seven letters, and at_
    // moves by 8.
    bool ShortString(std::string& value) {
        std::uint8_t length = 0;
        if (!Byte(length) || bytes_.size() - at_ < length)
            return false;
        value.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool Literal(std::string_view text) {
        if (bytes_.substr(at_, text.size()) != text)
            return false;
        at_ += text.size();
        return true;
    }
    std::size_t Offset() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Moves past the resource header: type, name, memory flags and size.
bool SkipResourceHeader(Reader& reader) {
    std::uint8_t marker = 0;
    if (!reader.Byte(marker) || marker != 0xFF || !reader.Skip(2))
        return false;
    std::uint8_t first = 0;
    if (!reader.Byte(first))
        return false;
    // The resource name is either 0xFF with a two-byte number or zero-terminated text whose first
    // byte has been taken already; a first byte of 0 is an empty text that has ended. With the
    // name "TSPLASH" the header takes 3 + 8 + 6 = 17 bytes.
    if (first == 0xFF ? !reader.Skip(2) : first != 0 && !reader.ZeroTerminated())
        return false;
    return reader.Skip(2 + 4);
}

} // namespace

bool ReadFormIdentity(std::string_view bytes, FormIdentity& identity) {
    Reader reader(bytes);
    if (!bytes.starts_with("TPF0") && !SkipResourceHeader(reader))
        return false;
    // A form without a name passes, one without a class does not. On false, identity may already
    // hold part of the answer.
    return reader.Literal("TPF0") && reader.ShortString(identity.className) &&
           reader.ShortString(identity.name) && !identity.className.empty();
}

} // namespace oriel::ide
