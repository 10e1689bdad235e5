#include "fulltext/fulltext_search.h"

#include "fulltext/list_file_blocks.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"
#include "platform/random_access_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <memory>

namespace tavo {

namespace {

// A record whose numbers are not plain, or that points outside the list, is
// passed over: it has no text to search.
bool searchable(const TopicStore& topics, std::size_t i, std::int64_t listSize)
{
    return topics.numberTexts(i) == nullptr && topics.offset(i) >= 0 && topics.length(i) > 0
        && std::int64_t(topics.offset(i)) + topics.length(i) <= listSize;
}

// A searchable topic's range in the list.
struct TopicSpan {
    std::int64_t offset;
    std::int64_t length;
};

std::string changedNote(const std::string& path)
{
    return "\"" + path + "\" changed on disk; the search stopped. Open the list again to search it.";
}

// Walks the topics and their lines in step with the hits, which come in
// list order: each byte is counted once however many hits there are.
class HitPlacer {
public:
    HitPlacer(const TopicStore& topics, std::int64_t listSize)
        : m_topics(topics)
        , m_listSize(listSize)
    {
        skipUnsearchable();
    }

    // The first searchable topic that ends after `at`, or none. Its start may lie after `at`.
    std::optional<TopicSpan> topicAfter(std::int64_t at)
    {
        while (m_index < m_topics.size() && topicEnd() <= at) {
            ++m_index;
            skipUnsearchable();
        }
        if (m_index >= m_topics.size())
            return std::nullopt;
        const TopicSpan t { m_topics.offset(m_index), m_topics.length(m_index) };
        if (m_lineTopic != m_index) {
            m_lineTopic = m_index;
            m_lineStart = t.offset;
            m_line = 1;
        }
        return t;
    }
    std::uint32_t topicIndex() const { return std::uint32_t(m_index); }

    // The number and the start of the line that holds `at`, which lies in
    // the current topic, at or after the previous one asked for. `block`
    // holds the list's bytes from `blockStart` to `blockEnd`. Lines end as
    // the viewer ends them: at CR LF, a lone CR or a lone LF.
    void lineOf(std::int64_t at, const char* block, std::int64_t blockStart, std::int64_t blockEnd, std::uint32_t& line,
        std::int64_t& start)
    {
        const char* p = block + (m_lineStart - blockStart);
        const char* const end = block + (at - blockStart);
        const char* const limit = block + (blockEnd - blockStart);
        while (p < end) {
            const char* q = findLineBreak<false>(p, end);
            if (q == end)
                break;
            const bool crLf = *q == '\r' && q + 1 < limit && q[1] == '\n';
            // `at` on the LF of a CR LF is still in the line the CR ends.
            if (crLf && q + 1 == end)
                break;
            p = q + (crLf ? 2 : 1);
            ++m_line;
        }
        m_lineStart = blockStart + (p - block);
        line = m_line;
        start = m_lineStart;
    }

    // Counts the lines up to `blockEnd`, a line start, of the topic that
    // goes on in the next block, whose bytes are then no longer at hand.
    void passBlockEnd(const char* block, std::int64_t blockStart, std::int64_t blockEnd)
    {
        const std::optional<TopicSpan> t = topicAfter(blockEnd);
        if (!t || t->offset >= blockEnd)
            return;
        std::uint32_t line = 0;
        std::int64_t start = 0;
        lineOf(blockEnd, block, blockStart, blockEnd, line, start);
    }

private:
    std::int64_t topicEnd() const { return std::int64_t(m_topics.offset(m_index)) + m_topics.length(m_index); }
    void skipUnsearchable()
    {
        while (m_index < m_topics.size() && !searchable(m_topics, m_index, m_listSize))
            ++m_index;
    }

