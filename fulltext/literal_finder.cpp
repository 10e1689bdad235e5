#include "fulltext/literal_finder.h"


#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TAVO_LITERAL_AVX2 1
// The header is C (its _Bool), which only g++ takes as C++.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#endif
#endif

namespace tavo {

namespace {

bool isLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

unsigned char lowerByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

#if defined(TAVO_LITERAL_AVX2)
// The C library has asked the CPU already; asking it again (cpuid) costs
// more than a short search in a virtual machine.
bool cpuHasAvx2()
{
#if defined(CPU_FEATURE_ACTIVE)
    return CPU_FEATURE_ACTIVE(AVX2);
#else
    return __builtin_cpu_supports("avx2");
#endif
}

__attribute__((target("avx2"))) inline std::uint64_t candidatesAvx2(const char* at, std::size_t lastOffset, __m256i firstOr,
    __m256i firstWant, __m256i lastOr, __m256i lastWant)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + lastOffset));
    const __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstOr), firstWant),
        _mm256_cmpeq_epi8(_mm256_or_si256(b, lastOr), lastWant));
    return static_cast<unsigned>(_mm256_movemask_epi8(hit));
}

// Moves `pos` to the first step of 64 bytes from it that holds a
// candidate, and gives their mask; 0 when none is left before `end`. It calls
// nothing, so that its constants stay in registers.
__attribute__((target("avx2"))) std::uint64_t nextCandidatesAvx2(const char* base, std::size_t& pos, std::size_t end,
    std::size_t lastOffset, char first, char firstOrBits, char last, char lastOrBits)
{
    const __m256i firstOr = _mm256_set1_epi8(firstOrBits);
    const __m256i lastOr = _mm256_set1_epi8(lastOrBits);
    const __m256i firstWant = _mm256_set1_epi8(first);
    const __m256i lastWant = _mm256_set1_epi8(last);
    std::size_t p = pos;
    for (; p + 64 <= end; p += 64) {
        const std::uint64_t mask = candidatesAvx2(base + p, lastOffset, firstOr, firstWant, lastOr, lastWant)
            | candidatesAvx2(base + p + 32, lastOffset, firstOr, firstWant, lastOr, lastWant) << 32;
        if (mask != 0) {
            pos = p;
            return mask;
        }
    }
    pos = p;
    return 0;
}

// 64 bytes a step, while the byte after them can be read too.
__attribute__((target("avx2"))) std::size_t findLoneCrAvx2(const char* base, std::size_t& i, std::size_t n)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (; i + 64 < n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 32));
        const __m256i aNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 1));
        const __m256i bNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 33));
        const std::uint64_t lone = std::uint64_t(unsigned(_mm256_movemask_epi8(
                                       _mm256_andnot_si256(_mm256_cmpeq_epi8(aNext, lf), _mm256_cmpeq_epi8(a, cr)))))
            | std::uint64_t(unsigned(_mm256_movemask_epi8(_mm256_andnot_si256(_mm256_cmpeq_epi8(bNext, lf), _mm256_cmpeq_epi8(b, cr)))))
                << 32;
        if (lone != 0)
            return i + std::size_t(__builtin_ctzll(lone));
    }
    return std::string_view::npos;
}
#endif

} // namespace

std::size_t findLoneCr(std::string_view text, std::size_t from)
{
    const char* const base = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(TAVO_LITERAL_AVX2)
    static const bool avx2 = cpuHasAvx2();
    if (avx2)
        if (const std::size_t at = findLoneCrAvx2(base, i, n); at != std::string_view::npos)
            return at;
#endif
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + 1));
        if (const int mask = _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr))))
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < n; ++i)
        if (base[i] == '\r' && (i + 1 == n || base[i + 1] != '\n'))
            return i;
    return std::string_view::npos;
}

LiteralFinder::LiteralFinder(std::string_view needle, bool foldCase)
    : m_needle(needle)
    , m_fold(foldCase)
#if defined(TAVO_LITERAL_AVX2)
    , m_avx2(cpuHasAvx2())
