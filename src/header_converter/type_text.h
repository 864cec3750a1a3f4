// The cleaning rules for C type texts: blanks, letter case and the modifier words that carry
// no type information for Pascal. Every operation works on its text in place.
#pragma once

#include "platform/short_string.h"

namespace oriel {

inline constexpr int ModifierWordCount = 18;
// Places 1 to 5 name a Pascal calling convention.
inline constexpr int CallingConventionWordCount = 5;

// The words in the order they are examined ("EXTERN" stands at places 7 and 13).
extern const char* const ModifierWords[ModifierWordCount];

// "a" to "z" become "A" to "Z"; every other byte stays.
void UpperCaseText(ShortString& text);

// Drops leading and trailing blanks and control characters, folds double blanks and removes
// a blank before a star that is not the last character.
void NormalizeText(ShortString& text);

// Removes the modifier words from an upper-case type text. True when a word of places 1 to 5
// (a calling convention) was removed.
bool StripModifierWords(ShortString& text);

} // namespace oriel
