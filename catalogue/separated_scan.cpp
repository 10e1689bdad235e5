#include "catalogue/separated_scan.h"

#include "catalogue/busy_scope.h"
#include "catalogue/list_text.h"
#include "catalogue/piece_threads.h"
#include "catalogue/separator_search.h"
#include "catalogue/topic_record.h"
#include "platform/line_breaks.h"
#include "platform/random_access_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <exception>
#include <vector>

namespace tavo {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// A separator line is at most this long; one byte more tells a longer line.
constexpr std::int64_t kSeparatorReach = 76;

// The bytes of the list from some offset on, in one buffer that each read
// refills: what is still needed moves to the front, and the buffer grows
// only for a line longer than it. Positions are the list's own offsets.
class ScanWindow {
public:
    ScanWindow(const RandomAccessFile& file, std::size_t blockSize, std::int64_t from = 0)
        : m_file(file)
        , m_block(std::max<std::size_t>(blockSize, 1))
    {
        reserve(m_block + kSeparatorReach);
        restart(from);
    }

    // Drops what is held and reads on from `from`.
    void restart(std::int64_t from)
    {
        m_base = from;
        m_size = 0;
        m_eof = false;
        // The text's first byte starts a line, as if a line end came before it.
        m_data[-1] = '\n';
        if (from > 0 && m_file.readInto(from - 1, m_data - 1, 1) == 0)
            m_data[-1] = '\n';
        std::memset(m_data, 0, kSlack);
    }

    const char* at(std::int64_t offset) const { return m_data + (offset - m_base); }
    char byte(std::int64_t offset) const { return *at(offset); }
    std::int64_t end() const { return m_base + std::int64_t(m_size); }
    bool atEof() const { return m_eof; }

    // Reads on; bytes before `keepFrom` may go. False at the end of the file.
    bool more(std::int64_t keepFrom)
    {
        if (m_eof)
            return false;
        // The byte before the kept ones stays too: it tells whether they start a line.
        const auto drop = std::size_t(std::clamp<std::int64_t>(keepFrom - 1 - m_base, 0, std::int64_t(m_size)));
        if (drop > 0) {
            std::memmove(m_data - 1, m_data - 1 + drop, m_size - drop + 1);
            m_base += std::int64_t(drop);
            m_size -= drop;
        }
        if (m_capacity - m_size < m_block)
            reserve(std::max(m_size + m_block, 2 * m_capacity)); // a long line costs its length, not its square
        const std::size_t n = m_file.readInto(end(), m_data + m_size, std::min(m_block, m_capacity - m_size));
        if (n == 0) {
            m_eof = true;
            return false;
        }
        m_size += n;
        std::memset(m_data + m_size, 0, kSlack); // searches may read past the end, never stale bytes
        return true;
    }

    // Reads until the bytes reach `want` or the file ends.
    void reach(std::int64_t want, std::int64_t keepFrom)
    {
        while (end() < want && more(keepFrom)) {}
    }

    // The first CR, LF or byte 26 at or after `from`, reading on as needed;
    // end() when the file ends first.
    std::int64_t findBreak(std::int64_t from, std::int64_t keepFrom)
    {
        for (;;) {
            const char* const stop = at(end());
            const char* const found = findLineBreak<true>(at(from), stop);
            if (found != stop)
                return from + (found - at(from));
            from = end();
            if (!more(keepFrom))
                return end();
        }
    }

private:
    // Room before the data for the byte before it, after it for searches.
    static constexpr std::size_t kHead = 16;
    static constexpr std::size_t kSlack = 64;

    void reserve(std::size_t capacity)
    {
        std::unique_ptr<char[]> bigger(new char[kHead + capacity + kSlack]);
        if (m_buffer)
            std::memcpy(bigger.get() + kHead - 1, m_data - 1, m_size + 1);
        m_buffer = std::move(bigger);
        m_data = m_buffer.get() + kHead;
        m_capacity = capacity;
        std::memset(m_data + m_size, 0, kSlack);
    }

