/*
 * Converts between decimal text and 80-bit extended numbers with exact big-integer arithmetic, so
 * that rounding happens only once. ParseExtended() reduces text to digits and a power of ten,
 * which DecimalToExtended() turns into a big integer times a power of two for RoundToExtended() to
 * round. FormatExtended() goes the other way: it expands the exact decimal value, then looks for
 * the shortest rounding that DecimalToExtended() reads back as the same number.
 */
#include "form_file/form_decimal.h"

#include "form_file/form_big_natural.h"
#include "platform/ascii_characters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace oriel {

namespace {

constexpr int SignificandBits = 64;
// The smallest subnormal extended number is 2^MinUnitExponent.
constexpr std::int64_t MinUnitExponent = 1 - Extended80::ExponentBias - (SignificandBits - 1);
// Digits beyond this many never change the rounding; they only count as "something follows".
constexpr std::size_t MaxSignificantDigits = 20000;
// Every extended number reads back from this many significant digits.
constexpr std::size_t RoundTripDigits = 21;
// Decimal orders beyond which a number certainly overflows or rounds to zero.
constexpr std::int64_t MaxDecimalOrder = 4933;
// Orders are digit count plus exponent, so a number of order n is below 10^n. At -4951 that is
// less than half the smallest subnormal, about 3.6E-4951.
constexpr std::int64_t MinDecimalOrder = -4951;

Extended80 Zero(bool negative) {
    Extended80 zero;
    zero.signExponent = negative ? 0x8000 : 0;
    return zero;
}

// The extended number nearest to m * 2^f (plus a little more when sticky), ties to even;
// nothing when it is too large.
std::optional<Extended80> RoundToExtended(const BigNatural& m, std::int64_t f, bool sticky,
                                          bool negative) {
    if (m.IsZero())
        return Zero(negative);
    // The power of two of the top bit; unit is then the weight of the significand's lowest bit.
    // For m = 5 and f = 0 these are 2 and -61, so 5 is shifted left by 61 and the top bit is set.
    // The lower bound on unit is what produces subnormals.
    const std::int64_t exponent = m.BitLength() - 1 + f;
    std::int64_t unit = std::max(exponent - (SignificandBits - 1), MinUnitExponent);
    const std::int64_t drop = unit - f;

    std::uint64_t significand;
    // No bits are lost here and sticky is not looked at, so a caller that sets it must supply more
    // than 64 bits.
    if (drop <= 0) {
        significand = m.BitsFrom(0) << -drop;
    } else {
        significand = m.BitsFrom(drop);
        const bool half = m.Bit(drop - 1);
        const bool rest = sticky || m.AnyBitBelow(drop - 1);
        // Above half rounds up, exactly half goes to the even neighbour: 6 and a half stays 6, 7
        // and a half becomes 8.
        if (half && (rest || (significand & 1))) {
            ++significand;
            if (significand == 0) { // carried out of the top bit
                significand = std::uint64_t{1} << 63;
                ++unit;
            }
        }
    }
    if (significand == 0)
        return Zero(negative);

    Extended80 result;
    result.significand = significand;
    std::int64_t biased = 0; // subnormal
    // A clear top bit means a subnormal, stored with exponent 0. One that rounds up to 2^63 has
    // the top bit set and so becomes the smallest normal number, with exponent 1.
    if (significand >> 63)
        biased = unit - MinUnitExponent + 1;
    if (biased >= Extended80::MaxBiasedExponent)
        return std::nullopt;
    result.signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
    return result;
}

BigNatural FromDigits(std::string_view digits) {
    BigNatural n;
    std::size_t i = 0;
    // Nine digits at a time fit in 32 bits. The odd digits go first, so all later groups are full:
    // "1234567890" is taken as 1, then 234567890.
    const std::size_t head = digits.size() % 9;
    for (; i < digits.size();) {
        const std::size_t count = (i == 0 && head != 0) ? head : 9;
        std::uint32_t group = 0, scale = 1;
        for (std::size_t k = 0; k < count; ++k, ++i) {
            group = group * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        n.MultiplyAdd(scale, group);
    }
    return n;
}

// The extended number nearest to digits * 10^exponent10; digits has no leading zero.
DecimalResult DecimalToExtended(std::string_view digits, std::int64_t exponent10, bool negative) {
    // All zeros were stripped as leading ones, so "0.00" arrives here empty and keeps its sign.
    if (digits.empty())
        return {DecimalStatus::Done, Zero(negative)};
    const std::int64_t order = static_cast<std::int64_t>(digits.size()) + exponent10;
    if (order > MaxDecimalOrder)
        return {DecimalStatus::OutOfRange, {}};
    if (order <= MinDecimalOrder)
        return {DecimalStatus::Done, Zero(negative)};

    BigNatural m = FromDigits(digits);
    std::int64_t f = 0;
    bool sticky = false;
    if (exponent10 >= 0) {
        m.MultiplyByPowerOf10(exponent10);
    } else {
        // Scale up so that the quotient keeps at least 66 bits, then divide.
        const std::int64_t divisorBits =
            static_cast<std::int64_t>(std::floor(-exponent10 * std::log2(10.0))) + 1;
        // For 5 * 10^-1 the divisor 10 has 4 bits and 5 has 3, so the shift is 69. The quotient is
        // 2^68 and f is -69, which gives 2^-1.
        const std::int64_t shift = std::max<std::int64_t>(divisorBits + 68 - m.BitLength(), 0);
        m.ShiftLeft(shift);
        // A remainder means the true value lies a little above the quotient; without it a false
        // tie could round the wrong way.
        sticky = m.DivideByPowerOf10(-exponent10);
        f = -shift;
    }
    const auto value = RoundToExtended(m, f, sticky, negative);
    if (!value)
        return {DecimalStatus::OutOfRange, {}};
    return {DecimalStatus::Done, *value};
}

} // namespace

// Accepts an optional sign, digits, a fraction and an exponent, and nothing after them. A point
// needs digits on both sides, so "1." and ".5" are no numbers.
DecimalResult ParseExtended(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;

    std::string digits; // significant digits, without leading zeros
    std::int64_t exponent10 = 0;
    bool dropped = false; // a non-zero digit beyond MaxSignificantDigits
    bool sawDigit = false;
    // Keeps the value equal to digits * 10^exponent10: "0.0125" gives "125" and -4. A whole digit
    // beyond the limit raises the exponent instead of being stored; a fractional one leaves it
    // alone.
    const auto take = [&](char c, bool fraction) {
        sawDigit = true;
        if (digits.empty() && c == '0') {
            exponent10 -= fraction ? 1 : 0;
        } else if (digits.size() < MaxSignificantDigits) {
            digits += c;
            exponent10 -= fraction ? 1 : 0;
        } else {
            exponent10 += fraction ? 0 : 1;
            dropped = dropped || c != '0';
        }
    };
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
        take(text[i], false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!sawDigit)
            return {DecimalStatus::NotANumber, {}};
        if (i == text.size() || !IsAsciiDigit(text[i]))
            return {DecimalStatus::NotANumber, {}};
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
            take(text[i], true);
    }
    if (!sawDigit)
        return {DecimalStatus::NotANumber, {}};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            exponentNegative = text[i++] == '-';
        if (i == text.size() || !IsAsciiDigit(text[i]))
            return {DecimalStatus::NotANumber, {}};
        std::int64_t exponent = 0;
        // The cap keeps a long run of exponent digits from overflowing.
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1000000000);
        exponent10 += exponentNegative ? -exponent : exponent;
    }
    if (i != text.size())
        return {DecimalStatus::NotANumber, {}};
    if (dropped) { // stands for the digits left out: more than the kept digits, never a tie
        digits += '1';
        --exponent10;
    }
    return DecimalToExtended(digits, exponent10, negative);
}

