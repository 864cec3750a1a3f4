#include "platform/ascii_characters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace oriel {
namespace {

// The byte tests take exactly the bytes the C library's take under the C locale.
TEST(AsciiCharactersTest, EveryByteIsJudgedAsTheCLocaleJudgesIt) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        EXPECT_EQ(IsAsciiLetter(c), std::isalpha(byte) != 0);
        EXPECT_EQ(IsAsciiDigit(c), std::isdigit(byte) != 0);
        EXPECT_EQ(IsAsciiLetterOrDigit(c), std::isalnum(byte) != 0);
        EXPECT_EQ(IsAsciiSpace(c), std::isspace(byte) != 0);
        EXPECT_EQ(IsIdentifierStart(c), std::isalpha(byte) != 0 || c == '_');
        EXPECT_EQ(IsIdentifierChar(c), std::isalnum(byte) != 0 || c == '_');
    }
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
} // namespace oriel
