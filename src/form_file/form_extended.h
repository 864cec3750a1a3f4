// The 80-bit extended-precision number of form files, kept as its fields so that it is
// read and written the same way on every machine (no long double involved).
#pragma once

#include <array>
#include <cstdint>

namespace oriel {

struct Extended80 {
    static constexpr int ExponentBias = 16383;
    static constexpr int MaxBiasedExponent = 0x7FFF; // infinities and NaNs

    // The 64-bit significand with its explicit integer bit (bit 63).
    std::uint64_t significand = 0;
    // Bit 15 the sign, bits 0..14 the biased exponent.
    std::uint16_t signExponent = 0;

    static Extended80 FromDouble(double value);
    // The 10 bytes as stored: significand then sign and exponent, little-endian.
    static Extended80 FromBytes(const std::array<unsigned char, 10>& bytes);
    std::array<unsigned char, 10> Bytes() const;

    bool Negative() const { return (signExponent & 0x8000) != 0; }
    int BiasedExponent() const { return signExponent & 0x7FFF; }
    bool IsFinite() const { return BiasedExponent() != MaxBiasedExponent; }

    friend bool operator==(const Extended80&, const Extended80&) = default;
};

} // namespace oriel
