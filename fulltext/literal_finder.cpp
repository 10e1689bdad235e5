#include "fulltext/literal_finder.h"

#include <algorithm>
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

bool isLowerLetter(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

unsigned char lowerByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// How common each byte is in the lists, 0 the rarest and 255 the most
// common (counted over a generated list of the real one's shape: English
// text, hex numbers, register names, dashed separator lines, CR LF).
// Candidates are picked by the needle's two rarest bytes: for "INT 2F/AX="
// its F and /, where its first and last byte, I and =, stand in every
// "INT xx/AX=" of the list.
constexpr unsigned char kByteRank[256] = {
    // clang-format off
      0,   1,   2,   3,   4,   5,   6,   7,   8, 239, 246,   9,  10, 247,  11,  12,
     13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,
    255, 179,  29, 200,  30,  31,  32,  33, 214, 215, 180, 185, 199, 254, 224, 198,
    232, 222, 221, 213, 212, 210, 208, 207, 209, 205, 211,  34,  35, 234, 184,  36,
     37, 238, 216, 217, 226, 233, 220, 187, 201, 231, 177, 189, 204, 190, 229, 203,
    193, 182, 219, 218, 237, 195, 188, 191, 225, 194, 181,  38,  39,  40,  41,  42,
     43, 248, 230, 241, 236, 253, 235, 202, 249, 243, 178, 206, 242, 227, 245, 244,
    228, 192, 252, 251, 250, 240, 223, 196, 183, 197, 186,  44,  45,  46,  47,  48,
     49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,
     65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
     81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,
     97,  98,  99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128,
    129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
    145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
    161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176,
    // clang-format on
};

unsigned byteRank(unsigned char c, bool fold)
{
    if (fold && c >= 'a' && c <= 'z')
        return kByteRank[c] > kByteRank[c - 32] ? kByteRank[c] : kByteRank[c - 32];
    return kByteRank[c];
}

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

__attribute__((target("avx2"))) inline std::uint64_t candidatesAvx2(const char* at, std::size_t firstOffset,
    std::size_t secondOffset, __m256i firstOr, __m256i firstWant, __m256i secondOr, __m256i secondWant)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + firstOffset));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + secondOffset));
    const __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstOr), firstWant),
        _mm256_cmpeq_epi8(_mm256_or_si256(b, secondOr), secondWant));
    return static_cast<unsigned>(_mm256_movemask_epi8(hit));
}

// Moves `pos` to the first step of 64 bytes from it that holds a
// candidate start, and gives their mask; 0 when none is left before `end`.
// It calls nothing, so that its constants stay in registers.
__attribute__((target("avx2"))) std::uint64_t nextCandidatesAvx2(const char* base, std::size_t& pos, std::size_t end,
    const CandidateBytes& c)
{
    const __m256i firstOr = _mm256_set1_epi8(c.firstOr);
    const __m256i secondOr = _mm256_set1_epi8(c.secondOr);
    const __m256i firstWant = _mm256_set1_epi8(c.first);
    const __m256i secondWant = _mm256_set1_epi8(c.second);
    const std::size_t o1 = c.firstOffset;
    const std::size_t o2 = c.secondOffset;
    std::size_t p = pos;
    for (; p + 64 <= end; p += 64) {
        const std::uint64_t mask = candidatesAvx2(base + p, o1, o2, firstOr, firstWant, secondOr, secondWant)
            | candidatesAvx2(base + p + 32, o1, o2, firstOr, firstWant, secondOr, secondWant) << 32;
        if (mask != 0) {
            pos = p;
            return mask;
        }
    }
    pos = p;
    return 0;
}

// Bit k set where at[k] is a CR not followed by an LF; reads at[0..64].
__attribute__((target("avx2"))) inline std::uint64_t loneCrMaskAvx2(const char* at)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const __m256i aNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i bNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 33));
    const auto low = unsigned(_mm256_movemask_epi8(_mm256_andnot_si256(_mm256_cmpeq_epi8(aNext, lf), _mm256_cmpeq_epi8(a, cr))));
    const auto high = unsigned(_mm256_movemask_epi8(_mm256_andnot_si256(_mm256_cmpeq_epi8(bNext, lf), _mm256_cmpeq_epi8(b, cr))));
    return std::uint64_t(low) | std::uint64_t(high) << 32;
}

// 64 bytes a step, while the byte after them can be read too.
__attribute__((target("avx2"))) std::size_t findLoneCrAvx2(const char* base, std::size_t& i, std::size_t n)
{
    for (; i + 64 < n; i += 64) {
        const std::uint64_t lone = loneCrMaskAvx2(base + i);
        if (lone != 0)
            return i + std::size_t(__builtin_ctzll(lone));
    }
    return std::string_view::npos;
}

