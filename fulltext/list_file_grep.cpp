#include "fulltext/list_file_grep.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/list_kind.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
#include "catalogue/text_arena.h"
#include "fulltext/list_file_blocks.h"
#include "fulltext/list_folder_search.h"
#include "platform/random_access_file.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavo {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define TAVO_GREP_AVX2 1
#include <immintrin.h>

bool cpuHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The line breaks in [p, to) 32 bytes a step, while the byte after a step
// can be read; `p` is moved to where the narrower loops go on.
__attribute__((target("avx2,popcnt"))) std::uint32_t countBreaksAvx2(const char*& p, const char* to)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    std::uint32_t n = 0;
    for (; to - p >= 33; p += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i nextLf = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1)), lf);
        const __m256i isBreak = _mm256_or_si256(_mm256_cmpeq_epi8(v, lf), _mm256_andnot_si256(nextLf, _mm256_cmpeq_epi8(v, cr)));
        n += std::uint32_t(__builtin_popcount(unsigned(_mm256_movemask_epi8(isBreak))));
    }
    return n;
}
#endif

// The last separator line that starts in [from, to], `from` being a line
// start: the one that opens the topic holding `to`. Looked for backwards
// from `to`, so that only the bytes of that topic are seen, not those of
// every topic without a hit; sixteen at a time, by a line break followed by
// a dash and another seven bytes on.
bool lastSeparatorIn(const char* block, std::size_t from, std::size_t to, std::size_t end, Separator& out)
{
    auto breakThenSeparator = [&](std::size_t q) {
        return (block[q] == '\r' || block[q] == '\n') && separatorAt(block, q + 1, end, out);
    };
    // q runs down over the line breaks that may end the line before a candidate.
    std::size_t q = to;
    // The vector loads reach 24 bytes past a chunk's start.
    const std::size_t vectorTop = end > 8 ? end - 8 : 0;
    while (q > from && q > vectorTop)
        if (breakThenSeparator(--q))
            return true;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i dash = _mm_set1_epi8('-');
    while (q >= from + 16) {
        const std::size_t c = q - 16;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + c));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + c + 1));
        const __m128i eighth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + c + 8));
        const __m128i hits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
            _mm_and_si128(_mm_cmpeq_epi8(after, dash), _mm_cmpeq_epi8(eighth, dash)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask != 0) {
            const int bit = 31 - __builtin_clz(mask);
            if (separatorAt(block, c + std::size_t(bit) + 1, end, out))
                return true;
            mask &= ~(1u << bit);
        }
        q = c;
    }
#endif
    while (q > from)
        if (breakThenSeparator(--q))
            return true;
    return separatorAt(block, from, end, out);
}

// The line breaks in [p, to), `to` being a line start: a CR LF counts once.
std::uint32_t countBreaks(const char* p, const char* to)
{
    std::uint32_t n = 0;
#if defined(TAVO_GREP_AVX2)
    if (cpuHasAvx2())
        n += countBreaksAvx2(p, to);
#endif
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // A CR LF's LF may be the next chunk's first byte: one byte more is read.
    // Each byte of `counts` counts the breaks at its place in up to 255 chunks.
    while (to - p >= 17) {
        __m128i counts = _mm_setzero_si128();
        for (int chunk = 0; chunk < 255 && to - p >= 17; ++chunk, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i nextLf = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), lf);
            // An LF, or a CR whose next byte is no LF.
            const __m128i isBreak = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_andnot_si128(nextLf, _mm_cmpeq_epi8(v, cr)));
            counts = _mm_sub_epi8(counts, isBreak);
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        n += std::uint32_t(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p < to; ++p)
        if (*p == '\n' || (*p == '\r' && !(p + 1 < to && p[1] == '\n')))
            ++n;
    return n;
}

// One step of the walk over the lines: for each byte at i, whether it ends
// a line (an LF, or a CR no LF follows), and whether it is a line break
// followed by a dash and another seven bytes on, where a separator line may
// start at i + 1. Reads `Width` + 8 bytes.
struct ChunkMasks {
    std::uint32_t breaks;
    std::uint32_t separators;
};

#if defined(TAVO_GREP_AVX2)
__attribute__((target("avx2"))) inline ChunkMasks chunkMasksAvx2(const char* p)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i dash = _mm256_set1_epi8('-');
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i eighth = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8));
    const __m256i isLf = _mm256_cmpeq_epi8(v, lf);
    const __m256i isCr = _mm256_cmpeq_epi8(v, cr);
    const __m256i isBreak = _mm256_or_si256(isLf, _mm256_andnot_si256(_mm256_cmpeq_epi8(after, lf), isCr));
    const __m256i sep = _mm256_and_si256(_mm256_or_si256(isLf, isCr),
        _mm256_and_si256(_mm256_cmpeq_epi8(after, dash), _mm256_cmpeq_epi8(eighth, dash)));
    return { std::uint32_t(_mm256_movemask_epi8(isBreak)), std::uint32_t(_mm256_movemask_epi8(sep)) };
}
#endif

