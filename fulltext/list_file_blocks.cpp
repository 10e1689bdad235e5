#include "fulltext/list_file_blocks.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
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

std::optional<BlockCut> cutBlock(const char* block, std::size_t got, bool listGoesOn)
{
    if (const void* sub = std::memchr(block, '\x1a', got))
        return BlockCut { std::size_t(static_cast<const char*>(sub) - block), true };
    if (!listGoesOn)
        return BlockCut { got, false };
    std::size_t cut = got;
    while (cut > 0 && block[cut - 1] != '\n' && !(block[cut - 1] == '\r' && cut < got))
        --cut;
    if (cut == 0)
        return std::nullopt;
    return BlockCut { cut, false };
}

BlockRead readBlock(const RandomAccessFile& file, BlockBuffer& buffer, std::int64_t at, std::int64_t size, BlockCut& cut,
    std::string& error)
{
    const std::int64_t want = std::min<std::int64_t>(std::int64_t(buffer.size()), size - at);
    buffer.placeFor(at);
    const ssize_t got = readListBlock(file, buffer.data(), std::size_t(want), at, error);
    if (got < 0)
        return BlockRead::Unreadable;
    if (got < want)
        return BlockRead::Shrank;
    const std::optional<BlockCut> made = cutBlock(buffer.data(), std::size_t(got), at + got < size);
    if (!made) {
        buffer.resize(buffer.size() * 2);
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