    const RandomAccessFile& m_file;
    std::size_t m_block;
    std::unique_ptr<char[]> m_buffer;
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    std::int64_t m_base = 0; // the offset of m_data[0]
    bool m_eof = false;
};

// Percentages of the list read, worked out only when the next one is due:
// a division and a rounding per line would cost more than the rest of the line.
class ScanProgress {
public:
    explicit ScanProgress(std::int64_t size)
        : m_size(double(size))
    {
        advance();
    }
    int at(std::int64_t offset)
    {
        if (offset >= m_next) {
            m_percent = progressPercent(double(offset), m_size);
            advance();
        }
        return m_percent;
    }
    // The least offset at which the percentage may grow.
    std::int64_t due() const { return m_next; }

private:
    void advance()
    {
        // At or before the offset at which the rounded percentage can next grow.
        m_next = m_percent >= 100 || m_size <= 0 ? kNever : std::int64_t((m_percent + 0.5) * m_size / 100.0);
    }
    double m_size;
    int m_percent = 0;
    std::int64_t m_next = 0;
};

// The part of the text a scan covers. A piece other than the first starts
// at the first separator at or after `from` whose line before is no
// separator (the state of the scan is then the same whatever came before,
// and the topic before is the piece before's); every piece but the last
// stops at that separator at or after `until`, which starts the next.
struct ScanRange {
    std::int64_t from = 0;
    std::int64_t until = kNever;
};

// Bytes before a piece's first separator that tell whether the line before
// it is a separator: at most a separator line and its line end.
constexpr std::int64_t kLookBack = kSeparatorReach + 4;

class SeparatedScan {
public:
    SeparatedScan(const RandomAccessFile& file, std::int64_t listSize, SeparatedScanSink& sink, std::size_t blockSize,
        ScanRange range = {}, bool showProgress = true)
        : m_window(file, blockSize, std::max<std::int64_t>(0, range.from - kLookBack))
        , m_progress(listSize)
        , m_sink(sink)
        , m_range(range)
        , m_due(showProgress ? 1 : kNever)
        , m_seeking(range.from > 0)
    {
    }

    // The text's end, kStopped where the piece ends at the next one's
    // first separator, or -1 once the text reaches past maxSize.
    std::int64_t run(std::int64_t maxSize);
    void finish(std::int64_t textEnd, std::string_view wholeListIdentifier);
    // The percentages as a scan of the whole text shows them, for a text
    // that ends at `textEnd`.
    void showPercentages(std::int64_t textEnd);

    static constexpr std::int64_t kStopped = -2;

private:
    // Where the separator line at `p` (a line start) ends, its line end
    // excluded, with the bytes of that line end (0 where the text ends with
    // it); -1 when the line is no separator.
    // Bytes from `keep` on stay in the window.
    std::int64_t separatorEnd(std::int64_t p, int& endBytes, std::int64_t keep);
    // The bytes of the line end whose first byte, a CR or LF, is at `at`.
    int lineEndBytes(std::int64_t at, std::int64_t keep);
    // Whether the line that ends right before the line start `p` is a
    // separator line; the window holds kLookBack bytes before `p`.
    bool followsSeparatorLine(std::int64_t p) const;
    // The separator line is the title only of a topic that the text ends on.
    void titleFromSeparator(std::int64_t p, std::int64_t lineEnd);
    void separator(std::int64_t p, std::int64_t lineEnd, std::int64_t next);
    void startListInfoAtFirstSeparator();
    // Shows the percentage at the first line end at or after m_due, if
    // the text holds one.
    void showDue();
    std::int64_t keepFrom(std::int64_t pos) const
    {
        return std::max<std::int64_t>(0, std::min(pos, m_due) - 1 - (m_seeking ? kLookBack : 0));
    }