#if defined(__SSE2__)
inline ChunkMasks chunkMasksSse2(const char* p)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i eighth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i isLf = _mm_cmpeq_epi8(v, lf);
    const __m128i isCr = _mm_cmpeq_epi8(v, cr);
    const __m128i isBreak = _mm_or_si128(isLf, _mm_andnot_si128(_mm_cmpeq_epi8(after, lf), isCr));
    const __m128i sep = _mm_and_si128(_mm_or_si128(isLf, isCr),
        _mm_and_si128(_mm_cmpeq_epi8(after, dash), _mm_cmpeq_epi8(eighth, dash)));
    return { std::uint32_t(_mm_movemask_epi8(isBreak)), std::uint32_t(_mm_movemask_epi8(sep)) };
}
#endif

// From `from` to `to`, both line starts of a block of `end` bytes that ends
// at a line end: the last separator line that starts in [from, to], if any
// (`found`, `out`), and the line breaks in [from, to), counted from after
// that separator line where there is one (a CR LF counts once). When `to`
// lies in that separator line, the count is 0. One pass over the bytes,
// for both: the topic and the line number of a hit come from it.
template <std::size_t Width, ChunkMasks (*Masks)(const char*)>
__attribute__((always_inline)) inline std::uint32_t walkLines(const char* block, std::size_t from, std::size_t to,
    std::size_t end, Separator& out, bool& found)
{
    found = false;
    std::uint32_t n = 0;
    std::size_t p = from;
    for (;;) {
        // `p` is a line start: separator lines in a row are entered one by one.
        while (separatorAt(block, p, end, out)) {
            found = true;
            n = 0;
            p = out.next;
            if (p > to)
                return 0;
        }
        std::size_t separator = 0; // where one starts, 0 for none yet
        while (p < to && separator == 0) {
            if (Masks != nullptr && p + Width + 8 <= end) {
                const ChunkMasks m = Masks(block + p);
                // Only the bytes before `to`: a break there ends a line before it.
                const std::size_t span = std::min<std::size_t>(Width, to - p);
                const std::uint32_t keep = span >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << span) - 1;
                for (std::uint32_t seps = m.separators & keep; seps != 0 && separator == 0; seps &= seps - 1) {
                    const std::size_t at = p + std::size_t(__builtin_ctz(seps)) + 1;
                    if (separatorAt(block, at, end, out))
                        separator = at;
                }
                if (separator == 0) {
                    n += std::uint32_t(__builtin_popcount(m.breaks & keep));
                    p += span;
                }
            } else {
                const char c = block[p];
                if (c == '\n' || c == '\r') {
                    if (c == '\n' || !(p + 1 < end && block[p + 1] == '\n'))
                        ++n;
                    if (separatorAt(block, p + 1, end, out))
                        separator = p + 1;
                }
                ++p;
            }
        }
        if (separator == 0)
            return n;
        p = separator;
    }
}

#if defined(TAVO_GREP_AVX2)
// Compiled for the CPU that has AVX2, and so POPCNT: the count of a mask is one instruction.
__attribute__((target("avx2,popcnt"))) std::uint32_t walkLinesAvx2(const char* block, std::size_t from, std::size_t to,
    std::size_t end, Separator& out, bool& found)
{
    return walkLines<32, chunkMasksAvx2>(block, from, to, end, out, found);
}
#endif

std::uint32_t walkLines(const char* block, std::size_t from, std::size_t to, std::size_t end, Separator& out, bool& found)
{
#if defined(TAVO_GREP_AVX2)
    if (cpuHasAvx2())
        return walkLinesAvx2(block, from, to, end, out, found);
#endif
#if defined(__SSE2__)
    return walkLines<16, chunkMasksSse2>(block, from, to, end, out, found);
#else
    return walkLines<0, nullptr>(block, from, to, end, out, found);
#endif
}

// The gap between hits up to which one walk forward over it beats a look
// back for the separator and a count after it: about a topic's length.
constexpr std::size_t kShortGap = 1024;