std::string FormatExtended(const Extended80& value) {
    const bool negative = value.Negative();
    // Stored exponents 0 and 1 share one unit, hence the lower bound of 1.
    const std::int64_t unit =
        std::max(value.BiasedExponent(), 1) - 1 + MinUnitExponent; // value = significand * 2^unit
    if (value.significand == 0)
        return negative ? "-0.0" : "0.0";

    // The exact value as digits * 10^exponent10.
    BigNatural exact(value.significand);
    std::int64_t exponent10 = 0;
    if (unit >= 0) {
        exact.ShiftLeft(unit);
    } else {
        // A factor 2^-n equals 5^n * 10^-n, so the value stays an integer times a power of ten.
        // For 0.5 the product is 5 * 10^63 with exponent -64, which the loop below strips to "5"
        // and -1.
        exact.MultiplyByPowerOf5(-unit);
        exponent10 = unit;
    }
    std::string digits = exact.DecimalDigits();
    // Ends before the string is empty, since zero was returned above.
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent10;
    }

    // The fewest digits that read back as the same number, found by halving: count digits
    // read back whenever fewer do, and 21 digits always do.
    const Extended80 target =
        *RoundToExtended(BigNatural(value.significand), unit, false, negative);
    const auto rounded = [&](std::size_t count) { // to the nearest number of count digits
        std::pair<std::string, std::int64_t> candidate{
            digits.substr(0, count), exponent10 + static_cast<std::int64_t>(digits.size() - count)};
        std::string& kept = candidate.first;
        if (count < digits.size() && digits[count] >= '5') {
            std::size_t k = count;
            while (k > 0 && kept[k - 1] == '9')
                kept[--k] = '0';
            // The carry ran through every kept digit: "9996" cut to three becomes "000", then
            // "1000" with exponent 1, which is 10000.
            if (k == 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[k - 1];
        }
        return candidate;
    };
    const auto readsBack = [&](std::size_t count) {
        const auto [kept, keptExponent10] = rounded(count);
        const DecimalResult back = DecimalToExtended(kept, keptExponent10, negative);
        return back.status == DecimalStatus::Done && back.value == target;
    };
    // The answer stays between fewest and most: a count that reads back becomes the new upper end,
    // one that fails moves the lower end past it.
    std::size_t fewest = 1, most = std::min(digits.size(), RoundTripDigits);
    while (fewest < most) {
        const std::size_t middle = (fewest + most) / 2;
        if (readsBack(middle))
            most = middle;
        else
            fewest = middle + 1;
    }
    auto [shown, shownExponent10] = rounded(fewest);
    // Removes zeros left by a carry: "1000" with exponent 1 becomes "1" with exponent 4.
    while (shown.size() > 1 && shown.back() == '0') {
        shown.pop_back();
        ++shownExponent10;
    }

    // d.ddd * 10^order
    const std::int64_t order = shownExponent10 + static_cast<std::int64_t>(shown.size()) - 1;
    std::string text = negative ? "-" : "";
    // Orders -4 to 14 are written out in full: "15" with exponent 2 has order 3 and gives
    // "1500.0", while "125" with exponent -4 has order -2 and gives "0.0125". Others take the E
    // form, as in "1.25E20".
    if (order >= -4 && order < 15) {
        if (order >= 0) {
            const auto whole = static_cast<std::size_t>(order + 1);
            std::string integer = shown.substr(0, std::min(whole, shown.size()));
            integer.append(whole - integer.size(), '0');
            const std::string fraction = whole < shown.size() ? shown.substr(whole) : "0";
            text += integer + "." + fraction;
        } else {
            text += "0." + std::string(static_cast<std::size_t>(-order - 1), '0') + shown;
        }
    } else {
        text += shown.substr(0, 1);
        if (shown.size() > 1)
            text += "." + shown.substr(1);
        text += "E" + std::to_string(order);
    }
    return text;
}

} // namespace oriel
