#include "links/table_anchors.h"

#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "text/ascii_case.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <string_view>

namespace tavo {

namespace {

constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
constexpr std::string_view kHead = "(Table ";
constexpr std::size_t kMaxName = 8;

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The first "(Table " in [from, end), or null. Sixteen places at a time are
// tried for its first two bytes; most text has neither.
const char* findHead(const char* from, const char* end)
{
    const char* p = from;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('(');
    const __m128i t = _mm_set1_epi8('T');
    while (end - p >= 17) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        unsigned both = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(first, open), _mm_cmpeq_epi8(second, t))));
        while (both) {
            const char* const at = p + __builtin_ctz(both);
            if (std::size_t(end - at) >= kHead.size() && std::memcmp(at, kHead.data(), kHead.size()) == 0)
                return at;
            both &= both - 1;
        }
        p += 16;
    }
#endif
    for (; std::size_t(end - p) >= kHead.size(); ++p) {
        if (*p == '(' && std::memcmp(p, kHead.data(), kHead.size()) == 0)
            return p;
    }
    return nullptr;
}

// The anchors in bytes [0, limit) of `block`, which starts a line at
// offset `start` of the text.
void addAnchorsIn(const char* block, std::size_t limit, std::int64_t start,
    std::unordered_map<std::string, std::int64_t>& anchors)
{
    const char* const end = block + limit;
    const char* from = block;
    while (end - from >= std::ptrdiff_t(kHead.size())) {
        const char* const head = findHead(from, end);
        if (!head)
            return;
        const char* const name = head + kHead.size();
        from = name;
        const char* close = name;
        while (close < end && close - name <= std::ptrdiff_t(kMaxName) && *close != ')' && !isLineBreak(*close))
            ++close;
        if (close == end || *close != ')' || close - name > std::ptrdiff_t(kMaxName))
            continue;
        const char* lineStart = head;
        while (lineStart > block && !isLineBreak(lineStart[-1]))
            --lineStart;
        std::string upper(name, std::size_t(close - name));
        for (char& c : upper)
            c = upperAsciiChar(c);
        anchors.emplace(std::move(upper), start + (lineStart - block));
    }
}

} // namespace

void addTableAnchors(const RandomAccessFile& list, std::unordered_map<std::string, std::int64_t>& anchors)
{
    std::size_t capacity = kBlockBytes;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t held = 0;    // a line carried over from the block before, at the buffer's start
    std::int64_t start = 0;  // the text offset of the buffer's first byte
    std::int64_t readTo = 0; // the text offset of the next byte to read
    try {
        for (bool last = false; !last;) {
            if (held == capacity) {
                // A line longer than the buffer: it grows to hold the line whole.
                auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
                std::memcpy(larger.get(), buffer.get(), held);
                buffer = std::move(larger);
                capacity *= 2;
            }
            const std::size_t got = list.readInto(readTo, buffer.get() + held, capacity - held);
            readTo += std::int64_t(got);
            last = got == 0;
            std::size_t n = held + got;
            if (const void* stop = std::memchr(buffer.get() + held, '\x1a', got)) {
                n = std::size_t(static_cast<const char*>(stop) - buffer.get()); // the text ends there
                last = true;
            }
            // Up to the last line start: the rest is carried over.
            std::size_t limit = n;
            while (!last && limit > 0 && !isLineBreak(buffer[limit - 1]))
                --limit;
            addAnchorsIn(buffer.get(), limit, start, anchors);
            std::memmove(buffer.get(), buffer.get() + limit, n - limit);
            held = n - limit;
            start += std::int64_t(limit);
        }
    } catch (const IoError&) {
        // What was read before the failure still leads somewhere.
    }
}

} // namespace tavo
