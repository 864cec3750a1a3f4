// The blank-cleaning rule and the removal of modifier words.
#include "header_converter/type_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace oriel {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(NormalizeText, CleansBlanksAsTheRuleSays) {
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {" \t\x01", ""},
        {"a", "a"},
        {"  int  x  ", "int x"},
        {"\x02\x03int", "int"},
        {"unsigned   long", "unsigned long"},
        {"CHAR *", "CHAR *"}, // a final star keeps its blank
        {"CHAR *P", "CHAR*P"},
        {"CHAR  **P", "CHAR**P"},
        {"a * * b", "a** b"},
        {"x\t y", "x\t y"}, // only blanks fold, tabs stay inside
        {"int\r", "int"},
    };
    for (const TextCase& c : cases) {
        ShortString text(c.input);
        NormalizeText(text);
        EXPECT_EQ(text.Str(), c.expected) << "input: \"" << c.input << "\"";
    }
}

// The rule walked character by character, for comparison.
std::string NormalizedByTheRule(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        if (c == '*' && i + 1 < text.size() && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += c;
    }
    return out;
}

// Texts of every length up to 255 with blanks, stars and tabs at every place, so that a blank
// pair falls at each position of the eight looked at together and at the end.
TEST(NormalizeText, AgreesWithTheRuleWalkedByCharacter) {
    std::mt19937 random(7);
    const char alphabet[] = {' ', ' ', ' ', '*', '\t', 'a', 'b', '_', '\x01'};
    for (int round = 0; round < 20000; ++round) {
        std::string input(random() % 256, 'x');
        for (char& c : input)
            if (random() % 3 == 0)
                c = alphabet[random() % sizeof alphabet];
        ShortString text(input);
        NormalizeText(text);
        ASSERT_EQ(text.Str(), NormalizedByTheRule(input)) << "input: \"" << input << "\"";
    }
}

TEST(UpperCaseText, ChangesOnlyLetters) {
    ShortString text("char far*_x9\xe4");
    UpperCaseText(text);
    EXPECT_EQ(text.Str(), "CHAR FAR*_X9\xe4");
}

TEST(ModifierWords, ListsEighteenWordsInOrder) {
    EXPECT_STREQ(ModifierWords[0], "PASCAL");
    EXPECT_STREQ(ModifierWords[4], "EXPENTRY");
    EXPECT_STREQ(ModifierWords[6], "EXTERN");
    EXPECT_STREQ(ModifierWords[12], "EXTERN");
    EXPECT_STREQ(ModifierWords[17], "STRUCT");
}

struct StripCase {
    const char* input;
    const char* expected;
    bool callingConvention;
};

TEST(StripModifierWords, RemovesWordsOnlyWhereTheyStandAlone) {
    const StripCase cases[] = {
        {"CHAR FAR*", "CHAR*", false},
        {"LONG FAR PASCAL", "LONG", true},
        {"FARPROC", "FARPROC", false},           // a letter follows FAR
        {"FARPROC FAR*", "FARPROC FAR*", false}, // only the first occurrence is examined
        {"_FAR*", "*", false},                   // the underscore goes with the word
        {"FARX", "FARX", false},
        {"XFAR", "XFAR", false}, // a letter before the word
        {"FAR", "", false},
        {"FAR FAR FAR", "", false},
        {"INT WINAPI", "INT", true},
        {"VOID APIENTRY", "VOID", true},
        {"UINT EXPENTRY", "UINT", true},
        {"INT WINGAPI", "INT", true},
        {"STATIC INLINE INT", "INT", false},
        {"STRUCT TAGX FAR *", "TAGX*", false},
        {"INT FAR;", "INT ;", false}, // ";" may follow a word
        {"INT (FAR)", "INT ()", false},
        {"SIGNED CHAR", "CHAR", false},
        {"EXTERN EXTERN INT", "INT", false},
        {"HUGE_PTR", "HUGE_PTR", false}, // "_" is no blank, ")", "*" or ";"
        {"int far", "int far", false},   // the words are upper case
    };
    for (const StripCase& c : cases) {
        ShortString text(c.input);
        const bool removed = StripModifierWords(text);
        EXPECT_EQ(text.Str(), c.expected) << "input: \"" << c.input << "\"";
        EXPECT_EQ(removed, c.callingConvention) << "input: \"" << c.input << "\"";
    }
}

} // namespace
} // namespace oriel
