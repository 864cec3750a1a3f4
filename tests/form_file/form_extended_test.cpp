/*
 * Checks the conversion between decimal text and 80-bit extended numbers in both directions:
 * ParseExtended must round to the nearest number, and FormatExtended must give the shortest text
 * that reads back. Known encodings and exact ties worked out in big-number arithmetic cover the
 * edges, and random values cover the range between. The random generators have fixed seeds, so a
 * failure repeats on the next run. The last test takes the machine's own long double as a second
 * opinion and is skipped where that has another format.
 */
#include "form_file/form_decimal.h"
#include "form_file/form_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace oriel {
namespace {

using Bytes10 = std::array<unsigned char, 10>;

// The 80-bit number as this machine's long double, where that is the x87 extended format.
constexpr bool LongDoubleIsExtended = std::numeric_limits<long double>::digits == 64 &&
                                      std::numeric_limits<long double>::max_exponent == 16384;

// Copies the ten bytes that hold the number and leaves out any padding after them. Call it only
// where LongDoubleIsExtended is true, since a long double of eight bytes would be read past its
// end.
Bytes10 LongDoubleBytes(long double value) {
    Bytes10 bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

struct Encoding {
    const char* text;
    Bytes10 bytes;
};

// The low byte comes first: eight bytes of significand, then two of sign and biased exponent. For
// -2.5 the last two give 0xC000, the sign bit and exponent 16384, so 2^1, and the significand
// 0xA0... is 1.25; 1.25 * 2 = 2.5. Later tests pick rows 1, 2, 3 and 7 by index, so new rows
// belong at the end.
const Encoding Encodings[] = {
    {"0.0", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
    {"-0.0", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
    {"1.0", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {"-2.5", {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
    {"0.1", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
    {"1E-300", {0xCA, 0xC6, 0x9A, 0xC7, 0x17, 0xFE, 0x70, 0xAB, 0x1A, 0x3C}},
    // the largest finite number, the smallest normal one and the smallest subnormal one
    {"1.18973149535723176502E+4932", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
    {"3.3621031431120935063e-4932", {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
    {"3.6E-4951", {0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
    // just below and just above half of the smallest subnormal
    {"1.8225997659412373012e-4951", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"1.8225997659412373013e-4951", {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(FormExtended, DecimalTextGivesTheNearestExtendedNumber) {
    for (const Encoding& e : Encodings) {
        const DecimalResult result = ParseExtended(e.text);
        ASSERT_EQ(result.status, DecimalStatus::Done) << e.text;
        EXPECT_EQ(result.value.Bytes(), e.bytes) << e.text;
        EXPECT_EQ(Extended80::FromBytes(e.bytes), result.value) << e.text;
    }
}

TEST(FormExtended, TextThatIsNoNumberOrOutOfRange) {
    for (const char* text : {"", "-", "abc", "1.", ".5", "1e", "1E+", "1.5x", "--1", "1 "})
        EXPECT_EQ(ParseExtended(text).status, DecimalStatus::NotANumber) << text;
    // 1.2E4932 is only just above the largest finite number, and the last exponent does not fit in
    // 64 bits.
    for (const char* text : {"1E4933", "1.2E4932", "-1E99999999999999999999"})
        EXPECT_EQ(ParseExtended(text).status, DecimalStatus::OutOfRange) << text;
    // Too small a number is not out of range as too large a one is: it becomes zero and keeps its
    // sign.
    EXPECT_EQ(ParseExtended("1E-5000").value, Extended80{});
    EXPECT_EQ(ParseExtended("-1E-99999999999999").value.Bytes(),
              (Bytes10{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
    // very many digits still round correctly: just above and just at a tie
    EXPECT_EQ(ParseExtended("1." + std::string(30000, '0') + "1").value,
              ParseExtended("1.0").value);
    // This is 1 + 2^-64. Numbers next above 1 are 2^-63 apart, so it lies exactly halfway to the
    // next one, and the tie goes to 1.0, whose significand is even.
    const std::string halfUlpAboveOne =
        "1.0000000000000000000542101086242752217003726400434970855712890625";
    EXPECT_EQ(ParseExtended(halfUlpAboveOne).value, ParseExtended("1.0").value); // tie to even
    // A single digit 25000 places further on breaks the tie upward, so digits beyond the precision
    // cannot simply be dropped.
    EXPECT_EQ(ParseExtended(halfUlpAboveOne + std::string(25000, '0') + "1").value.significand,
              0x8000000000000001u);
}

// The exact decimal text of factor * 2^-exponent, worked out digit group by digit group.
std::string ExactBinaryFraction(std::uint64_t factor, int exponent) {
    // The lowest group comes first, so a carry out of the top is a simple push_back.
    std::vector<std::uint64_t> groups; // factor * 5^exponent, nine digits a group
    for (; factor != 0; factor /= 1000000000)
        groups.push_back(factor % 1000000000);
    for (int i = 0; i < exponent; ++i) {
        std::uint64_t carry = 0;
        for (auto& group : groups) {
            // A group is at most 999999999 and the carry at most 4, so the product stays below
            // 5000000000 and fits easily.
            group = group * 5 + carry;
            carry = group / 1000000000;
            group %= 1000000000;
        }
        if (carry)
            groups.push_back(carry);
    }
    std::string digits = std::to_string(groups.back());
    for (auto g = groups.rbegin() + 1; g != groups.rend(); ++g) {
        // Groups below the top one need their leading zeros: 5 must be written as "000000005" or
        // the digits after it would move up.
        const std::string text = std::to_string(*g);
        digits += std::string(9 - text.size(), '0') + text;
    }
    return digits + "E-" + std::to_string(exponent); // * 10^-exponent
}

TEST(FormExtended, SubnormalTiesRoundToEven) {
    // In units of the smallest subnormal, 1, 3, 5 and 7 halves are 0.5, 1.5, 2.5 and 3.5, which go
    // to the even neighbours 0, 2, 2 and 4. The factor of all ones gives 2^63 - 0.5 units, and its
    // even neighbour 2^63 is already the smallest normal number.
    const int halfUnit = 16446; // half of the smallest subnormal is 2^-16446
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(1, halfUnit)).value.significand, 0u);
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(3, halfUnit)).value.significand, 2u);
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(5, halfUnit)).value.significand, 2u);
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(7, halfUnit)).value.significand, 4u);
    // the largest subnormal plus half a unit rounds up to the smallest normal number
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(0xFFFFFFFFFFFFFFFF, halfUnit)).value.Bytes(),
              Encodings[7].bytes);
    EXPECT_EQ(ParseExtended(ExactBinaryFraction(1, 16382)).value.Bytes(), Encodings[7].bytes);
}

TEST(FormExtended, DoublesConvertExactly) {
    EXPECT_EQ(Extended80::FromDouble(1.0).Bytes(), Encodings[2].bytes);
    EXPECT_EQ(Extended80::FromDouble(-2.5).Bytes(), Encodings[3].bytes);
    EXPECT_EQ(Extended80::FromDouble(-0.0).Bytes(), Encodings[1].bytes);
    // 2^-1074 is subnormal as a double but well within the normal range here, so the significand
    // must be shifted up until its top bit is set.
    const Extended80 smallest = Extended80::FromDouble(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest.significand, 0x8000000000000000u);
    EXPECT_EQ(smallest.BiasedExponent(), 16383 - 1074);
    const Extended80 infinity = Extended80::FromDouble(-std::numeric_limits<double>::infinity());
    EXPECT_FALSE(infinity.IsFinite());
    EXPECT_EQ(infinity.significand, 0x8000000000000000u);
    EXPECT_TRUE(infinity.Negative());
    // a double written out in full reads back as exactly that double
    std::mt19937_64 random(6);
    for (int i = 0; i < 300; ++i) {
        double value;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        // A finite double has at most 767 significant digits, so 1100 write it exactly. Sign,
        // point, leading zeros and exponent fit in the remaining space.
        char exact[1200];
        std::snprintf(exact, sizeof exact, "%.1100g", value);
        EXPECT_EQ(ParseExtended(exact).value, Extended80::FromDouble(value)) << exact;
    }
}

TEST(FormExtended, ShownWithTheFewestDigitsThatReadBack) {
    // Plain notation holds from 0.0001 to below 1E15 and gets ".0" when there is no fraction;
    // outside it an exponent is used. One digit is enough for 3.6E-4951 because its neighbours are
    // 0 and about 7.3E-4951, so 4E-4951 is still nearest to it.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1.0"},
        {"-2.5", "-2.5"},
        {"0.1", "0.1"},
        {"100", "100.0"},
        {"0", "0.0"},
        {"-0", "-0.0"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-5"},
        {"1E14", "100000000000000.0"},
        {"1E15", "1E15"},
        {"1.5E20", "1.5E20"},
        {"1E-300", "1E-300"},
        {"123456789.125", "123456789.125"},
        {"0.33333333333333333334", "0.33333333333333333334"},
        {"1.18973149535723176502E4932", "1.189731495357231765E4932"},
        {"3.6E-4951", "4E-4951"},
    };
    for (const auto& [input, shown] : cases)
        EXPECT_EQ(FormatExtended(ParseExtended(input).value), shown) << input;
}

TEST(FormExtended, EveryFiniteNumberReadsBackFromItsText) {
    std::mt19937_64 random(80);
    for (int i = 0; i < 250; ++i) {
        Extended80 value;
        // The remainder is at most 0xFFFE, so a negative infinity or NaN cannot come up; the check
        // below skips the positive ones.
        value.signExponent = static_cast<std::uint16_t>(random() % 0xFFFF);
        if ((value.signExponent & 0x7FFF) == 0x7FFF)
            continue;
        // About one value in four is shifted down by up to 63 bits, to reach significands with few
        // bits.
        value.significand = random() >> (random() % 4 == 0 ? random() % 64 : 0);
        // A normal number has its integer bit set; without it, the text would read back as a
        // different encoding.
        if (value.BiasedExponent() != 0)
            value.significand |= std::uint64_t{1} << 63;
        const std::string text = FormatExtended(value);
        // Without a point or an exponent the text would look like an integer.
        ASSERT_TRUE(text.find_first_of(".E") != std::string::npos) << text;
        const DecimalResult back = ParseExtended(text);
        ASSERT_EQ(back.status, DecimalStatus::Done) << text;
        EXPECT_EQ(back.value, value) << text;
    }
}

TEST(FormExtended, AgreesWithTheMachinesExtendedNumbers) {
    if (!LongDoubleIsExtended)
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    std::mt19937_64 random(1995);
    for (int i = 0; i < 250; ++i) {
        // decimal text of 1 to 40 digits at any scale the format holds
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + random() % 10);
        // The digits are below 10^count, so taking count off the exponent keeps the number below
        // 10^4929, inside the range, while the low end reaches down to the subnormals.
        const int exponent = static_cast<int>(random() % 9880) - 4950 - count;
        const std::string text =
            (random() % 2 ? "-" : "") + digits + "E" + std::to_string(exponent);
        const long double expected = std::strtold(text.c_str(), nullptr);
        // The digits may all be zero, or the number may be too small for the format.
        if (!std::isfinite(expected) || expected == 0)
            continue;
        EXPECT_EQ(ParseExtended(text).value.Bytes(), LongDoubleBytes(expected)) << text;

        // no shorter text reads back as the same number
        const Extended80 value = Extended80::FromBytes(LongDoubleBytes(expected));
        int fewest = 1;
        // The precision counts digits after the point, so fewest - 1 prints fewest digits in all.
        // The loop ends because 21 digits identify any 64-bit significand.
        for (char buffer[64];; ++fewest) {
            std::snprintf(buffer, sizeof buffer, "%.*Le", fewest - 1, expected);
            if (std::strtold(buffer, nullptr) == expected)
                break;
        }
        std::string shown = FormatExtended(value);
        // Only the significant digits are to be counted: "-0.025" becomes "0025" and then "25",
        // two digits, and "100.0" becomes "1".
        shown = shown.substr(0, shown.find('E'));
        std::erase(shown, '-');
        std::erase(shown, '.');
        shown.erase(0, std::min(shown.find_first_not_of('0'), shown.size()));
        while (shown.size() > 1 && shown.back() == '0')
            shown.pop_back();
        EXPECT_EQ(static_cast<int>(shown.size()), fewest)
            << text << " shown as " << FormatExtended(value);
    }
}

} // namespace
} // namespace oriel
