// Where the words that tell what an intermediate line declares first occur, found in one walk
// over the line instead of one search per word.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// Positions from 1 of each text's first occurrence in the line; 0 where it does not occur.
struct DeclarationMarks {
    int typedefWord = 0; // "typedef "
    int structWord = 0;  // "struct "
    int unionWord = 0;   // "union "
    int enumWord = 0;    // "enum "
    int parenthesis = 0; // "("
};

DeclarationMarks FindDeclarationMarks(const ShortString& line);

} // namespace oriel
