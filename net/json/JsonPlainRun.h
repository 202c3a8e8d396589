// The end of a plain run in a JSON string's text: the first byte that is a
// double quote, a backslash or below 0x20, and for readers that check
// UTF-8 themselves, any byte from 0x80 on. Both decoders spend much of
// their time here, so it looks at sixteen bytes at a time where the
// processor has SSE2 and at eight elsewhere.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jsonscan {

template <bool kStopAtNonAscii>
inline bool isStop(unsigned char b) {
    return b == '"' || b == '\\' || b < 0x20 || (kStopAtNonAscii && b >= 0x80);
}

template <bool kStopAtNonAscii>
inline const unsigned char* skipPlainBytes(const unsigned char* p, const unsigned char* end) {
    while (p != end && !isStop<kStopAtNonAscii>(*p)) ++p;
    return p;
}

// Eight bytes at a time in a 64-bit word.
template <bool kStopAtNonAscii>
inline const unsigned char* skipPlainRunByWords(const unsigned char* p, const unsigned char* end) {
    constexpr std::uint64_t ones = ~0ULL / 255, highs = ones * 128;
    auto zeros = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // A mark (high bit) on each stop byte. Marks above the first may be
        // false; the first is always right (read little-endian, lowest
        // byte first), and no byte from 0x80 on is marked.
        std::uint64_t stops = ((w - ones * 0x20) & ~w & highs) | zeros(w ^ (ones * '"')) | zeros(w ^ (ones * '\\'));
        if (kStopAtNonAscii) stops |= w & highs;
        if (stops) return p + __builtin_ctzll(stops) / 8;
        p += 8;
    }
    return skipPlainBytes<kStopAtNonAscii>(p, end);
}

#if defined(__SSE2__)
// Sixteen bytes at a time in an SSE2 register.
template <bool kStopAtNonAscii>
inline const unsigned char* skipPlainRunBySse2(const unsigned char* p, const unsigned char* end) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Signed comparisons: bytes from 0x80 on read as negative, so "below
    // 0x20" takes them too, and "below 0" takes only them.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_cmplt_epi8(w, space);
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, quote), _mm_cmpeq_epi8(w, backslash)),
                                           kStopAtNonAscii ? low : _mm_andnot_si128(_mm_cmplt_epi8(w, zero), low));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops))) return p + __builtin_ctz(mask);
        p += 16;
    }
    return skipPlainBytes<kStopAtNonAscii>(p, end);
}
#endif

// The first stop byte in [p, end), or end.
template <bool kStopAtNonAscii>
inline const unsigned char* skipPlainRun(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    return skipPlainRunBySse2<kStopAtNonAscii>(p, end);
#else
    return skipPlainRunByWords<kStopAtNonAscii>(p, end);
#endif
}

}  // namespace jsonscan
