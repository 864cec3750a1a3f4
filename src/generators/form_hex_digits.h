// Hex digits as form text writes them (0-9, A-F, a-f): each character's value looked up in one
// table, and runs of digit pairs turned into bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace oriel {

// The value of every character that is no hex digit.
inline constexpr std::uint8_t NotHexDigit = 0xFF;

inline constexpr std::array<std::uint8_t, 256> HexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(NotHexDigit);
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

// 0 to 15, or NotHexDigit.
inline std::uint8_t HexDigitValue(char c) {
    return HexDigitValues[static_cast<unsigned char>(c)];
}

inline bool IsHexDigit(char c) {
    return HexDigitValue(c) != NotHexDigit;
}

// Turns the pairs of hex digits that run on from "from" into bytes at out, stopping before the
// first pair that is not two digits or does not end before "end"; returns where it stopped.
inline const char* DecodeHexPairs(const char* from, const char* end, char*& out) {
    char* to = out; // a local pointer, so that the stores through it are not taken to move it
    for (; end - from >= 2; from += 2) {
        const std::uint8_t high = HexDigitValue(from[0]);
        const std::uint8_t low = HexDigitValue(from[1]);
        if (high == NotHexDigit || low == NotHexDigit)
            break;
        *to++ = static_cast<char>(high << 4 | low);
    }
    out = to;
    return from;
}

} // namespace oriel
