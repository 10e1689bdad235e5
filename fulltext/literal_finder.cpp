#include "fulltext/literal_finder.h"


#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

namespace {

bool isLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

unsigned char lowerByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

} // namespace

LiteralFinder::LiteralFinder(std::string_view needle, bool foldCase)
    : m_needle(needle)
    , m_fold(foldCase)
{
    if (m_fold)
        for (char& c : m_needle)
            c = char(lowerByte(static_cast<unsigned char>(c)));
}

bool LiteralFinder::equalsAt(const char* at) const
{
    if (!m_fold)
        return std::memcmp(at, m_needle.data(), m_needle.size()) == 0;
    for (std::size_t i = 0; i < m_needle.size(); ++i)
        if (lowerByte(static_cast<unsigned char>(at[i])) != static_cast<unsigned char>(m_needle[i]))
            return false;
    return true;
}

std::size_t LiteralFinder::find(std::string_view text, std::size_t from) const
{
    const std::size_t n = m_needle.size();
    if (n == 0 || from > text.size() || text.size() - from < n)
        return npos;
    const char* const base = text.data();
    // The last start at which the needle still fits.
    const std::size_t lastStart = text.size() - n;
    std::size_t i = from;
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
                if (equalsAt(base + i + bit))
                    return i + bit;
                mask &= mask - 1;
            }
            i += 16;
        }
    }
#endif
    for (; i <= lastStart; ++i)
        if (equalsAt(base + i))
            return i;
    return npos;
}

} // namespace tavo