// Whether a separator line starts at or after `from`, a line start, before
// the text ends: read ahead in blocks of its own, so that the hits before
// the first separator wait no longer than one block. -1 when it cannot be
// read, -2 when it ends before `size`.
int separatorAhead(const RandomAccessFile& fd, std::int64_t from, std::int64_t size, std::string& error)
{
    ListBlocks blocks(fd, size);
    while (from < size) {
        BlockCut cut;
        const BlockRead read = blocks.read(from, cut, error);
        if (read == BlockRead::Unreadable)
            return -1;
        if (read == BlockRead::Shrank)
            return -2;
        if (read == BlockRead::Grown)
            continue;
        const char* const block = blocks.data();
        const std::size_t usable = cut.usable;
        const bool textEnds = cut.textEnds;
        // Only a run of eight dashes at a line start can begin one.
        const std::string_view text(block, usable);
        Separator sep;
        for (std::size_t at = text.find("--------"); at != std::string_view::npos;) {
            const bool lineStart = at == 0 || block[at - 1] == '\r' || block[at - 1] == '\n';
            if (lineStart && separatorAt(block, at, usable, sep))
                return blocks.changed() ? -2 : 1;
            const char* const next = findLineBreak<false>(block + at, block + usable);
            if (next == block + usable)
                break;
            at = text.find("--------", std::size_t(next - block) + 1);
        }
        if (blocks.changed())
            return -2;
        if (textEnds)
            break;
        from += std::int64_t(usable);
    }
    return 0;
}

// A hit before the first separator line waits until it is known whether
// there is one: it then belongs to "[List Info]", else to the whole file.
struct EarlyHit {
    std::uint32_t line;
    std::string text;
    std::uint32_t column;
    std::uint32_t length;
};

// A glossary or an errata list has no separator lines to find its topics
// by: its table is made as the viewer makes it, in memory, and searched.
FulltextOutcome grepEntryList(const ListFiles& files, const FulltextPattern& pattern, GrepSink& sink)
{
    std::string note;
    const SharedSearchedList list = openListForSearch(files, note);
    if (!list)
        return { FulltextEnd::Unreadable, note };
    struct AsGrepHits : FulltextSink {
        AsGrepHits(const TopicStore& store, GrepSink& into)
            : topics(store)
            , out(into)
        {
        }
        bool hit(const FulltextHit& h, std::string_view line) override
        {
            GrepHit hit;
            hit.identifier = topics.identifier(h.topicIndex);
            hit.line = h.line;
            hit.text = line;
            hit.column = h.column;
            hit.length = h.length;
            hit.topicOffset = topics.offset(h.topicIndex);
            return out.hit(hit);
        }
        const TopicStore& topics;
        GrepSink& out;
    } hits(*list->topics, sink);
    return searchListTopics(files, *list->topics, list->size, pattern, hits);
}

} // namespace

FulltextOutcome grepListFile(const std::string& path, const FulltextPattern& pattern, GrepSink& sink)
{
    return grepListFile(listFilesOf(path), pattern, sink);
}