#endif
{
    if (m_fold)
        for (char& c : m_needle)
            c = char(lowerByte(static_cast<unsigned char>(c)));
    if (m_needle.size() <= 16) {
        for (std::size_t i = 0; i < m_needle.size(); ++i) {
            const auto c = static_cast<unsigned char>(m_needle[i]);
            m_or16[i] = m_fold && isLowerLetter(c) ? 0x20 : 0;
            m_want16[i] = c;
        }
        m_wideMask = unsigned((std::uint64_t(1) << m_needle.size()) - 1);
    }
}

bool LiteralFinder::equalsAt(const char* at, const char* end) const
{
#if defined(__SSE2__)
    // A candidate needle often fails past its first and last byte ("INT
    // 21/AX=" for "INT 2F/AX="): compared byte by byte, that is a loop each.
    if (m_wideMask != 0 && end - at >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i folded = _mm_or_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_or16)));
        const auto same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_want16)))));
        return (same & m_wideMask) == m_wideMask;
    }
#endif
    if (!m_fold)
        return std::memcmp(at, m_needle.data(), m_needle.size()) == 0;
    for (std::size_t i = 0; i < m_needle.size(); ++i)
        if (lowerByte(static_cast<unsigned char>(at[i])) != static_cast<unsigned char>(m_needle[i]))
            return false;
    return true;
}

#if defined(TAVO_LITERAL_AVX2)
// Candidates 64 bytes at a time; returns a hit, or npos with `i` where the
// narrower loops go on.
std::size_t LiteralFinder::findAvx2(const char* base, std::size_t& i, std::size_t lastStart) const
{
    const auto first = static_cast<unsigned char>(m_needle.front());
    const auto last = static_cast<unsigned char>(m_needle.back());
    // As in the SSE2 loop: a lower-case letter is compared with bit 5 set.
    const char firstOr = char(m_fold && isLowerLetter(first) ? 0x20 : 0);
    const char lastOr = char(m_fold && isLowerLetter(last) ? 0x20 : 0);
    std::size_t pos = i;
    while (std::uint64_t mask = nextCandidatesAvx2(base, pos, lastStart + 1, m_needle.size() - 1, char(first), firstOr, char(last), lastOr)) {
        do {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(mask));
            if (equalsAt(base + pos + bit, base + lastStart + m_needle.size()))
                return pos + bit;
            mask &= mask - 1;
        } while (mask != 0);
        pos += 64;
    }
    i = pos;
    return npos;
}
#endif

std::size_t LiteralFinder::find(std::string_view text, std::size_t from) const
{
    const std::size_t n = m_needle.size();
    if (n == 0 || from > text.size() || text.size() - from < n)
        return npos;
    const char* const base = text.data();
    // The last start at which the needle still fits.
    const std::size_t lastStart = text.size() - n;
    std::size_t i = from;
#if defined(TAVO_LITERAL_AVX2)
    if (m_avx2)
        if (const std::size_t at = findAvx2(base, i, lastStart); at != npos)
            return at;
#endif
#if defined(__SSE2__)
    {
        const auto first = static_cast<unsigned char>(m_needle.front());
        const auto last = static_cast<unsigned char>(m_needle.back());
        // A lower-case letter is compared with bit 5 set on the text's byte:
        // only its two cases give it. Every other byte is compared as it is.
        const __m128i firstOr = _mm_set1_epi8(char(m_fold && isLowerLetter(first) ? 0x20 : 0));
        const __m128i lastOr = _mm_set1_epi8(char(m_fold && isLowerLetter(last) ? 0x20 : 0));
        const __m128i firstWant = _mm_set1_epi8(char(first));
        const __m128i lastWant = _mm_set1_epi8(char(last));
        while (i + 16 <= lastStart + 1) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + n - 1));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), firstWant),
                _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), lastWant));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            while (mask != 0) {
                const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
                if (equalsAt(base + i + bit, base + text.size()))
                    return i + bit;
                mask &= mask - 1;
            }
            i += 16;
        }
    }
#endif
    for (; i <= lastStart; ++i)
        if (equalsAt(base + i, base + text.size()))
            return i;
    return npos;
}

} // namespace tavo
