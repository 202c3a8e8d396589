// The double nearest to a short decimal, without a general conversion.
//
// Documents of measurements are mostly doubles of up to 17 significant
// digits and small exponents. Such a number is m * 10^e with m below 10^19;
// for |e| <= 19 its double is worked out here with 128-bit integers: the
// product m * 10^e is exact, and the quotient m * 2^s / 10^-e is taken with
// its remainder, so that the rounding (to nearest, ties to even) is decided
// on exact values. The result is therefore the correctly rounded double, as
// any exact conversion gives it; numbers outside that range are left to one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace jsondouble {

namespace detail {

using u128 = unsigned __int128;

inline constexpr std::uint64_t kPow10[20] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
    1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL,
    10000000000000000000ULL,
};

inline int bitLength(u128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// The double of q * 2^scale rounded to 53 bits, q having more than 53 bits;
// `beyond` tells whether the exact value lies above q * 2^scale (by less
// than 2^scale). The result must be a normal double.
inline double roundToDouble(u128 q, int scale, bool beyond) {
    const int drop = bitLength(q) - 53;
    auto mantissa = static_cast<std::uint64_t>(q >> drop);
    const u128 rest = q & ((static_cast<u128>(1) << drop) - 1);
    const u128 half = static_cast<u128>(1) << (drop - 1);
    if (rest > half || (rest == half && (beyond || (mantissa & 1)))) ++mantissa;
    int exponent = scale + drop;  // of the mantissa's last bit
    if (mantissa == (1ULL << 53)) {
        mantissa >>= 1;
        ++exponent;
    }
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(exponent + 52 + 1023) << 52) | (mantissa & ((1ULL << 52) - 1));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace detail

// The largest power of ten either way that fromDecimal takes.
inline constexpr int kExactPowerLimit = 19;

// Sets out to the double nearest to significand * 10^exponent (negated when
// negative) and returns true, for a significand below 10^19 and an exponent
// within kExactPowerLimit either way; false (out untouched) otherwise.
inline bool fromDecimal(std::uint64_t significand, int exponent, bool negative, double& out) {
    using detail::u128;
    if (significand >= detail::kPow10[19] || exponent < -kExactPowerLimit || exponent > kExactPowerLimit) return false;
    double d;
    if (significand == 0) {
        d = 0;
    } else if (exponent >= 0) {
        // Below 10^38 < 2^128: exact.
        const u128 n = static_cast<u128>(significand) * detail::kPow10[exponent];
        d = n < (static_cast<u128>(1) << 53) ? static_cast<double>(static_cast<std::uint64_t>(n))
                                             : detail::roundToDouble(n, 0, false);
    } else {
        // significand / 10^-exponent: shifted so that the quotient has 63
        // or 64 bits (the shifted numerator stays below 2^64 times the
        // divisor), enough to round from, with the remainder saying
        // whether anything lies beyond it.
        const std::uint64_t divisor = detail::kPow10[-exponent];
        const int shift = 63 + detail::bitLength(divisor) - detail::bitLength(significand);
        const u128 numerator = static_cast<u128>(significand) << shift;
        const u128 quotient = numerator / divisor;
        const bool beyond = numerator - quotient * divisor != 0;
        d = detail::roundToDouble(quotient, -shift, beyond);
    }
    out = negative ? -d : d;
    return true;
}

}  // namespace jsondouble
