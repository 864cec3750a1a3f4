// Hex digits as form text writes them (0-9, A-F, a-f): runs of digit pairs turned into bytes
// eight digits at a time.
#pragma once

#include "form_file/form_eight_characters.h"
#include "platform/hex_digits.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace oriel {

// The four bytes of the eight hex digits from "from" on, written at "to"; false, and nothing
// written, when any of the eight is no hex digit.
inline bool DecodeEightHexDigits(const char* from, char* to) {
    const std::uint64_t word = EightCharacters(from);
    constexpr std::uint64_t TopBits = EveryLane * 0x80;
    if (word & TopBits)
        return false;
    // With every lane below 0x80, adding 0x80 - low to a lane carries into no other and sets
    // its top bit when the lane is low or more.
    const auto atLeast = [](std::uint64_t lanes, unsigned char low) {
        return lanes + EveryLane * (0x80 - low);
    };
    const std::uint64_t folded = word | EveryLane * 0x20; // A-F as a-f
    const std::uint64_t digits = atLeast(word, '0') & ~atLeast(word, '9' + 1) & TopBits;
    const std::uint64_t letters = atLeast(folded, 'a') & ~atLeast(folded, 'f' + 1) & TopBits;
    if ((digits | letters) != TopBits)
        return false;
    // A digit's value is its low four bits, a letter's those plus 9 ("a" and "A" end in 1).
    const std::uint64_t values = (word & EveryLane * 0x0F) + (letters >> 7) * 9;
    // Each pair into the low byte of its 16 bits, the first digit the high half; then the four
    // bytes side by side.
    constexpr std::uint64_t PairLows = 0x00FF00FF00FF00FF;
    std::uint64_t bytes = (values & PairLows) << 4 | (values >> 8 & PairLows);
    bytes = (bytes | bytes >> 8) & 0x0000FFFF0000FFFF;
    PutFourCharacters(bytes | bytes >> 16, to);
    return true;
}

// Turns the pairs of hex digits that run on from "from" into bytes at out, stopping before the
// first pair that is not two digits or does not end before "end"; returns where it stopped.
inline const char* DecodeHexPairs(const char* from, const char* end, char*& out) {
    char* to = out; // a local pointer, so that the stores through it are not taken to move it
    for (; end - from >= 8 && DecodeEightHexDigits(from, to); from += 8)
        to += 4;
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
