#include "fulltext/list_file_grep.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "catalogue/text_arena.h"
#include "platform/file_descriptor.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"
#include "text/ascii_case.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace tavo {

namespace {

constexpr std::size_t kBlockSize = 256 << 10;

// The bytes of a line break at `p` (CR LF, CR or LF), 0 at `end`.
std::size_t breakLength(const char* p, const char* end)
{
    if (p >= end)
        return 0;
    return (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
}

struct Separator {
    std::size_t start; // of the line, in the block
    std::size_t next;  // after its line break: where its topic begins
    std::string_view line;
};

// The separator lines of a block that starts at a line start: lines that
// begin with eight dashes, picked sixteen line breaks at a time.
void findSeparators(const char* block, std::size_t size, std::vector<Separator>& out)
{
    out.clear();
    const char* const end = block + size;
    auto consider = [&](const char* lineStart) {
        if (end - lineStart < 36 || std::memcmp(lineStart, "--------", 8) != 0)
            return;
        const char* lineEnd = findLineBreak<false>(lineStart, end);
        const std::string_view line(lineStart, std::size_t(lineEnd - lineStart));
        if (!isSeparatorLine(line))
            return;
        out.push_back({ std::size_t(lineStart - block), std::size_t(lineEnd - block) + breakLength(lineEnd, end), line });
    };
    consider(block);
    const char* p = block;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i dash = _mm_set1_epi8('-');
    while (end - p >= 16 + 9) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i eighth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m128i hits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
            _mm_and_si128(_mm_cmpeq_epi8(after, dash), _mm_cmpeq_epi8(eighth, dash)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask != 0) {
            consider(p + __builtin_ctz(mask) + 1);
            mask &= mask - 1;
        }
        p += 16;
    }
#endif
    for (; p + 1 < end; ++p)
        if (*p == '\r' || *p == '\n')
            consider(p + 1);
}

class BlockBuffer {
public:
    explicit BlockBuffer(std::size_t size) { resize(size); }
    char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    void resize(std::size_t size)
    {
        m_bytes.reset(new char[std::max<std::size_t>(size, 1)]);
        m_size = size;
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
};

// A hit before the first separator line waits until it is known whether
// there is one: it then belongs to "[List Info]", else to the whole file.
struct EarlyHit {
    std::uint32_t line;
    std::string text;
    std::uint32_t column;
    std::uint32_t length;
};

} // namespace

FulltextOutcome grepListFile(const std::string& path, const FulltextPattern& pattern, GrepSink& sink)
{
    FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        return { FulltextEnd::Unreadable, ioErrorText("Cannot open", path, errno) };
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return { FulltextEnd::Unreadable, "\"" + path + "\" is not a list file." };
    const std::int64_t size = fd.size();
    if (size < 0)
        return { FulltextEnd::Unreadable, ioErrorText("Cannot read", path, errno) };
    if (size > ListCatalogue::kMaxListSize)
        return { FulltextEnd::Unreadable, ioErrorText("Too large for its index (2 GiB or more):", path) };
    if (!pattern.usable())
        return {};

    TextArena arena;
    std::vector<Separator> separators;
    std::string identifier; // of the topic the next bytes belong to
    // Its separator line while that is in the block: the identifier is made
    // only for a topic that has a hit, or goes on in the next block.
    std::string_view pendingSeparator;
    bool sawSeparator = false;
    std::vector<EarlyHit> early;
    std::uint32_t lineNo = 1;   // of the line that starts at `countedTo`
    std::int64_t countedTo = 0; // a line start in the current topic
    bool stopped = false;

    auto flushEarly = [&](std::string_view name) {
        for (const EarlyHit& e : early)
            if (!stopped && !sink.hit({ name, e.line, e.text, e.column, e.length }))
                stopped = true;
        early.clear();
    };
    // Counts the line breaks in [from, to) of the block.
    auto countLines = [](const char* from, const char* to, const char* limit, std::uint32_t& n) {
        while (from < to) {
            const char* q = findLineBreak<false>(from, to);
            if (q == to)
                break;
            const std::size_t len = breakLength(q, limit);
            if (len == 2 && q + 1 == to)
                break; // `to` on the LF of a CR LF
            from = q + len;
            ++n;
        }
        return from;
    };

    BlockBuffer buffer(std::size_t(std::min<std::int64_t>(size, kBlockSize)));
    std::int64_t blockStart = 0;
    bool textEnded = false;
    while (blockStart < size && !textEnded && !stopped) {
        const std::int64_t want = std::min<std::int64_t>(std::int64_t(buffer.size()), size - blockStart);
        const ssize_t got = fd.readAt(buffer.data(), std::size_t(want), blockStart);
        if (got < 0)
            return { FulltextEnd::Unreadable, ioErrorText("Cannot read", path, errno) };
        if (got < want)
            return { FulltextEnd::Changed, "\"" + path + "\" changed on disk; the search stopped." };
        char* const block = buffer.data();
        std::size_t usable = std::size_t(got);
        // A byte 26 ends the text, as it ends a scan.
        if (const void* sub = std::memchr(block, '\x1a', usable)) {
            usable = std::size_t(static_cast<const char*>(sub) - block);
            textEnded = true;
        } else if (blockStart + got < size) {
            // Up to the last LF, or the last CR not at the very end (its LF may follow).
            std::size_t cut = usable;
            while (cut > 0 && block[cut - 1] != '\n' && !(block[cut - 1] == '\r' && cut < usable))
                --cut;
            if (cut == 0) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            usable = cut;
        }
        const char* const limit = block + usable;
        findSeparators(block, usable, separators);

        const std::string_view text(block, usable);
        std::size_t sepIndex = 0; // the first separator not yet entered
        // Enters the separators that start at or before `at`; true when `at` lies in one.
        auto enterSeparatorsUpTo = [&](std::size_t at) {
            while (sepIndex < separators.size() && separators[sepIndex].start <= at) {
                const Separator& s = separators[sepIndex];
                if (!sawSeparator) {
                    sawSeparator = true;
                    flushEarly(kListInfoIdentifier);
                }
                pendingSeparator = s.line;
                lineNo = 1;
                countedTo = blockStart + std::int64_t(s.next);
                ++sepIndex;
                if (at < s.next)
                    return true;
            }
            return false;
        };

        auto currentIdentifier = [&]() -> const std::string& {
            if (!pendingSeparator.empty()) {
                arena.clear();
                identifier.assign(separatorIdentifier(pendingSeparator, arena));
                pendingSeparator = {};
            }
            return identifier;
        };

        std::size_t from = 0;
        FulltextMatch match;
        std::uint32_t lastLine = 0;
        std::int64_t lastLineTopicStart = -1;
        while (!stopped && from < text.size() && pattern.find(text, from, match) && match.begin < text.size()) {
            if (enterSeparatorsUpTo(match.begin)) {
                from = separators[sepIndex - 1].next;
                continue;
            }
            // The lines of the topic up to the hit's line.
            const char* countFrom = block + std::max<std::int64_t>(countedTo - blockStart, 0);
            const char* lineBegin = countLines(countFrom, block + match.begin, limit, lineNo);
            countedTo = blockStart + (lineBegin - block);
            const char* lineEnd = findLineBreak<false>(lineBegin, limit);
            const std::size_t nextLine = std::size_t(lineEnd - block) + breakLength(lineEnd, limit);
            const bool empty = match.end == match.begin;
            const std::int64_t topicKey = sepIndex == 0 ? -1 : std::int64_t(sepIndex);
            if (!empty || lineNo != lastLine || topicKey != lastLineTopicStart) {
                const auto lineLength = std::uint32_t(lineEnd - lineBegin);
                const auto column = std::uint32_t(std::min<std::size_t>(match.begin - std::size_t(lineBegin - block), lineLength));
                const auto length = std::uint32_t(std::min<std::size_t>(match.end - match.begin, lineLength - column));
                const std::string_view line(lineBegin, lineLength);
                if (sawSeparator) {
                    if (!sink.hit({ currentIdentifier(), lineNo, line, column, length }))
                        stopped = true;
                } else {
                    early.push_back({ lineNo, std::string(line), column, length });
                }
                lastLine = lineNo;
                lastLineTopicStart = topicKey;
            }
            from = empty ? nextLine : match.end;
        }
        if (stopped)
            break;
        // What is left of the block: its separators, and the lines of the topic that goes on.
        enterSeparatorsUpTo(usable);
        currentIdentifier();
        if (countedTo < blockStart + std::int64_t(usable)) {
            const char* end = countLines(block + std::max<std::int64_t>(countedTo - blockStart, 0), limit, limit, lineNo);
            countedTo = blockStart + (end - block);
        }
        blockStart += std::int64_t(usable);
    }
    if (stopped)
        return { FulltextEnd::Stopped, {} };
    if (!sawSeparator)
        flushEarly(upperAscii(fileNameOf(path)));
    return {};
}

} // namespace tavo