    const TopicStore& m_topics;
    std::int64_t m_listSize;
    std::size_t m_index = 0;
    std::size_t m_lineTopic = std::size_t(-1);
    std::int64_t m_lineStart = 0;
    std::uint32_t m_line = 1;
};

} // namespace

ssize_t readListBlock(const RandomAccessFile& list, char* into, std::size_t want, std::int64_t at, std::string& error)
{
    try {
        return ssize_t(list.readInto(at, into, want));
    } catch (const IoError& e) {
        error = e.what();
        return -1;
    }
}

FulltextOutcome searchListTopics(const std::string& listPath, const TopicStore& topics, std::int64_t listSize,
    const FulltextPattern& pattern, FulltextSink& sink, const std::atomic<bool>* cancel)
{
    return searchListTopics(listFilesOf(listPath), topics, listSize, pattern, sink, cancel);
}

FulltextOutcome searchListTopics(const ListFiles& files, const TopicStore& topics, std::int64_t listSize,
    const FulltextPattern& pattern, FulltextSink& sink, const std::atomic<bool>* cancel)
{
    const std::string& listPath = files.path();
    RandomAccessFile fd;
    if (!fd.openParts(files.paths))
        return { FulltextEnd::Unreadable, ioErrorText("Cannot open", listPath, errno) };
    if (fd.size() != listSize)
        return { FulltextEnd::Changed, changedNote(listPath) };
    if (!pattern.usable())
        return {};

    HitPlacer placer(topics, listSize);
    ListBlocks blocks(fd, listSize, pattern.readsLoneCrs());
    std::int64_t blockStart = 0;
    while (blockStart < listSize) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return { FulltextEnd::Stopped, {} };
        const std::optional<TopicSpan> first = placer.topicAfter(blockStart);
        if (!first)
            break;
        // Separator lines and text before the first topic need not be read.
        blockStart = std::max<std::int64_t>(blockStart, first->offset);
        // The block ends after its last line break, unless it ends the list,
        // or at a byte 26, which ends the text as it ends a scan; a line
        // longer than the block makes the block grow.
        BlockCut cut;
        std::string error;
        const BlockRead read = blocks.read(blockStart, cut, error);
        if (read == BlockRead::Unreadable)
            return { FulltextEnd::Unreadable, error };
        if (read == BlockRead::Shrank)
            return { FulltextEnd::Changed, changedNote(listPath) };
        if (read == BlockRead::Grown)
            continue;
        const std::size_t usable = cut.usable;
        const bool textEnds = cut.textEnds;
        const std::string_view text(blocks.data(), usable);
        std::size_t from = 0;
        FulltextMatch match;
        std::uint32_t lastHitLine = 0;
        std::uint32_t lastHitTopic = std::uint32_t(-1);
        std::string crAsLf;
        const std::string_view matched = pattern.forMatching(text, crAsLf, cut.loneCrFrom);
        while (from < text.size() && pattern.find(matched, from, match) && match.begin < text.size()) {
            const std::int64_t at = blockStart + std::int64_t(match.begin);
            const std::optional<TopicSpan> topic = placer.topicAfter(at);
            if (!topic)
                break;
            if (topic->offset > at) {
                // In a separator line: go on where the topic begins.
                from = std::size_t(topic->offset - blockStart);
                continue;
            }
            std::uint32_t line = 0;
            std::int64_t lineStart = 0;
            placer.lineOf(at, blocks.data(), blockStart, blockStart + std::int64_t(usable), line, lineStart);
            const char* lineBegin = blocks.data() + (lineStart - blockStart);
            const char* textEnd = text.data() + text.size();
            const char* lineEnd = findLineBreak<false>(lineBegin, textEnd);
            // A line that the topic's end cuts (at a byte 26, where the text ends) shows as far as the topic goes.
            const std::int64_t topicEnd = std::int64_t(topic->offset) + topic->length;
            if (topicEnd - blockStart < lineEnd - blocks.data())
                lineEnd = std::max<const char*>(lineBegin, blocks.data() + (topicEnd - blockStart));
            const std::size_t breakBytes = lineEnd == textEnd                       ? 0
                : (*lineEnd == '\r' && lineEnd + 1 < textEnd && lineEnd[1] == '\n') ? 2
                                                                                    : 1;
            const std::size_t nextLine = std::size_t(lineEnd - text.data()) + breakBytes;
            const bool empty = match.end == match.begin;
            // An empty match is a hit only where the line has no other.
            if (!empty || line != lastHitLine || placer.topicIndex() != lastHitTopic) {
                FulltextHit hit;
                hit.topicIndex = placer.topicIndex();
                hit.line = line;
                hit.lineOffset = std::uint32_t(lineStart);
                hit.lineLength = std::uint32_t(std::max<std::ptrdiff_t>(0, lineEnd - lineBegin));
                hit.column = std::uint32_t(std::min<std::int64_t>(at - lineStart, hit.lineLength));
                hit.length = std::uint32_t(std::min<std::size_t>(match.end - match.begin,
                    std::size_t(std::max<std::ptrdiff_t>(0, lineEnd - (lineBegin + hit.column)))));
                lastHitLine = line;
                lastHitTopic = hit.topicIndex;
                // A hit in the zeros of a list cut short under its mapping is none.
                if (blocks.changed())
                    return { FulltextEnd::Changed, changedNote(listPath) };
                if (!sink.hit(hit, std::string_view(lineBegin, hit.lineLength)))
                    return { FulltextEnd::Stopped, {} };
            }
            // After an empty match the rest of its line is not searched:
            // a pattern that matches everywhere costs one hit per line.
            from = empty ? nextLine : match.end;
        }
        if (blocks.changed())
            return { FulltextEnd::Changed, changedNote(listPath) };
        blockStart += std::int64_t(usable);
        placer.passBlockEnd(blocks.data(), blockStart - std::int64_t(usable), blockStart);
        if (textEnds)
            break;
    }
    if (!fd.unchangedSinceOpening())
        return { FulltextEnd::Changed, changedNote(listPath) };
    return {};
}

} // namespace tavo
