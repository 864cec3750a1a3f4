// A non-negative integer of any size, with just the operations that exact conversions
// between decimal text and binary floating-point numbers need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oriel {

class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    // Number of bits up to and including the highest set bit (0 for zero).
    std::int64_t BitLength() const;
    bool Bit(std::int64_t index) const;
    // True when any bit below index is set.
    bool AnyBitBelow(std::int64_t index) const;
    // The 64 bits from index upwards; index is 0 or more.
    std::uint64_t BitsFrom(std::int64_t index) const;

    // this = this * factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void MultiplyByPowerOf10(std::int64_t exponent);
    void MultiplyByPowerOf5(std::int64_t exponent);
    void ShiftLeft(std::int64_t bits);
    // this = this / divisor; returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor);
    // Divides by 10^exponent; returns true when the division left a remainder.
    bool DivideByPowerOf10(std::int64_t exponent);

    std::string DecimalDigits() const;

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

} // namespace oriel
