// The value of a hex digit (0-9, A-F, a-f), looked up in one table.
#pragma once

#include <array>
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

} // namespace oriel