    ScanWindow m_window;
    ScanProgress m_progress;
    SeparatedScanSink& m_sink;
    ScanRange m_range;
    // The first line's end always shows, as its percentage may be the only 0.
    std::int64_t m_due = 1;
    // Where the line after the last separator starts.
    std::int64_t m_afterSeparator = -1;
    ScannedTopic m_topic;
    bool m_seeking = false; // for the piece's first separator
    bool m_sawSeparator = false;
    bool m_awaitingTitle = false;
};

int SeparatedScan::lineEndBytes(std::int64_t at, std::int64_t keep)
{
    if (m_window.byte(at) == '\n')
        return 1;
    m_window.reach(at + 2, keep);
    return at + 1 < m_window.end() && m_window.byte(at + 1) == '\n' ? 2 : 1;
}

std::int64_t SeparatedScan::separatorEnd(std::int64_t p, int& endBytes, std::int64_t keep)
{
    m_window.reach(p + kSeparatorReach, keep);
    const std::int64_t limit = std::min(p + kSeparatorReach - 1, m_window.end());
    if (limit - p < 36 || std::memcmp(m_window.at(p), "--------", 8) != 0 || m_window.byte(p + 9) != '-')
        return -1;
    const char* const stop = m_window.at(limit);
    const std::int64_t e = p + (findLineBreak<true>(m_window.at(p), stop) - m_window.at(p));
    if (e < 36 + p)
        return -1;
    if (e == limit) {
        if (limit < m_window.end() || e - p > 74)
            return -1; // longer than a separator
        endBytes = 0;  // the last line, ended by the end of the file
        return e;
    }
    endBytes = m_window.byte(e) == '\x1a' ? 0 : lineEndBytes(e, keep);
    return e;
}

bool SeparatedScan::followsSeparatorLine(std::int64_t p) const
{
    // p starts a line: a CR or LF comes right before it.
    std::int64_t contentEnd = p - 1;
    if (m_window.byte(contentEnd) == '\n' && contentEnd > 0 && m_window.byte(contentEnd - 1) == '\r')
        --contentEnd;
    std::int64_t start = contentEnd;
    const std::int64_t reach = std::max<std::int64_t>(0, contentEnd - kSeparatorReach);
    while (start > reach) {
        const char c = m_window.byte(start - 1);
        if (c == '\r' || c == '\n' || c == '\x1a')
            break;
        --start;
    }
    if (start == reach && start > 0)
        return false; // longer than a separator
    // As separatorEnd() takes it: 36 to 74 bytes, dashes at the start.
    const std::int64_t length = contentEnd - start;
    return length >= 36 && length <= 74 && std::memcmp(m_window.at(start), "--------", 8) == 0 && m_window.byte(start + 9) == '-';
}

void SeparatedScan::titleFromSeparator(std::int64_t p, std::int64_t lineEnd)
{
    // A '!' topic that replaced one awaiting its title still awaits one, but never the separator.
    if (m_awaitingTitle && m_topic.category != '!')
        makeTitle(std::string_view(m_window.at(p), std::size_t(lineEnd - p)), m_topic.title);
}

// What stands before the first separator is the list's own information.
void SeparatedScan::startListInfoAtFirstSeparator()
{
    if (m_sawSeparator)
        return;
    m_sawSeparator = true;
    m_topic.identifier = kListInfoIdentifier;
    m_topic.category = '!';
    m_topic.offset = 0;
    m_topic.title.clear();
}

void SeparatedScan::separator(std::int64_t p, std::int64_t lineEnd, std::int64_t next)
{
    const std::string_view line(m_window.at(p), std::size_t(lineEnd - p));
    startListInfoAtFirstSeparator();
    // A topic still waiting for its title has no text: it is replaced.
    if (!m_awaitingTitle)
        m_sink.topic(m_topic, p - m_topic.offset);
    m_topic.category = line[8];
    separatorIdentifier(line, m_topic.identifier);
    m_topic.offset = next;
    m_topic.title.clear();
    if (m_topic.category != '!')
        m_awaitingTitle = true;
}

void SeparatedScan::showDue()
{
    const std::int64_t from = m_due - 1;
    const std::int64_t e = m_window.findBreak(from, from);
    std::int64_t lineEnd = -1;
    if (e < m_window.end() && m_window.byte(e) != '\x1a')
        lineEnd = e + lineEndBytes(e, from);
    else if (e > from)
        lineEnd = e; // the last line, ended by the end of the text
    if (lineEnd < m_due) {
        m_due = kNever; // the text ends before the due offset
        return;
    }
    m_sink.progress(m_progress.at(lineEnd));
    m_due = std::max(m_progress.due(), lineEnd + 1);
}

void SeparatedScan::showPercentages(std::int64_t textEnd)
{
    m_due = 1;
    while (m_due <= textEnd) {
        m_window.restart(m_due - 1);
        showDue();
    }
}

std::int64_t SeparatedScan::run(std::int64_t maxSize)
{
    std::int64_t pos = m_range.from; // no separator starts before it
    for (;;) {
        if (pos > maxSize)
            return -1;
        if (m_due <= pos) {
            showDue();
            continue;
        }
        // Short of the end of the file, the dashes after a line start are read with it.
        const std::int64_t searchEnd = m_window.atEof() ? m_window.end() : m_window.end() - 9;
        if (pos >= searchEnd) {
            if (m_window.atEof())
                return m_window.end();
            m_window.more(keepFrom(pos));
            continue;
        }
        const std::int64_t to = std::min(searchEnd, m_due);
        const std::int64_t p = pos + std::int64_t(findSeparatorCandidate(m_window.at(pos), 0, std::size_t(to - pos)));
        if (p == to) {
            pos = to;
            continue;
        }
        if (m_window.byte(p) == '\x1a')
            return p;
        int endBytes = 0;
        const std::int64_t lineEnd = separatorEnd(p, endBytes, keepFrom(p));
        if (lineEnd < 0) {
            pos = p + 1;
            continue;
        }
        const std::int64_t next = lineEnd + endBytes;
        if (m_seeking) {
            if (p >= m_range.until)
                return kStopped; // the next piece starts here too: nothing of this one's
            if (followsSeparatorLine(p)) {
                pos = p + 1;
                continue;
            }
            // As after a topic with its title: the one before is the piece before's.
            m_seeking = false;
            m_sawSeparator = true;
            m_awaitingTitle = true;
            separator(p, lineEnd, next);
            m_awaitingTitle = m_topic.category != '!';
        } else if (p >= m_range.until && p != m_afterSeparator) {
            // The next piece's first separator: no topic awaits its title here.
            startListInfoAtFirstSeparator();
            m_sink.topic(m_topic, p - m_topic.offset);
            return kStopped;
        } else {
            separator(p, lineEnd, next);
        }
        m_afterSeparator = next;
        if (endBytes == 0) {
            titleFromSeparator(p, lineEnd);
            return lineEnd;
        }
        pos = next;
        if (!m_awaitingTitle)
            continue;
        // The next line is the title, unless it is a separator too. The
        // separator line stays in the window until the title is known.
        int titleEndBytes = 0;
        if (separatorEnd(next, titleEndBytes, keepFrom(p)) >= 0)
            continue;
        const std::int64_t titleEnd = m_window.findBreak(next, keepFrom(p));
        const bool textEnds = titleEnd == m_window.end() || m_window.byte(titleEnd) == '\x1a';
        if (titleEnd == next && textEnds) {
            titleFromSeparator(p, lineEnd); // no line follows
            return next;
        }
        makeTitle(std::string_view(m_window.at(next), std::size_t(titleEnd - next)), m_topic.title);
        m_awaitingTitle = false;
        if (textEnds)
            return titleEnd;
        pos = titleEnd + 1;
    }
}

void SeparatedScan::finish(std::int64_t textEnd, std::string_view wholeListIdentifier)
{
    while (m_due <= textEnd)
        showDue();
    if (m_seeking)
        return; // the piece holds no separator: its text is the piece before's
    if (!m_sawSeparator) {
        // The last line's end is not the topic's.
        int lastLineEnd = 0;
        if (textEnd > 0 && m_window.byte(textEnd - 1) == '\n')
            lastLineEnd = textEnd > 1 && m_window.byte(textEnd - 2) == '\r' ? 2 : 1;
        else if (textEnd > 0 && m_window.byte(textEnd - 1) == '\r')
            lastLineEnd = 1;
        m_topic.identifier = wholeListIdentifier;
        m_topic.category = '-';
        m_topic.offset = 0;
        m_topic.title.clear();
        m_sink.topic(m_topic, textEnd - lastLineEnd);
        return;
    }
    m_sink.topic(m_topic, textEnd - m_topic.offset);
}

} // namespace

