/*
 * Exercises one-based routines on a byte string that holds at most 255 bytes: searching, copying,
 * deleting, inserting, trimming and changing case. Tables of cases put index and count before,
 * inside and beyond the text "hello" and show that values out of range are clipped or ignored, not
 * reported as errors. A random comparison with the standard library's search covers Pos more
 * widely.
 */
#include "platform/short_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace oriel {
namespace {

struct PosCase {
    const char* sub;
    const char* s;
    int expected;
};

TEST(ShortStringTest, PosIsOneBasedAndZeroWhenAbsent) {
    // An empty sub counts as absent, even in an empty text. Of several matches the first counts:
    // "l" in "hello" gives 3.
    const PosCase cases[] = {
        {"lo", "hello", 4}, {"h", "hello", 1}, {"o", "hello", 5},      {"l", "hello", 3},
        {"x", "hello", 0},  {"", "hello", 0},  {"hello!", "hello", 0}, {"", "", 0},
    };
    for (const PosCase& c : cases)
        EXPECT_EQ(Pos(c.sub, c.s), c.expected) << c.sub << " in " << c.s;
}

// Searches with blanks before, after and inside the wanted text, at every place of texts
// made of few characters, agree with a plain search.
TEST(ShortStringTest, PosAgreesWithAPlainSearch) {
    // The fixed seed makes every run try the same texts, so a failure can be repeated.
    std::mt19937 random(9);
    // The blank is listed twice, so a third of the characters are blanks and near matches around
    // them are frequent.
    const char alphabet[] = {' ', ' ', 'P', 'T', 'R', '*'};
    for (int round = 0; round < 20000; ++round) {
        std::string sub(random() % 6, ' ');
        for (char& c : sub)
            c = alphabet[random() % sizeof alphabet];
        std::string s(random() % 40, ' ');
        for (char& c : s)
            c = alphabet[random() % sizeof alphabet];
        const std::size_t found = std::string_view(s).find(sub);
        // find counts from 0 and reports an empty sub at 0, so the empty case is set apart and
        // other places move up by one: 3 becomes 4.
        const int expected =
            sub.empty() || found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
        ASSERT_EQ(Pos(std::string_view(sub), std::string_view(s)), expected)
            << "\"" << sub << "\" in \"" << s << "\"";
    }
}

// Shared by two tests: expected is the piece taken for Copy, but the text that remains for Delete.
struct CopyCase {
    int index;
    int count;
    const char* expected;
};

TEST(ShortStringTest, CopyTakesWhatLiesInsideTheText) {
    // An index below 1 is treated as 1 with the count unchanged, so {0, 2} gives "he" and not "h".
    // With INT_MAX, adding index and count in an int would overflow.
    const CopyCase cases[] = {
        {2, 3, "ell"}, {1, 5, "hello"}, {4, 10, "lo"}, {5, 1, "o"}, {6, 1, ""},
        {0, 2, "he"},  {-3, 2, "he"},   {2, 0, ""},    {2, -1, ""}, {2, INT_MAX, "ello"},
    };
    for (const CopyCase& c : cases)
        EXPECT_EQ(Copy("hello", c.index, c.count), c.expected) << c.index << "," << c.count;
}

TEST(ShortStringTest, DeleteRemovesOnlyInsideTheText) {
    // Unlike Copy, Delete does nothing when the index is below 1: {0, 2} leaves "hello" whole.
    const CopyCase cases[] = {
        {2, 3, "ho"},    {1, 5, ""},      {4, 10, "hel"},   {5, 1, "hell"},   {6, 1, "hello"},
        {0, 2, "hello"}, {2, 0, "hello"}, {2, -1, "hello"}, {1, INT_MAX, ""},
    };
    for (const CopyCase& c : cases) {
        ShortString s = "hello";
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
    }
}

TEST(ShortStringTest, InsertPutsTheSourceBeforeTheIndex) {
    // An index below 1 inserts at the front and one past the end appends, so the source is never
    // dropped.
    const struct {
        int index;
        const char* expected;
    } cases[] = {{1, "XYhello"},  {3, "heXYllo"}, {5, "hellXYo"}, {6, "helloXY"},
                 {99, "helloXY"}, {0, "XYhello"}, {-1, "XYhello"}};
    for (const auto& c : cases) {
        ShortString s = "hello";
        Insert("XY", s, c.index);
        EXPECT_EQ(s, c.expected) << c.index;
    }
}

TEST(ShortStringTest, EveryChangeCutsAt255Bytes) {
    const std::string long300(300, 'a');
    EXPECT_EQ(ShortString(long300).Length(), 255);

    ShortString s(std::string(250, 'b'));
    s += "0123456789";
    EXPECT_EQ(s.Length(), 255);
    // Of the ten digits five fit, since 250 + 5 = 255.
    EXPECT_EQ(Copy(s, 251, 10), "01234");

    ShortString t(std::string(254, 'c'));
    // 254 + 3 = 257, so two bytes fall off the end of the old text while the inserted ones stay
    // whole.
    Insert("XYZ", t, 1);
    EXPECT_EQ(t.Length(), 255);
    EXPECT_EQ(Copy(t, 1, 4), "XYZc");
    EXPECT_EQ(t[255], 'c');

    EXPECT_EQ((ShortString(std::string(200, 'd')) + ShortString(std::string(100, 'e'))).Length(),
              255);
    ShortString u;
    u.SetLength(300);
    EXPECT_EQ(u.Length(), 255);
}

TEST(ShortStringTest, BytesPassUnchanged) {
    // The length is given because the first byte is zero and would end the literal at once.
    const std::string bytes("\x00\x7f\x80\xe4\xff", 5);
    const ShortString s(bytes);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s.Str(), bytes);
    // Only ASCII letters change case; the byte 0xe4 stays as it is.
    EXPECT_EQ(UpperCase("a\xe4z"), "A\xe4Z");
    EXPECT_EQ(Pos(ShortString(std::string("\x80", 1)), s), 3);
}

TEST(ShortStringTest, SetLengthPadsWithSpaces) {
    ShortString s = "ab";
    s.SetLength(4);
    EXPECT_EQ(s, "ab  ");
    s.SetLength(1);
    EXPECT_EQ(s, "a");
}

TEST(ShortStringTest, TrimAndCaseHelpers) {
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(LowerCase("MyLib.H"), "mylib.h");
    EXPECT_TRUE(SameText("Oriel", "ORIEL"));
    EXPECT_FALSE(SameText("Oriel", "Oriels"));
    EXPECT_EQ(IntToStr(-40000), "-40000");
}

} // namespace
} // namespace oriel
