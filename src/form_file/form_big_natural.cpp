/*
 * Does exact unsigned arithmetic on a vector of 32-bit limbs, using 64-bit intermediates to carry
 * between them. Zero is the empty vector, so operations that can leave zero limbs on top finish
 * with Trim; BitLength and IsZero depend on that. Scaling by powers of ten or five splits the
 * exponent into steps whose power fits one limb and passes each to MultiplyAdd or Divide.
 */
#include "form_file/form_big_natural.h"

#include <algorithm>
#include <bit>

namespace oriel {

namespace {

// The largest powers of 10 and 5 that fit in 32 bits, so each pass over the limbs covers as much
// of the exponent as possible.
constexpr std::uint32_t TenToThe9 = 1000000000;
constexpr std::uint32_t FiveToThe13 = 1220703125;

// The product wraps if it exceeds 32 bits, so callers pass exponents below 9 for base 10 and below
// 13 for base 5.
std::uint32_t PowerOf(std::uint32_t base, std::int64_t exponent) {
    std::uint32_t result = 1;
    for (std::int64_t i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

} // namespace

BigNatural::BigNatural(std::uint64_t value) {
    limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim();
}

void BigNatural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

std::int64_t BigNatural::BitLength() const {
    if (limbs_.empty())
        return 0;
    return 32 * static_cast<std::int64_t>(limbs_.size() - 1) + std::bit_width(limbs_.back());
}

bool BigNatural::Bit(std::int64_t index) const {
    if (index < 0)
        return false;
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool BigNatural::AnyBitBelow(std::int64_t index) const {
    if (index <= 0)
        return false;
    // For index 40 this checks limb 0 whole, then the low 8 bits of limb 1. The min keeps an index
    // past the top in bounds.
    const auto whole = std::min(static_cast<std::size_t>(index / 32), limbs_.size());
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs_[i] != 0)
            return true;
    if (whole < limbs_.size() && index % 32 != 0)
        return (limbs_[whole] & ((std::uint32_t{1} << (index % 32)) - 1)) != 0;
    return false;
}

std::uint64_t BigNatural::BitsFrom(std::int64_t index) const {
    // The three limbs that hold the 64 bits, shifted down by the first one's share.
    const auto first = static_cast<std::size_t>(index / 32);
    const auto limb = [&](std::size_t i) -> std::uint64_t {
        return i < limbs_.size() ? limbs_[i] : 0;
    };
    const std::uint64_t low = limb(first) | limb(first + 1) << 32;
    const int offset = static_cast<int>(index % 32);
    // Returning here avoids a shift by 64, which is undefined.
    if (offset == 0)
        return low;
    return low >> offset | limb(first + 2) << (64 - offset);
}

void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    // For zero the loop does not run, and the addend itself becomes the first limb.
    if (carry)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigNatural::MultiplyByPowerOf10(std::int64_t exponent) {
    for (; exponent >= 9; exponent -= 9)
        MultiplyAdd(TenToThe9, 0);
    MultiplyAdd(PowerOf(10, exponent), 0);
}

void BigNatural::MultiplyByPowerOf5(std::int64_t exponent) {
    for (; exponent >= 13; exponent -= 13)
        MultiplyAdd(FiveToThe13, 0);
    MultiplyAdd(PowerOf(5, exponent), 0);
}

void BigNatural::ShiftLeft(std::int64_t bits) {
    // Zero must stay empty; inserting low limbs would break that.
    if (limbs_.empty() || bits <= 0)
        return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    limbs_.insert(limbs_.begin(), whole, 0);
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::size_t i = whole; i < limbs_.size(); ++i) {
            const std::uint32_t limb = limbs_[i];
            limbs_[i] = (limb << part) | carry;
            carry = limb >> (32 - part);
        }
        if (carry)
            limbs_.push_back(carry);
    }
}

std::uint32_t BigNatural::Divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        const std::uint64_t current = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        // The remainder stays below the divisor, so the next quotient fits in 32 bits. The divisor
        // must not be 0.
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

bool BigNatural::DivideByPowerOf10(std::int64_t exponent) {
    bool remainder = false;
    // Divide stands left of the || so that it still runs once a remainder has been seen.
    for (; exponent >= 9 && !IsZero(); exponent -= 9)
        remainder = Divide(TenToThe9) != 0 || remainder;
    if (exponent < 9 && !IsZero())
        remainder = Divide(PowerOf(10, exponent)) != 0 || remainder;
    return remainder;
}

std::string BigNatural::DecimalDigits() const {
    if (limbs_.empty())
        return "0";
    BigNatural rest = *this;
    std::vector<std::uint32_t> groups; // groups of nine digits, least significant first
    while (!rest.IsZero())
        groups.push_back(rest.Divide(TenToThe9));
    std::string digits = std::to_string(groups.back());
    // Lower groups need their leading zeros: 5000000012 splits into 5 and 12, giving "5" then
    // "000000012".
    for (auto group = groups.rbegin() + 1; group != groups.rend(); ++group) {
        const std::string text = std::to_string(*group);
        digits.append(9 - text.size(), '0');
        digits += text;
    }
    return digits;
}

} // namespace oriel
