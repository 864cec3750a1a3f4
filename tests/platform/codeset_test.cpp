// Characters of texts in the codesets of the C library's locales, cuts that end on them, and
// the same texts in other codesets.
#include "platform/codeset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel {
namespace {

using Pieces = std::vector<std::string>;

// Copies each character that Characters yields into a string of its own, so that a whole split can
// be compared with a written list in one EXPECT_EQ.
Pieces PiecesOf(std::string_view text, std::string_view codeset) {
    Pieces pieces;
    for (const std::string_view character : Characters(text, codeset))
        pieces.emplace_back(character);
    return pieces;
}

// In each case the expected pieces, joined, give the text again: bytes that form no character are
// kept as pieces of one byte instead of being dropped or merged. So E6 97 followed by "z" gives
// E6, 97 and "z".
TEST(CharactersTest, FollowTheCodeset) {
    const struct {
        const char* what;
        // The literals are broken before letters such as "e" and "d" because a hex escape takes
        // every hex digit after it: "\x9Fe" would be read as one escape that is out of range.
        std::string text;
        const char* codeset;
        Pieces characters;
    } cases[] = {
        {"UTF-8",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "UTF-8",
         {"G", "r", "\xC3\xB6", "\xC3\x9F", "e"}},
        {"UTF-8 spelt otherwise",
         "\xE6\x97\xA5"
         "d",
         "utf8",
         {"\xE6\x97\xA5", "d"}},
        {"four bytes", "a\xF0\x9F\x98\x80", "UTF-8", {"a", "\xF0\x9F\x98\x80"}},
        {"a byte that starts no UTF-8 character",
         "a\xE6\x97z",
         "UTF-8",
         {"a", "\xE6", "\x97", "z"}},
        // Big5's 年 ends in "~", GBK's 丂 in "@": bytes below 128 inside a character.
        {"Big5", "yyyy\xA6~mm", "BIG5", {"y", "y", "y", "y", "\xA6~", "m", "m"}},
        {"GBK", "\x81@d", "GBK", {"\x81@", "d"}},
        {"GB18030's four bytes",
         "\x81\x30\x81\x30"
         "a",
         "GB18030",
         {"\x81\x30\x81\x30", "a"}},
        {"EUC-JP",
         "\xC6\xFC"
         "dd",
         "EUC-JP",
         {"\xC6\xFC", "d", "d"}},
        {"an unfinished EUC-JP character", "d\xC6", "EUC-JP", {"d", "\xC6"}},
        {"Latin-1",
         "Gr\xF6\xDF"
         "e",
         "ISO-8859-1",
         {"G", "r", "\xF6", "\xDF", "e"}},
        // Without a codeset: UTF-8 when the text is, else a character a byte.
        {"no codeset, UTF-8", "\xC3\xB6\xC3\x9F", "", {"\xC3\xB6", "\xC3\x9F"}},
        {"no codeset, not UTF-8", "\xC3\xB6\xDF", "", {"\xC3", "\xB6", "\xDF"}},
        {"a codeset nobody knows", "\xC3\xB6", "NO-SUCH-CODESET", {"\xC3\xB6"}},
        {"empty", "", "EUC-JP", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PiecesOf(c.text, c.codeset), c.characters);
    }
}

// Every cut of a text, at every limit, ends on a character: what is left converts whole.
TEST(CutOnCharacterTest, NeverSplitsACharacter) {
    // Each text mixes single bytes with longer characters, so the limits fall both between
    // characters and inside them. The BIG5 text also has a character that ends in "~", which a
    // test for bytes above 127 would take for a character of its own.
    const struct {
        const char* codeset;
        std::string text;
    } texts[] = {
        {"UTF-8", "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
                  "dd\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {"EUC-JP", "yyyy\xC7\xAFmm\xB7\xEE"
                   "dd\xC6\xFC"},
        {"BIG5", "yyyy\xA6~mm\xA4\xEB"
                 "dd\xA4\xE9"},
        {"GB18030", "yyyy\xC4\xEA\x81\x30\x81\x30mm"},
    };
    for (const auto& t : texts) {
        // Limit 0 allows only an empty cut. From size() on, the checks below let only the whole
        // text through, since any remainder would still have fitted.
        for (std::size_t limit = 0; limit <= t.text.size() + 1; ++limit) {
            SCOPED_TRACE(std::string(t.codeset) + " cut at " + std::to_string(limit));
            const std::string_view cut = CutOnCharacter(t.text, limit, t.codeset);
            EXPECT_LE(cut.size(), limit);
            EXPECT_TRUE(t.text.starts_with(cut));
            // Recode gives nullopt for an unfinished character, so a value here shows that the cut
            // did not end inside one.
            EXPECT_TRUE(Recode(cut, t.codeset, "UTF-8").has_value());
            // Nothing more would fit: the next character is longer than what is left.
            if (cut.size() < t.text.size()) {
                // With limit 5 the UTF-8 text is cut to "yyyy": one byte is left and the next
                // character needs three. The text is not used up here, so front() has a character
                // to return.
                EXPECT_GT(Characters(t.text.substr(cut.size()), t.codeset).front().size(),
                          limit - cut.size());
            }
        }
    }
    // The ShortDateFormat of ja_JP.UTF-8 in its 15 bytes.
    EXPECT_EQ(CutOnCharacter("yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
                             "dd\xE6\x97\xA5",
                             15, "UTF-8"),
              "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
              "dd");
}

// 200 umlauts of two bytes make 400 bytes. The limit of 255 is odd, so 127 whole characters, 254
// bytes, are the most that fit.
TEST(CutToShortStringTest, EndsOnACharacterWithinTheLimit) {
    std::string umlauts;
    for (int i = 0; i < 200; ++i)
        umlauts += "\xC3\xA4";
    const ShortString cut = CutToShortString(umlauts, "UTF-8");
    EXPECT_EQ(cut.Length(), 254);
    EXPECT_EQ(cut.View(), std::string_view(umlauts).substr(0, 254));
    // One byte each, so the limit is reached exactly; this call also leaves the codeset out.
    EXPECT_EQ(CutToShortString(std::string(300, 'a')).Length(), 255);
    EXPECT_EQ(CutToShortString("short", "UTF-8"), "short");
}

// The result is an optional: either the whole text in the other codeset or nullopt, never a
// converted beginning.
TEST(RecodeTest, ConvertsWholeOrNotAtAll) {
    EXPECT_EQ(Recode("\xC7\xAF", "EUC-JP", "UTF-8"), "\xE5\xB9\xB4");
    EXPECT_EQ(Recode("\xE5\xB9\xB4", "UTF-8", "BIG5"), "\xA6~");
    EXPECT_EQ(Recode("\xE2\x82\xAC", "UTF-8", "ISO-8859-15"), "\xA4");
    // An empty text is a success with an empty result, which differs from nullopt.
    EXPECT_EQ(Recode("", "UTF-8", "EUC-JP"), "");
    // A character the target lacks, bytes that are none of the source, an unknown codeset.
    EXPECT_EQ(Recode("\xE5\xB9\xB4", "UTF-8", "ISO-8859-1"), std::nullopt);
    // C6 is the first half of a two-byte character; the "a" before it is not returned on its own.
    EXPECT_EQ(Recode("a\xC6", "EUC-JP", "UTF-8"), std::nullopt);
    // FF occurs in no UTF-8 text, so this fails on the source side although UTF-16 could hold any
    // character.
    EXPECT_EQ(Recode("\xFF", "UTF-8", "UTF-16"), std::nullopt);
    EXPECT_EQ(Recode("a", "NO-SUCH-CODESET", "UTF-8"), std::nullopt);
}

// Unlike Recode this gives a text for bad input too. Each byte that belongs to no character
// becomes U+FFFD, the bytes EF BF BD, so the two bytes left of a split UTF-8 character give two
// marks. Without a codeset a text that is not UTF-8 is read as Latin-1: E4 becomes C3 A4.
TEST(ShownAsUtf8Test, ShowsTheCodesetsCharactersAndMarksTheRest) {
    const struct {
        const char* what;
        std::string text;
        const char* codeset;
        std::string shown;
    } cases[] = {
        {"EUC-JP", "\xB8\xE1\xC1\xB0", "EUC-JP", "\xE5\x8D\x88\xE5\x89\x8D"},
        {"Big5", "yyyy\xA6~", "BIG5", "yyyy\xE5\xB9\xB4"},
        {"KOI8-R", "\xD2\xD5\xC2", "KOI8-R", "\xD1\x80\xD1\x83\xD0\xB1"},
        {"UTF-8", "\xE6\x97\xA5", "UTF-8", "\xE6\x97\xA5"},
        {"a split UTF-8 character", "dd\xE6\x97", "UTF-8", "dd\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a split EUC-JP character", "dd\xC6", "EUC-JP", "dd\xEF\xBF\xBD"},
        {"a byte that is none of EUC-JP",
         "a\xFF"
         "b",
         "EUC-JP",
         "a\xEF\xBF\xBD"
         "b"},
        {"no codeset, UTF-8", "\xC3\xA4", "", "\xC3\xA4"},
        {"no codeset, Latin-1", "\xE4", "", "\xC3\xA4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownAsUtf8(c.text, c.codeset), c.shown);
    }
}

} // namespace
} // namespace oriel