FulltextOutcome grepListFile(const ListFiles& files, const FulltextPattern& pattern, GrepSink& sink)
{
    const std::string& path = files.path();
    RandomAccessFile fd;
    std::int64_t size = 0;
    if (std::optional<FulltextOutcome> refused = openListFile(files, fd, size))
        return *refused;
    // A list without separators is one topic, named as the catalogue names it.
    const std::string listName = listFilesName(files);
    if (!pattern.usable())
        return {};
    if (recogniseListFiles(files.paths) != ListKind::Separated)
        return grepEntryList(files, pattern, sink);

    TextArena arena;
    int arenaUses = 0;
    std::string identifier; // of the topic the next bytes belong to
    // Its separator line while that is in the block: the identifier is made
    // only for a topic that has a hit, or goes on in the next block.
    std::string_view pendingSeparator;
    bool sawSeparator = false;
    std::vector<EarlyHit> early;
    // The topic of the hits before the first separator, once a look ahead knows it.
    std::string earlyName;
    std::uint32_t lineNo = 1;     // of the line the block's `known` starts
    std::int64_t topicKey = 0;    // counts the separators entered
    std::int64_t topicOffset = 0; // of the topic `identifier` names
    bool stopped = false;

    auto flushEarly = [&](std::string_view name) {
        for (const EarlyHit& e : early)
            if (!stopped && !sink.hit({ name, e.line, e.text, e.column, e.length }))
                stopped = true;
        early.clear();
    };
    ListBlocks blocks(fd, size, pattern.readsLoneCrs());
    std::int64_t blockStart = 0;
    bool textEnded = false;
    while (blockStart < size && !textEnded && !stopped) {
        // A byte 26 ends the text, as it ends a scan.
        BlockCut cut;
        std::string error;
        const BlockRead read = blocks.read(blockStart, cut, error);
        if (read == BlockRead::Unreadable)
            return { FulltextEnd::Unreadable, error };
        if (read == BlockRead::Shrank)
            return { FulltextEnd::Changed, listChangedNote(path) };
        if (read == BlockRead::Grown)
            continue;
        const char* const block = blocks.data();
        const std::size_t usable = cut.usable;
        textEnded = cut.textEnds;
        const char* const limit = block + usable;
        const std::string_view text(block, usable);

        // The hits are found first; only then is each placed, by a look
        // back from it for its topic's separator line and a count of the
        // lines between. `known` is a line start in the block up to which
        // the topic and `lineNo` are known.
        std::size_t known = 0;
        Separator sep;
        auto enter = [&](const Separator& s) {
            if (!sawSeparator) {
                sawSeparator = true;
                flushEarly(kListInfoIdentifier);
            }
            pendingSeparator = s.line;
            lineNo = 1;
            ++topicKey;
            topicOffset = blockStart + std::int64_t(s.next);
        };
        // Brings `known`, and the topic and line number with it, to the line start `to`.
        // Hits close together: one pass over their gap gives both the
        // separator line and the line breaks. A long gap is looked at from
        // its end for the separator, so that only the bytes after it are
        // counted: a text found rarely reads little more than the list.
        auto advance = [&](std::size_t to) {
            std::size_t countFrom = known;
            std::uint32_t breaks = 0;
            bool found = false;
            if (to - known <= kShortGap) {
                breaks = walkLines(block, known, to, usable, sep, found);
            } else if ((found = lastSeparatorIn(block, known, to, usable, sep))) {
                countFrom = sep.next;
            }
            if (found) {
                enter(sep);
                if (sep.next > to) {
                    known = sep.next;
                    return false; // `to` is in the separator line
                }
            }
            if (to - known > kShortGap && countFrom <= to)
                breaks = countBreaks(block + countFrom, block + to);
            lineNo += breaks;
            known = to;
            return true;
        };

        auto currentIdentifier = [&]() -> const std::string& {
            if (!pendingSeparator.empty()) {
                // Cleared now and then, not for each one: a block freed and
                // taken again for each topic with a hit costs a system call.
                if (++arenaUses == 2048) {
                    arena.clear();
                    arenaUses = 0;
                }
                identifier.assign(separatorIdentifier(pendingSeparator, arena));
                pendingSeparator = {};
            }
            return identifier;
        };

        std::size_t from = 0;
        FulltextMatch match;
        std::uint32_t lastLine = 0;
        std::int64_t lastLineTopic = -1;
        std::string crAsLf;
        const std::string_view matched = pattern.forMatching(text, crAsLf, cut.loneCrFrom);
        while (!stopped && from < text.size() && pattern.find(matched, from, match) && match.begin < text.size()) {
            const std::size_t lineBegin = lineStartOf(block, known, match.begin);
            if (!advance(lineBegin)) {
                from = known;
                continue;
            }
            const char* lineEnd = findLineBreak<false>(block + lineBegin, limit);
            const std::size_t nextLine = std::size_t(lineEnd - block) + breakLength(lineEnd, limit);
            const bool empty = match.end == match.begin;
            if (!empty || lineNo != lastLine || topicKey != lastLineTopic) {
                // A hit in the zeros of a list cut short under its mapping is none.
                if (blocks.changed())
                    return { FulltextEnd::Changed, listChangedNote(path) };
                const auto lineLength = std::uint32_t(lineEnd - (block + lineBegin));
                const auto column = std::uint32_t(std::min<std::size_t>(match.begin - lineBegin, lineLength));
                const auto length = std::uint32_t(std::min<std::size_t>(match.end - match.begin, lineLength - column));
                const std::string_view line(block + lineBegin, lineLength);
                if (sawSeparator) {
                    if (!sink.hit({ currentIdentifier(), lineNo, line, column, length, topicOffset }))
                        stopped = true;
                } else if (!earlyName.empty()) {
                    if (!sink.hit({ earlyName, lineNo, line, column, length }))
                        stopped = true;
                } else {
                    early.push_back({ lineNo, std::string(line), column, length });
                }
                lastLine = lineNo;
                lastLineTopic = topicKey;
            }
            from = empty ? nextLine : match.end;
        }
        if (stopped)
            break;
        if (blocks.changed())
            return { FulltextEnd::Changed, listChangedNote(path) };
        // The topic that goes on in the next block, and its lines so far.
        if (known < usable)
            advance(usable);
        currentIdentifier();
        blockStart += std::int64_t(usable);
        if (!sawSeparator && !early.empty() && earlyName.empty() && !textEnded && blockStart < size) {
            std::string aheadError;
            const int ahead = separatorAhead(fd, blockStart, size, aheadError);
            if (ahead == -1)
                return { FulltextEnd::Unreadable, aheadError };
            if (ahead == -2)
                return { FulltextEnd::Changed, listChangedNote(path) };
            earlyName = ahead ? std::string(kListInfoIdentifier) : upperAscii(listName);
            flushEarly(earlyName);
        }
    }
    if (stopped)
        return { FulltextEnd::Stopped, {} };
    if (!sawSeparator)
        flushEarly(earlyName.empty() ? upperAscii(listName) : earlyName);
    return {};
}

} // namespace tavo
