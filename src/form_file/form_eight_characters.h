// Eight characters of text as one 64-bit word, the first in its low byte, so that one step
// tests or turns all eight: each byte of the word is a lane.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace oriel {

// A one in every lane: EveryLane * c holds c in each.
inline constexpr std::uint64_t EveryLane = 0x0101010101010101;

// The eight characters from text on.
inline std::uint64_t EightCharacters(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Writes the four low lanes of word as four characters at text, the lowest first.
inline void PutFourCharacters(std::uint64_t word, char* text) {
    auto four = static_cast<std::uint32_t>(word);
    if constexpr (std::endian::native == std::endian::big)
        four = __builtin_bswap32(four);
    std::memcpy(text, &four, sizeof four);
}

} // namespace oriel
