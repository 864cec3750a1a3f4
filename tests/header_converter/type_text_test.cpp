// The blank-cleaning rule and the removal of modifier words.
#include "header_converter/type_text.h"

#include <gtest/gtest.h>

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

TEST(UpperCaseText, ChangesOnlyLetters) {
    ShortString text("char far*_x9\xe4");
    UpperCaseText(text);
    EXPECT_EQ(text.Str(), "CHAR FAR*_X9\xe4");
}

TEST(IsLetterOrDigit, ExcludesTheUnderscore) {
    EXPECT_TRUE(IsLetterOrDigit('a'));
    EXPECT_TRUE(IsLetterOrDigit('Z'));
    EXPECT_TRUE(IsLetterOrDigit('5'));
    EXPECT_FALSE(IsLetterOrDigit('_'));
    EXPECT_FALSE(IsLetterOrDigit('\xc4'));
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