bool scanSeparatedList(const RandomAccessFile& file, std::int64_t listSize, std::string_view wholeListIdentifier,
    std::int64_t maxSize, SeparatedScanSink& sink, std::size_t blockSize)
{
    SeparatedScan scan(file, listSize, sink, blockSize);
    const std::int64_t textEnd = scan.run(maxSize);
    if (textEnd < 0 || textEnd > maxSize)
        return false;
    scan.finish(textEnd, wholeListIdentifier);
    return true;
}

std::size_t scanSeparatedListInPieces(const RandomAccessFile& file, std::int64_t listSize, std::string_view wholeListIdentifier,
    std::int64_t maxSize, const std::vector<SeparatedScanSink*>& sinks, std::int64_t leastPiece, std::size_t blockSize)
{
    const auto pieces = std::size_t(
        std::clamp<std::int64_t>(listSize / std::max<std::int64_t>(leastPiece, 1), 1, std::int64_t(sinks.size())));
    struct Piece {
        std::int64_t end = 0; // as SeparatedScan::run gives it
        std::exception_ptr error;
    };
    std::vector<Piece> done(pieces);
    auto scanPiece = [&](std::size_t k) {
        try {
            const ScanRange range { std::int64_t(k) * (listSize / std::int64_t(pieces)),
                k + 1 == pieces ? kNever : std::int64_t(k + 1) * (listSize / std::int64_t(pieces)) };
            SeparatedScan scan(file, listSize, *sinks[k], blockSize, range, false);
            done[k].end = scan.run(maxSize);
            if (done[k].end >= 0 && done[k].end <= maxSize)
                scan.finish(done[k].end, wholeListIdentifier);
        } catch (...) {
            done[k].error = std::current_exception();
        }
    };
    runPieces(pieces, scanPiece);
    // The pieces up to the one the text ends in.
    for (std::size_t k = 0; k < pieces; ++k) {
        if (done[k].error)
            std::rethrow_exception(done[k].error);
        if (done[k].end == SeparatedScan::kStopped)
            continue;
        if (done[k].end < 0 || done[k].end > maxSize)
            return 0;
        SeparatedScan(file, listSize, *sinks[0], 4096).showPercentages(done[k].end);
        return k + 1;
    }
    return 0; // not reached: the last piece runs to the text's end
}

} // namespace tavo
