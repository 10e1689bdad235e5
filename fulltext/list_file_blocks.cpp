#include "fulltext/list_file_blocks.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
#include "fulltext/literal_finder.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tavo {

bool separatorAt(const char* block, std::size_t lineStart, std::size_t end, Separator& out)
{
    const char* const p = block + lineStart;
    if (end - lineStart < 36 || std::memcmp(p, "--------", 8) != 0)
        return false;
    const char* lineEnd = findLineBreak<false>(p, block + end);
    const std::string_view line(p, std::size_t(lineEnd - p));
    if (!isSeparatorLine(line))
        return false;
    out = { lineStart, std::size_t(lineEnd - block) + breakLength(lineEnd, block + end), line };
    return true;
}

std::size_t lineStartOf(const char* block, std::size_t from, std::size_t at)
{
    std::size_t b = at;
    if (b > from && block[b] == '\n' && block[b - 1] == '\r')
        --b;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (b >= from + 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + b - 16));
        if (const auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))))
            return b - 16 + std::size_t(31 - __builtin_clz(mask)) + 1;
        b -= 16;
    }
#endif
    while (b > from && block[b - 1] != '\r' && block[b - 1] != '\n')
        --b;
    return b;
}

std::optional<BlockCut> cutBlock(const char* block, std::size_t got, bool listGoesOn, bool findLoneCrs)
{
    std::size_t loneCr = 0;
    const std::size_t end = findTextEnd(std::string_view(block, got), findLoneCrs ? &loneCr : nullptr);
    if (end < got)
        return BlockCut { end, true, loneCr };
    if (!listGoesOn)
        return BlockCut { got, false, loneCr };
    std::size_t cut = got;
    while (cut > 0 && block[cut - 1] != '\n' && !(block[cut - 1] == '\r' && cut < got))
        --cut;
    if (cut == 0)
        return std::nullopt;
    // A CR the cut leaves out was lone for lack of the next byte only.
    if (findLoneCrs && loneCr != std::string_view::npos && loneCr >= cut)
        loneCr = std::string_view::npos;
    return BlockCut { cut, false, loneCr };
}

namespace {

std::size_t firstBlockSize(std::int64_t size)
{
    return std::size_t(std::min<std::int64_t>(std::max<std::int64_t>(size, 1), kListFileBlockSize));
}

// Past this a list is read, not mapped. A mapping pays a fault for each
// of the page cache's pieces it touches: a few hundred for a list of 141 MB
// read in large pieces, where it saved a fifth of a count's time; 17,000 for
// one of 1.4 GB whose cache was in small pieces, where it cost 15% more
// than the reads.
constexpr std::int64_t kLargestMappedList = std::int64_t(512) << 20;

MappedFile mapOnlyFile(const RandomAccessFile& file, std::int64_t size)
{
    const FileDescriptor* only = file.onlyFile();
    return only && size > 0 && size <= kLargestMappedList ? MappedFile::map(*only, std::size_t(size)) : MappedFile();
}

} // namespace

ListBlocks::ListBlocks(const RandomAccessFile& file, std::int64_t size, bool findLoneCrs)
    : m_file(file)
    , m_size(size)
    , m_map(mapOnlyFile(file, size))
    , m_buffer(m_map.isMapped() ? 0 : firstBlockSize(size))
    , m_blockSize(firstBlockSize(size))
    , m_findLoneCrs(findLoneCrs)
{
}

BlockRead ListBlocks::read(std::int64_t at, BlockCut& cut, std::string& error)
{
    const std::int64_t want = std::min<std::int64_t>(std::int64_t(m_blockSize), m_size - at);
    std::int64_t got = 0;
    if (m_map.isMapped()) {
        m_block = m_map.data() + at;
        // Cut within its last page, a file reads zeros there without a
        // fault, where a read would have come back short.
        const auto lastPage = std::int64_t(std::size_t(m_size - 1) & ~(MappedFile::pageSize() - 1));
        got = at + want > lastPage && m_file.size() < at + want ? 0 : want;
    } else {
        m_buffer.placeFor(at);
        const ssize_t n = readListBlock(m_file, m_buffer.data(), std::size_t(want), at, error);
        if (n < 0)
            return BlockRead::Unreadable;
        m_block = m_buffer.data();
        got = n;
    }
    if (got < want)
        return BlockRead::Shrank;
    const std::optional<BlockCut> made = cutBlock(m_block, std::size_t(got), at + got < m_size, m_findLoneCrs);
    if (m_map.damaged())
        return BlockRead::Shrank;
    if (!made) {
        m_blockSize *= 2;
        if (!m_map.isMapped())
            m_buffer.resize(m_blockSize);
        return BlockRead::Grown;
    }
    cut = *made;
    return BlockRead::Cut;
}

std::optional<FulltextOutcome> openListFile(const ListFiles& files, RandomAccessFile& file, std::int64_t& size)
{
    const std::string& path = files.path();
    // What cannot be a list is named for what it is, as the viewer names it.
    for (const std::string& part : files.paths)
        if (std::string refusal = listRefusalText(part); !refusal.empty())
            return FulltextOutcome { FulltextEnd::Unreadable, std::move(refusal) };
    if (!file.openParts(files.paths))
        return FulltextOutcome { FulltextEnd::Unreadable, ioErrorText("Cannot open", path, errno) };
    // What is read is what the handles hold, whatever the paths name since.
    if (!file.regularFiles()) {
        file.close();
        return FulltextOutcome { FulltextEnd::Unreadable, "\"" + path + "\" is not a list file." };
    }
    size = file.size();
    if (size < 0)
        return FulltextOutcome { FulltextEnd::Unreadable, ioErrorText("Cannot read", path, errno) };
    if (size > ListCatalogue::kMaxListSize)
        return FulltextOutcome { FulltextEnd::Unreadable,
            "Unable to open \"" + path + "\": it is 2 GiB or more, too large for a list !" };
    return std::nullopt;
}

std::string listChangedNote(const std::string& path)
{
    return "\"" + path + "\" changed on disk; the search stopped.";
}

} // namespace tavo
