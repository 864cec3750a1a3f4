/*
 * Converts doubles and stored bytes to the extended fields and back to bytes, by integer
 * arithmetic alone. Each double converts exactly, because its 52 fraction bits fit below the
 * explicit integer bit.
 */
#include "form_file/form_extended.h"

#include <bit>

namespace oriel {

Extended80 Extended80::FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

    Extended80 result;
    if (exponent == 0x7FF) { // infinity or NaN: integer bit set, fraction moved up
        result.significand = (std::uint64_t{1} << 63) | (fraction << 11);
        result.signExponent = sign | MaxBiasedExponent;
    } else if (exponent == 0 && fraction == 0) {
        result.signExponent = sign;
    } else if (exponent == 0) { // a subnormal double is a normal extended
        // The highest set bit moves up to bit 63 and the exponent drops to match. For the smallest
        // subnormal, fraction 1, shift is 63 and the exponent is -1022 - 52 = -1074, stored as
        // 15309.
        int shift = std::countl_zero(fraction);
        result.significand = fraction << shift;
        result.signExponent =
            sign | static_cast<std::uint16_t>(-1022 - (shift - 11) + ExponentBias);
    } else {
        // The implied leading one becomes bit 63: 1.0 gives significand 2^63 and exponent field
        // 16383.
        result.significand = (std::uint64_t{1} << 63) | (fraction << 11);
        result.signExponent = sign | static_cast<std::uint16_t>(exponent - 1023 + ExponentBias);
    }
    return result;
}

Extended80 Extended80::FromBytes(const std::array<unsigned char, 10>& bytes) {
    Extended80 result;
    // Starts at the highest byte, so that bytes[0] ends in the low eight bits.
    for (int i = 7; i >= 0; --i)
        result.significand = (result.significand << 8) | bytes[i];
    result.signExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return result;
}

std::array<unsigned char, 10> Extended80::Bytes() const {
    std::array<unsigned char, 10> bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(signExponent);
    bytes[9] = static_cast<unsigned char>(signExponent >> 8);
    return bytes;
}

} // namespace oriel
