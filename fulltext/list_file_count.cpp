/*
 * Counts the hits of a pattern in a list, and the lines that hold them, without building
 * identifiers or line numbers. A list with separator lines is walked block by block: each block is
 * cut at a line end, searched, and its counts are added to the total once the mapping proves
 * undamaged. Other kinds go through grepListFile with a sink that only counts.
 */
#include "fulltext/list_file_count.h"

#include "catalogue/list_kind.h"
#include "fulltext/list_file_blocks.h"
#include "fulltext/list_file_grep.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"

#include <algorithm>
#include <cerrno>

namespace tavo {

FulltextOutcome countListFile(const std::string& path, const FulltextPattern& pattern, GrepCount& count)
{
    return countListFile(listFilesOf(path), pattern, count);
}

// `count` is zeroed before anything can fail. When a later block cannot be read or the list has
// changed, it keeps the totals of the blocks finished before.
FulltextOutcome countListFile(const ListFiles& files, const FulltextPattern& pattern, GrepCount& count)
{
    const std::string& path = files.path();
    count = {};
    RandomAccessFile fd;
    std::int64_t size = 0;
    if (std::optional<FulltextOutcome> refused = openListFile(files, fd, size))
        return *refused;
    // Asked after the open, so a list that cannot be opened is reported even when the pattern is
    // unusable.
    if (!pattern.usable())
        return {};
    if (recogniseListFiles(files.paths) != ListKind::Separated) {
        // An entry list's topics come from its table: counted as printed.
        struct Counter : GrepSink {
            bool hit(const GrepHit& h) override
            {
                ++c.hits;
                // Hits of one line come in a row, so the previous one is enough to compare with.
                // The topic is compared too, as two topics can each have a hit on the same line
                // number.
                if (h.line != line || h.topicOffset != topic || c.lines == 0)
                    ++c.lines;
                line = h.line;
                topic = h.topicOffset;
                return true;
            }
            GrepCount c;
            std::uint32_t line = 0;
            std::int64_t topic = -1;
        } counter;
        const FulltextOutcome outcome = grepListFile(files, pattern, counter);
        count = counter.c;
        return outcome;
    }

    ListBlocks blocks(fd, size, pattern.readsLoneCrs());
    std::int64_t blockStart = 0;
    std::string crAsLf;
    while (blockStart < size) {
        BlockCut cut;
        std::string error;
        const BlockRead read = blocks.read(blockStart, cut, error);
        if (read == BlockRead::Unreadable)
            return { FulltextEnd::Unreadable, error };
        if (read == BlockRead::Shrank)
            return { FulltextEnd::Changed, listChangedNote(path) };
        // `blockStart` stays put: the same bytes are read again in a block twice the size.
        if (read == BlockRead::Grown)
            continue;
        const char* const block = blocks.data();
        const std::size_t usable = cut.usable;
        const char* const limit = block + usable;
        const std::string_view matched = pattern.forMatching(std::string_view(block, usable), crAsLf, cut.loneCrFrom);

        // Lines never cross a block's end. `lineNext` is a line start: where
        // the line last counted ends, its break included (a hit before it is
        // on that line), or where a separator line ends.
        std::size_t lineNext = 0;
        bool lineCounted = false;
        GrepCount inBlock;
        std::size_t from = 0;
        FulltextMatch match;
        while (from < usable && pattern.find(matched, from, match) && match.begin < usable) {
            const bool empty = match.end == match.begin;
            // With "ab" in "ab ab\r\nab\r\n", the hit at 0 sets `lineNext` to 7, the one at 3 adds
            // only a hit, and the one at 7 opens a second line: 2 lines, 3 hits.
            if (!lineCounted || match.begin >= lineNext) {
                const std::size_t lineBegin = lineStartOf(block, lineNext, match.begin);
                Separator sep;
                if (separatorAt(block, lineBegin, usable, sep)) {
                    // Hits in a separator line do not count, so the search resumes after its line
                    // break.
                    from = lineNext = sep.next;
                    lineCounted = false;
                    continue;
                }
                const char* const lineEnd = findLineBreak<false>(block + lineBegin, limit);
                lineNext = std::size_t(lineEnd - block) + breakLength(lineEnd, limit);
                lineCounted = true;
                ++inBlock.lines;
                ++inBlock.hits;
            } else if (!empty) {
                ++inBlock.hits;
            }
            // An empty match is a hit only where its line has no other.
            from = empty ? lineNext : match.end;
        }
        // What was counted in zeros is no count of the list.
        if (blocks.changed())
            return { FulltextEnd::Changed, listChangedNote(path) };
        count.lines += inBlock.lines;
        count.hits += inBlock.hits;
        // Bytes past the cut are read again as the start of the next block, so a line split by the
        // read is searched whole.
        blockStart += std::int64_t(usable);
        if (cut.textEnds)
            break;
    }
    return {};
}

} // namespace tavo
