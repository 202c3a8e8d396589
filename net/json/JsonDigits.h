// Eight decimal digits at a time, for the decoders' number reading: long
// integers and fractions are most of a number-heavy document's bytes.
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

// Whether every byte of w (as loaded) is '0'..'9': the high nibble of each is
// 3, and adding 6 carries none of them out of it.
inline bool allDigits(std::uint64_t w) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    return ((w & kHigh) | (((w + 0x0606060606060606ULL) & kHigh) >> 4)) == 0x3333333333333333ULL;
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

}  // namespace jsondigits
