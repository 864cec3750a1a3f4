/*
 * Finds the form stream within the given bytes and reads the class and name at its head.
 * FindFormStream supplies the offset, and Reader then steps through the signature and two
 * length-prefixed strings, checking the bounds at each step.
 */
#include "ide/form_file.h"

#include "platform/form_resource_header.h"

#include <cstdint>

namespace oriel::ide {

namespace {

// Reads bytes and short strings, failing softly at the end of the bytes.
class Reader {
public:
    // Holds a view only, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& value) {
        if (at_ >= bytes_.size())
            return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool ShortString(std::string& value) {
        std::uint8_t length = 0;
        // Byte has succeeded, so at_ is at most the size and the subtraction cannot wrap.
        if (!Byte(length) || bytes_.size() - at_ < length)
            return false;
        value.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool Literal(std::string_view text) {
        // Near the end substr returns a shorter piece, which does not match.
        if (bytes_.substr(at_, text.size()) != text)
            return false;
        at_ += text.size();
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

bool ReadFormIdentity(std::string_view bytes, FormIdentity& identity) {
    const FormStreamStart stream = FindFormStream(bytes);
    if (!stream.Found())
        return false;
    Reader reader(bytes.substr(stream.offset));
    // The && order is the read order. For "TPF0", 7, "TSplash", 6, "Splash" the position goes 0,
    // 4, 12, 19. The form's name may be empty, its class may not; on false, identity may be partly
    // filled.
    return reader.Literal("TPF0") && reader.ShortString(identity.className) &&
           reader.ShortString(identity.name) && !identity.className.empty();
}

} // namespace oriel::ide
