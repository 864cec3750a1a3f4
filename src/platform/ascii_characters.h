// Letters, digits, blanks and identifier characters as plain byte tests: A-Z, a-z and 0-9
// only, whatever the locale, so a byte above 127 is never a letter.
#pragma once

#include <string>

namespace oriel {

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetterOrDigit(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

// White space: blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first character of a Pascal (or form) identifier: a letter or "_".
constexpr bool IsIdentifierStart(char c) {
    return IsAsciiLetter(c) || c == '_';
}

// Any later character of an identifier: a letter, a digit or "_".
constexpr bool IsIdentifierChar(char c) {
    return IsAsciiLetterOrDigit(c) || c == '_';
}

// The text with A-Z made a-z; every other byte as it is.
inline std::string AsciiLowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace oriel
