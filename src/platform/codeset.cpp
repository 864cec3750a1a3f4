/*
 * Splits text into characters by codeset, cuts it where a character ends and converts it. UTF-8 is
 * split by decoding it here, other codesets by trial conversions through iconv. With no codeset,
 * or one iconv refuses, splitting and showing test the bytes instead: valid UTF-8 is taken as
 * such, anything else as one character a byte. Cutting adds up the pieces that splitting gives, so
 * both agree on where a character ends. Recode has no such fallback and gives nothing on failure.
 * The pieces are views into the caller's bytes and last only as long as those do.
 */
#include "platform/codeset.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace oriel {

namespace {

// No character of the codesets the C library's locales use is longer.
constexpr std::size_t LongestCharacter = 6;

const std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Changes only a to z, whatever the C locale, so codeset names compare alike everywhere.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "UTF-8", "utf8", "UTF_8", ...
bool IsUtf8Name(std::string_view codeset) {
    std::string name;
    for (const char c : codeset)
        if (c != '-' && c != '_')
            name += AsciiUpper(c);
    return name == "UTF8";
}

// The length of the UTF-8 character at the start of the text; 0 when none starts there.
std::size_t Utf8Length(std::string_view text) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for ASCII in the test
    // below, hence the cast.
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check: the text must not be empty, and the callers pass only non-empty
    // pieces.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // lowest is the smallest value that needs this many bytes. It catches overlong forms: 0xC0
    // 0xAF gives 0x2F, below 0x80, and so is no character.
    char32_t value = 0, lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    // A character cut off by the end of the text counts as none; this also keeps byte(i) below
    // inside the text.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: 0xE2 0x82 0xAC goes from 0x2 to 0x82 to 0x20AC.
        value = value << 6 | (byte(i) & 0x3F);
    }
    // Well-formed bytes can still spell an overlong form, a value past U+10FFFF or a UTF-16
    // surrogate.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text.substr(at));
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::vector<std::string_view> Utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        // A byte that starts no character still advances by one, so the loop ends and the pieces
        // joined give the whole text again.
        const std::size_t length = std::max<std::size_t>(Utf8Length(text.substr(at)), 1);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::vector<std::string_view> Bytes(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size(); ++at)
        characters.push_back(text.substr(at, 1));
    return characters;
}

std::string Latin1AsUtf8(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            shown += c;
        } else {
            // A Latin-1 byte is its own code point, so two UTF-8 bytes hold it: 0xE9 becomes 0xC3
            // 0xA9.
            shown += static_cast<char>(0xC0 | byte >> 6);
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return shown;
}

// One conversion of iconv from a codeset to another, closed when it goes.
class Conversion {
public:
    // iconv_open takes the target first. The copies supply the closing zero that a string_view may
    // lack.
    Conversion(std::string_view from, std::string_view to)
        : handle_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}
    ~Conversion() {
        if (Known())
            iconv_close(handle_);
    }
    // A copy would close the same handle a second time.
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // False when iconv knows one of the codesets not.
    bool Known() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    struct Result {
        std::size_t consumed; // bytes of the input converted
        int error;            // 0 when all was; EILSEQ or EINVAL (an unfinished character)
    };
    // Converts the input from its first byte on, as far as it goes, adding to output.
    Result Convert(std::string_view input, std::string& output) {
        // Puts the conversion back in its initial shift state, as an earlier call may have stopped
        // halfway through a text.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        for (;;) {
            char buffer[256];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t converted = iconv(handle_, &in, &inLeft, &out, &outLeft);
            // Taken before the result is looked at, since iconv may have written output before it
            // stopped with an error.
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (converted != static_cast<std::size_t>(-1))
                return {input.size(), 0};
            // E2BIG only means that the buffer is full; in and inLeft have moved on, so the next
            // turn resumes there. A hundred four-byte results take two turns, 64 and then 36.
            if (errno != E2BIG)
                return {input.size() - inLeft, errno};
        }
    }

private:
    iconv_t handle_;
};

// A character is the shortest run of bytes that converts whole; a byte that starts none is a
// character of its own.
std::vector<std::string_view> ConvertedCharacters(std::string_view text, Conversion& conversion) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Stays 1 when no run converts, which makes the byte a character of its own.
        std::size_t length = 1;
        // Tries 1 byte, then 2, and so on. In EUC-JP 0xA4 alone is unfinished (EINVAL), 0xA4 0xA2
        // converts, and the length is 2.
        for (std::size_t n = 1; n <= LongestCharacter && at + n <= text.size(); ++n) {
            std::string ignored;
            const Conversion::Result result = conversion.Convert(text.substr(at, n), ignored);
            if (result.error == 0) {
                length = n;
                break;
            }
            // Only an unfinished character can be mended by more bytes.
            if (result.error != EINVAL)
                break;
        }
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

} // namespace

std::vector<std::string_view> Characters(std::string_view text, std::string_view codeset) {
    if (IsUtf8Name(codeset))
        return Utf8Characters(text);
    if (!codeset.empty()) {
        // UTF-32 can hold every Unicode character, so a failure tells of the input bytes and not
        // of a gap in the target.
        Conversion conversion(codeset, "UTF-32LE");
        if (conversion.Known())
            return ConvertedCharacters(text, conversion);
    }
    return IsValidUtf8(text) ? Utf8Characters(text) : Bytes(text);
}

std::string_view CutOnCharacter(std::string_view text, std::size_t limit,
                                std::string_view codeset) {
    if (text.size() <= limit)
        return text;
    std::size_t length = 0;
    for (const std::string_view character : Characters(text, codeset)) {
        // A character that would cross the limit is left out whole: characters of 3 and 2 bytes
        // with a limit of 4 give 3 bytes. A first character longer than the limit gives an empty
        // text.
        if (length + character.size() > limit)
            break;
        length += character.size();
    }
    return text.substr(0, length);
}

ShortString CutToShortString(std::string_view text, std::string_view codeset) {
    return ShortString(CutOnCharacter(text, ShortString::MaxLength, codeset));
}

std::optional<std::string> Recode(std::string_view text, std::string_view from,
                                  std::string_view to) {
    Conversion conversion(from, to);
    if (!conversion.Known())
        return std::nullopt;
    std::string converted;
    // What was converted before the error is dropped, so the caller gets the whole text or
    // nothing.
    if (conversion.Convert(text, converted).error != 0)
        return std::nullopt;
    return converted;
}

std::string ShownAsUtf8(std::string_view text, std::string_view codeset) {
    if (IsUtf8Name(codeset)) {
        std::string shown;
        // Each piece is either one valid character or one stray byte; a length of 0 tells the
        // stray byte.
        for (const std::string_view character : Utf8Characters(text))
            shown += Utf8Length(character) != 0 ? character : ReplacementCharacter;
        return shown;
    }
    if (!codeset.empty()) {
        Conversion conversion(codeset, "UTF-8");
        if (conversion.Known()) {
            std::string shown;
            while (!text.empty()) {
                const Conversion::Result result = conversion.Convert(text, shown);
                if (result.error == 0)
                    break;
                shown += ReplacementCharacter;
                // The part before the bad byte is already in shown. An unfinished character can
                // only stand at the end, so its bytes share one mark; otherwise just the bad byte
                // is skipped, 4 bytes in all when 3 were consumed.
                text.remove_prefix(result.error == EINVAL ? text.size() : result.consumed + 1);
            }
            return shown;
        }
    }
    return IsValidUtf8(text) ? std::string(text) : Latin1AsUtf8(text);
}

} // namespace oriel
