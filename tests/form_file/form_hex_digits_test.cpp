// Runs of hex digit pairs decoded eight digits at a time agree with the digits one by one: every
// character in every place of a run stops it at its pair, and only hex digits pass.
#include "form_file/form_hex_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel {
namespace {

constexpr std::string_view Digits = "0123456789abcdefABCDEF";

// A plain lookup that serves as the reference for the faster code. A zero character gives -1 too,
// because the view does not include the literal's ending zero.
int ExpectedValue(char c) {
    const std::size_t at = Digits.find(c);
    if (at == std::string_view::npos)
        return -1;
    // The capitals stand at 16 to 21, so 6 less gives 10 to 15: A at 16 is 10.
    return static_cast<int>(at < 16 ? at : at - 6);
}

TEST(FormHexDigits, EveryCharacterInEveryPlaceOfARun) {
    const std::string run = "0123456789ABCDEFfedcba9876543210"; // four blocks of eight
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        ASSERT_EQ(HexDigitValue(c), ExpectedValue(c) < 0 ? NotHexDigit : ExpectedValue(c)) << code;
        // Trying each place in turn puts the character in both halves of a pair and in every
        // position of a block.
        for (std::size_t place = 0; place < run.size(); ++place) {
            std::string text = run;
            text[place] = c;
            std::string bytes(text.size() / 2, '\0');
            char* out = bytes.data();
            // The call moves out past the last byte written, so both ends of the work can be
            // checked.
            const char* stop = DecodeHexPairs(text.data(), text.data() + text.size(), out);

            const bool digit = ExpectedValue(c) >= 0;
            // A wrong character spoils its whole pair: at place 5 the pairs before it are 5 / 2 =
            // 2, so the run stops at 4 with two bytes written.
            const std::size_t pairs = digit ? text.size() / 2 : place / 2;
            ASSERT_EQ(stop - text.data(), static_cast<std::ptrdiff_t>(2 * pairs))
                << code << " at " << place;
            ASSERT_EQ(out - bytes.data(), static_cast<std::ptrdiff_t>(pairs));
            for (std::size_t i = 0; i < pairs; ++i)
                ASSERT_EQ(static_cast<unsigned char>(bytes[i]),
                          ExpectedValue(text[2 * i]) << 4 | ExpectedValue(text[2 * i + 1]))
                    << code << " at " << place << ", byte " << i;
        }
    }
}

TEST(FormHexDigits, ARunStopsAtItsEndAndBeforeAnOddDigit) {
    struct Case {
        std::string text;
        std::size_t end; // where the run may end
        std::size_t stop;
        std::string bytes;
    };
    // The end counts, not the text: with end 9 the ninth digit has no partner, though a tenth
    // follows in memory, and the run stops at 8. The space at 8 stops it right after a full block
    // of eight.
    const Case cases[] = {
        {"", 0, 0, ""},
        {"0", 1, 0, ""},
        {"0123456789", 9, 8, "\x01\x23\x45\x67"},
        {"0123456789", 10, 10, "\x01\x23\x45\x67\x89"},
        {"0123456", 7, 6, "\x01\x23\x45"},
        {"01234567 9", 10, 8, "\x01\x23\x45\x67"},
    };
    for (const Case& c : cases) {
        std::string bytes(c.text.size() / 2, '\0');
        char* out = bytes.data();
        const char* stop = DecodeHexPairs(c.text.data(), c.text.data() + c.end, out);
        EXPECT_EQ(stop - c.text.data(), static_cast<std::ptrdiff_t>(c.stop)) << c.text;
        EXPECT_EQ(bytes.substr(0, static_cast<std::size_t>(out - bytes.data())), c.bytes) << c.text;
    }
}

} // namespace
} // namespace oriel
