#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

// Bit i is set when p[i] is a CR or an LF (and, with StopAtCtrlZ, a byte
// 26), for i from 0 to 63. Reads 64 bytes: callers keep that much readable.
template <bool StopAtCtrlZ>
inline std::uint64_t lineBreakMask64(const char* p)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        if constexpr (StopAtCtrlZ)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, sub));
        mask |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(hits))) << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
        if (p[i] == '\r' || p[i] == '\n' || (StopAtCtrlZ && p[i] == '\x1a'))
            mask |= std::uint64_t(1) << i;
    }
    return mask;
#endif
}

// The first CR or LF in [p, end) (and, with StopAtCtrlZ, the first byte 26), or `end`.
template <bool StopAtCtrlZ>
inline const char* findLineBreak(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        if constexpr (StopAtCtrlZ)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, sub));
        if (const int bits = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(unsigned(bits));
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n' || (StopAtCtrlZ && *p == '\x1a'))
            return p;
    }
    return end;
}

// Masks of the CRs, LFs, bytes 26 and dashes among the 64 bytes at p (bit i
// for p[i]). Reads 64 bytes: callers keep that much readable.
struct ScanMasks64 {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t sub = 0;
    std::uint64_t dash = 0;
};

inline ScanMasks64 scanMasks64(const char* p)
{
    ScanMasks64 m;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    const __m128i dash = _mm_set1_epi8('-');
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const int shift = 16 * i;
        m.cr |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << shift;
        m.lf |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << shift;
        m.sub |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sub)))) << shift;
        m.dash |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dash)))) << shift;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (p[i] == '\r')
            m.cr |= bit;
        else if (p[i] == '\n')
            m.lf |= bit;
        else if (p[i] == '\x1a')
            m.sub |= bit;
        else if (p[i] == '-')
            m.dash |= bit;
    }
#endif
    return m;
}

// False when none of the 64 bytes at p can start a line of eight dashes
// (a dash after a CR or LF, with a dash seven bytes on) and none is a byte
// 26. Reads p[-1] to p[70]: callers keep that much readable.
inline bool mayStartSeparator64(const char* p)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    const __m128i dash = _mm_set1_epi8('-');
    __m128i any = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1 + 16 * i));
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 7 + 16 * i));
        const __m128i afterBreak = _mm_or_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(before, lf));
        const __m128i dashes = _mm_and_si128(_mm_cmpeq_epi8(at, dash), _mm_cmpeq_epi8(on, dash));
        any = _mm_or_si128(any, _mm_or_si128(_mm_and_si128(afterBreak, dashes), _mm_cmpeq_epi8(at, sub)));
    }
    return _mm_movemask_epi8(any) != 0;
#else
    for (int i = 0; i < 64; ++i) {
        if (p[i] == '\x1a' || ((p[i - 1] == '\r' || p[i - 1] == '\n') && p[i] == '-' && p[i + 7] == '-'))
            return true;
    }
    return false;
#endif
}

} // namespace tavo
