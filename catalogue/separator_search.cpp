/*
 * Tests many bytes at once for a place worth a closer look: three loads, one byte back, at the
 * place and seven bytes on, are compared and the results joined. The widest step the processor has
 * goes first, then 16 bytes a step, then single bytes. The stages share one running position, each
 * going on where the last stopped, and all apply the test of isCandidate.
 */
#include "catalogue/separator_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TAVO_SEPARATOR_AVX2 1
#endif

namespace tavo {

namespace {

bool isCandidate(const char* p)
{
    // Only two of the dashes are looked at, so "- a b c-" after a line end passes too; a hit still
    // needs its whole line tested.
    return *p == '\x1a' || ((p[-1] == '\n' || p[-1] == '\r') && p[0] == '-' && p[7] == '-');
}

#if defined(TAVO_SEPARATOR_AVX2)
// 32 bytes a step: most lists hold a candidate every few hundred bytes.
// True with `i` at the candidate; false with `i` where fewer than 32 bytes are left.
__attribute__((target("avx2"))) bool findAvx2(const char* base, std::size_t& i, std::size_t to)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i dash = _mm256_set1_epi8('-');
    const __m256i sub = _mm256_set1_epi8('\x1a');
    for (; i + 32 <= to; i += 32) {
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i - 1));
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        // In the last step i + 32 may equal `to`, so this load ends at base[to + 6].
        const __m256i on = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 7));
        const __m256i afterBreak = _mm256_or_si256(_mm256_cmpeq_epi8(before, lf), _mm256_cmpeq_epi8(before, cr));
        const __m256i dashes = _mm256_and_si256(_mm256_cmpeq_epi8(at, dash), _mm256_cmpeq_epi8(on, dash));
        const __m256i hit = _mm256_or_si256(_mm256_and_si256(afterBreak, dashes), _mm256_cmpeq_epi8(at, sub));
        if (const auto mask = unsigned(_mm256_movemask_epi8(hit))) {
            // Bit k stands for byte i + k, so the lowest set bit is the earliest hit: mask 0x50
            // gives i + 4.
            i += std::size_t(__builtin_ctz(mask));
            return true;
        }
    }
    return false;
}
#endif

} // namespace

std::size_t findSeparatorCandidate(const char* base, std::size_t from, std::size_t to)
{
    std::size_t i = from;
#if defined(TAVO_SEPARATOR_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    // On false, i has moved past the bytes already searched, and the loops below go on from there.
    if (avx2 && findAvx2(base, i, to))
        return i;
#endif
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i sub = _mm_set1_epi8('\x1a');
    for (; i + 16 <= to; i += 16) {
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i - 1));
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        const __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + 7));
        const __m128i afterBreak = _mm_or_si128(_mm_cmpeq_epi8(before, lf), _mm_cmpeq_epi8(before, cr));
        const __m128i dashes = _mm_and_si128(_mm_cmpeq_epi8(at, dash), _mm_cmpeq_epi8(on, dash));
        const __m128i hit = _mm_or_si128(_mm_and_si128(afterBreak, dashes), _mm_cmpeq_epi8(at, sub));
        if (const auto mask = unsigned(_mm_movemask_epi8(hit)))
            return i + std::size_t(__builtin_ctz(mask));
    }
#endif
    for (; i < to; ++i)
        if (isCandidate(base + i))
            return i;
    return to;
}

} // namespace tavo
