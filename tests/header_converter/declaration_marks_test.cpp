// The marks found in one walk are the first occurrences a search for each text finds, on
// random lines made of the words' own pieces.
#include "header_converter/declaration_marks.h"

#include <gtest/gtest.h>

#include <random>

namespace oriel {
namespace {

TEST(DeclarationMarks, AreTheFirstOccurrencesOfEachText) {
    std::mt19937 random(11);
    const char* const pieces[] = {"typedef ", "typede", "struct ", "struc", "union ",
                                  "unio",     "enum ",  "enu",     "(",     " ",
                                  "t",        "e",      "x",       "s",     "u"};
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 48); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        const ShortString line(text);
        const DeclarationMarks marks = FindDeclarationMarks(line);
        EXPECT_EQ(marks.typedefWord, Pos("typedef ", line)) << text;
        EXPECT_EQ(marks.structWord, Pos("struct ", line)) << text;
        EXPECT_EQ(marks.unionWord, Pos("union ", line)) << text;
        EXPECT_EQ(marks.enumWord, Pos("enum ", line)) << text;
        EXPECT_EQ(marks.parenthesis, Pos("(", line)) << text;
    }
}

} // namespace
} // namespace oriel