// 64 bytes a step, while the byte after them can be read too: the first
// byte 26, or npos with `i` where the narrower loop goes on; `loneCr` gets
// the first lone CR seen, which may lie after that byte 26.
__attribute__((target("avx2"))) std::size_t findTextEndAvx2(const char* base, std::size_t& i, std::size_t n, std::size_t& loneCr)
{
    const __m256i sub = _mm256_set1_epi8('\x1a');
    for (; i + 65 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + 32));
        if (loneCr == std::string_view::npos) {
            const std::uint64_t lone = loneCrMaskAvx2(base + i);
            if (lone != 0)
                loneCr = i + std::size_t(__builtin_ctzll(lone));
        }
        const std::uint64_t ends = std::uint64_t(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, sub))))
            | std::uint64_t(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, sub)))) << 32;
        if (ends != 0)
            return i + std::size_t(__builtin_ctzll(ends));
    }
    return std::string_view::npos;
}
#endif

} // namespace

std::size_t findTextEnd(std::string_view text, std::size_t* loneCr)
{
    const char* const base = text.data();
    const std::size_t n = text.size();
    if (loneCr == nullptr) {
        const void* sub = std::memchr(base, '\x1a', n);
        return sub ? std::size_t(static_cast<const char*>(sub) - base) : n;
    }
    std::size_t lone = std::string_view::npos;
    std::size_t i = 0;
    std::size_t end = n;
#if defined(TAVO_LITERAL_AVX2)
    static const bool avx2 = cpuHasAvx2();
    if (avx2)
        end = findTextEndAvx2(base, i, n, lone);
    if (end == std::string_view::npos)
        end = n;
    else
        i = n; // found: the narrower loop has nothing left to do
#endif
    for (; i < n; ++i) {
        if (base[i] == '\x1a') {
            end = i;
            break;
        }
        if (lone == std::string_view::npos && base[i] == '\r' && (i + 1 == n || base[i + 1] != '\n'))
            lone = i;
    }
    // A CR right before the byte 26 is lone: no LF follows it.
    *loneCr = lone < end ? lone : std::string_view::npos;
    return end;
}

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
    // The two rarest bytes, the first of them if all are alike.
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < m_needle.size(); ++i)
        if (byteRank(static_cast<unsigned char>(m_needle[i]), m_fold)
            < byteRank(static_cast<unsigned char>(m_needle[rarest]), m_fold))
            rarest = i;
    std::size_t other = m_needle.size() > 1 && rarest == 0 ? 1 : 0;
    for (std::size_t i = 0; i < m_needle.size(); ++i)
        if (i != rarest
            && byteRank(static_cast<unsigned char>(m_needle[i]), m_fold)
                < byteRank(static_cast<unsigned char>(m_needle[other]), m_fold))
            other = i;
    if (m_needle.size() == 1)
        other = 0;
    auto pick = [&](std::size_t at, char& want, char& orBits) {
        const auto c = static_cast<unsigned char>(m_needle.empty() ? 0 : m_needle[at]);
        want = char(c);
        orBits = char(m_fold && isLowerLetter(c) ? 0x20 : 0);
    };
    m_candidates.firstOffset = std::min(rarest, other);
    m_candidates.secondOffset = std::max(rarest, other);
    pick(m_candidates.firstOffset, m_candidates.first, m_candidates.firstOr);
    pick(m_candidates.secondOffset, m_candidates.second, m_candidates.secondOr);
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
        const auto same = unsigned(
            _mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_want16)))));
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
    std::size_t pos = i;
    while (std::uint64_t mask = nextCandidatesAvx2(base, pos, lastStart + 1, m_candidates)) {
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
        // A lower-case letter is compared with bit 5 set on the text's byte:
        // only its two cases give it. Every other byte is compared as it is.
        const CandidateBytes& c = m_candidates;
        const __m128i firstOr = _mm_set1_epi8(c.firstOr);
        const __m128i secondOr = _mm_set1_epi8(c.secondOr);
        const __m128i firstWant = _mm_set1_epi8(c.first);
        const __m128i secondWant = _mm_set1_epi8(c.second);
        while (i + 16 <= lastStart + 1) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + c.firstOffset));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + c.secondOffset));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), firstWant),
                _mm_cmpeq_epi8(_mm_or_si128(b, secondOr), secondWant));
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
