// The exact conversion of short decimals to doubles: it must give the very
// double a correctly rounded conversion (std::from_chars) gives, bit for
// bit, and leave alone what it cannot do exactly.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "net/json/JsonExactDouble.h"

namespace {

std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

std::uint64_t referenceBits(std::uint64_t significand, int exponent, bool negative) {
    const std::string text = (negative ? "-" : "") + std::to_string(significand) + "e" + std::to_string(exponent);
    double d = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), d);
    EXPECT_EQ(res.ec, std::errc()) << text;
    return bitsOf(d);
}

void expectExact(std::uint64_t significand, int exponent, bool negative = false) {
    double d = 0;
    ASSERT_TRUE(jsondouble::fromDecimal(significand, exponent, negative, d)) << significand << "e" << exponent;
    EXPECT_EQ(bitsOf(d), referenceBits(significand, exponent, negative))
        << (negative ? "-" : "") << significand << "e" << exponent;
}

}  // namespace

TEST(JsonExactDouble, RoundsHardCasesAsAnExactConversion) {
    struct Case {
        std::uint64_t significand;
        int exponent;
    };
    const Case cases[] = {
        {0, 0}, {0, -19}, {1, 0}, {1, -1}, {1, -19}, {1, 19}, {5, -1}, {3, -1},
        {9007199254740992ULL, 0},   // 2^53: the last integer of full precision
        {9007199254740993ULL, 0},   // halfway to the next double: ties to even, down
        {9007199254740995ULL, 0},   // halfway: ties to even, up
        {18014398509481985ULL, 0},  // 2^54 + 1: below halfway
        {9999999999999999999ULL, 0}, {9999999999999999999ULL, 19}, {9999999999999999999ULL, -19},
        {17976931348623157ULL, -19},
        {12345678901234567ULL, -11},  // the shape of a measurement: 123456.78901234567
        {5000000000000000277ULL, -19}, {2220446049250313ULL, -19}, {4503599627370497ULL, -1},
        {11417981541647679ULL, -19},  // 2^53 + 2^52 + ... near-ties after division
        {7205759403792794ULL, -17},   // 0.07205759403792794, close to a tie
    };
    for (const Case& c : cases)
        for (bool negative : {false, true}) expectExact(c.significand, c.exponent, negative);
}

TEST(JsonExactDouble, AgreesWithAnExactConversionOnRandomDecimals) {
    // Random significands of every length with every exponent it takes,
    // and significands made from doubles' own shortest texts (the common
    // case in documents), whose neighbours lie right at the rounding edge.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 19);
        std::uint64_t limit = 1;
        for (int k = 0; k < digits; ++k) limit *= 10;
        const std::uint64_t significand = rng() % limit;
        const int exponent = static_cast<int>(rng() % 39) - 19;
        expectExact(significand, exponent, rng() & 1);
    }
    for (int i = 0; i < 100000; ++i) {
        const double d = std::bit_cast<double>((rng() >> 2) % (0x4400000000000000ULL - 0x3C00000000000000ULL) +
                                               0x3C00000000000000ULL);  // about 2^-63 .. 2^64
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, d, std::chars_format::scientific, 16).ptr;
        // d.dddddddddddddddde±x: 17 significant digits as an integer, then
        // the same number nudged by one in its last digit either way.
        std::string mantissa(text, 1);
        mantissa.append(text + 2, 16);
        const int exponent = std::stoi(std::string(text + 19, end)) - 16;
        const std::uint64_t significand = std::stoull(mantissa);
        if (exponent < -19 || exponent > 19) continue;
        expectExact(significand, exponent);
        expectExact(significand + 1, exponent);
        expectExact(significand - 1, exponent);
        if (exponent > -19) expectExact(significand * 10 + 5, exponent - 1);  // halfway to the next 17 digits
    }
}

TEST(JsonExactDouble, DeclinesWhatItCannotConvertExactly) {
    double d = 42;
    EXPECT_FALSE(jsondouble::fromDecimal(10000000000000000000ULL, 0, false, d));  // 20 digits
    EXPECT_FALSE(jsondouble::fromDecimal(1, 20, false, d));
    EXPECT_FALSE(jsondouble::fromDecimal(1, -20, false, d));
    EXPECT_FALSE(jsondouble::fromDecimal(1, -400, true, d));
    EXPECT_EQ(d, 42);  // untouched
    ASSERT_TRUE(jsondouble::fromDecimal(0, 5, true, d));
    EXPECT_EQ(bitsOf(d), bitsOf(-0.0));
}
