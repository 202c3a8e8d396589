// Eight decimal digits at a time, for the decoders' number reading: long
// integers and fractions are most of a number-heavy document's bytes, and
// their lengths vary from number to number, so a loop per digit would
// guess wrong at the end of most of them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace jsondigits {

inline std::uint64_t loadEight(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;  // p[0] in the lowest byte
}

// The value of eight digits loaded by loadEight (p[0] the most significant):
// pairs, then fours, then the eight, each step one multiply.
inline std::uint32_t eightDigitsValue(std::uint64_t w) {
    w -= 0x3030303030303030ULL;
    w = (w * 10) + (w >> 8);  // each even byte: the value of two digits
    w = (((w & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((w >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<std::uint32_t>(w);
}

// How many bytes of w (as loaded), from p[0] on, are digits: 0 to 8. A
// digit's high nibble is 3, and adding 6 carries nothing out of its low
// one; a carry out of a byte of 0xFA or more can only reach the bytes
// after it, past the first non-digit.
inline unsigned leadingDigits(std::uint64_t w) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    const std::uint64_t flags = ((w & kHigh) | (((w + 0x0606060606060606ULL) & kHigh) >> 4)) ^ 0x3333333333333333ULL;
    return flags ? static_cast<unsigned>(std::countr_zero(flags)) / 8 : 8;
}

inline constexpr std::uint32_t kPowersOfTen[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The value of the first n (0 to 8) digits of w: moved up to the top, with
// '0's in front of them.
inline std::uint32_t leadingDigitsValue(std::uint64_t w, unsigned n) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    if (n == 0) return 0;
    const unsigned shift = 8 * (8 - n);
    return eightDigitsValue((w << shift) | (kZeros & ((std::uint64_t{1} << shift) - 1)));
}

// Reads the run of digits from p on into value (which becomes value *
// 10^count + the digits' value, modulo 2^64) and returns its end. Eight
// bytes at a time while eight remain, so that a run of up to seven digits
// takes one step whatever its length.
inline const unsigned char* readDigits(const unsigned char* p, const unsigned char* end, std::uint64_t& value) {
    while (end - p >= 8) {
        const std::uint64_t w = loadEight(p);
        const unsigned n = leadingDigits(w);
        value = value * kPowersOfTen[n] + leadingDigitsValue(w, n);
        p += n;
        if (n < 8) return p;
    }
    for (; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
    return p;
}

}  // namespace jsondigits
