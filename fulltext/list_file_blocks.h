#pragma once

#include "fulltext/block_buffer.h"
#include "fulltext/fulltext_search.h"
#include "platform/list_parts.h"
#include "platform/mapped_file.h"
#include "platform/random_access_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

// The steps that reading a list file block by block shares between
// printing its hits, counting them and the window's search.

// Small enough to stay in the cache from one step over a block to the
// next, large enough that a read costs little beside the search.
inline constexpr std::size_t kListFileBlockSize = 256 << 10;

// The bytes of a line break at `p` (CR LF, CR or LF), 0 at `end`.
inline std::size_t breakLength(const char* p, const char* end)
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

// The separator line that starts at `lineStart`, if it is one, in a block
// of `end` bytes that ends at a line end.
bool separatorAt(const char* block, std::size_t lineStart, std::size_t end, Separator& out);

// The start of the line that holds `at`, looking back no further than
// `from`, a line start. `at` on the LF of a CR LF is in the line the CR ends.
std::size_t lineStartOf(const char* block, std::size_t from, std::size_t at);

// How much of a block just read is searched: up to a byte 26, which ends
// the text; else, while the list goes on after it, up to the last LF or the
// last CR not at the very end (its LF may follow). Nothing when the block
// holds no line end and must grow.
// With `findLoneCrs`, the same pass tells where the first lone CR of the
// text is (FulltextPattern::forMatching); else it is left to be looked for.
struct BlockCut {
    std::size_t usable = 0;
    bool textEnds = false;
    std::size_t loneCrFrom = 0; // npos: the text holds none
};
std::optional<BlockCut> cutBlock(const char* block, std::size_t got, bool listGoesOn, bool findLoneCrs = false);

// The list's bytes block by block, each cut (cutBlock). A single file is
// mapped, so that no block is copied out of the page cache; the parts of a
// list, or a file that cannot be mapped, are read into a buffer.
//
// `read` gives the bytes from `at` on, up to a block's size or the list's
// `size`: Grown when they held no line end and the block has doubled for
// another read; Unreadable (`error` says why) and Shrank (fewer bytes than
// the list held) end the search.
enum class BlockRead { Cut, Grown, Unreadable, Shrank };
class ListBlocks {
public:
    // `findLoneCrs`: as cutBlock's, for a pattern that reads them.
    ListBlocks(const RandomAccessFile& file, std::int64_t size, bool findLoneCrs = false);

    BlockRead read(std::int64_t at, BlockCut& cut, std::string& error);
    // The bytes of the block read last, valid until the next read.
    const char* data() const { return m_block; }
    // The list shrank under the mapping since it was made: what was read of
    // the block may be zeros. Asked before a hit is believed.
    bool changed() const { return m_map.damaged(); }

private:
    const RandomAccessFile& m_file;
    std::int64_t m_size;
    MappedFile m_map;
    BlockBuffer m_buffer;
    std::size_t m_blockSize;
    bool m_findLoneCrs;
    const char* m_block = nullptr;
};

// Opens the list's files for reading as one text and gives its size; an
// outcome to return when one is no regular file, cannot be read, or the
// whole is too large.
std::optional<FulltextOutcome> openListFile(const ListFiles& files, RandomAccessFile& file, std::int64_t& size);

std::string listChangedNote(const std::string& path);

} // namespace tavo
