#include "catalogue/list_text.h"

#include "catalogue/text_arena.h"
#include "platform/cache_folder.h"
#include "platform/list_parts.h"
#include "text/ascii_case.h"

#include <cstdint>
#include <cstdio>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

namespace {

// The end of [p, end) once the dashes, blanks and control bytes at its end
// are cut off. A separator line is padded with dashes to its width, so most
// of it goes; 16 bytes are looked at a time.
const char* withoutTrailingPadding(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i blank = _mm_set1_epi8(' ');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        // Unsigned v <= 32 exactly when min(v, 32) == v.
        const __m128i padding = _mm_or_si128(_mm_cmpeq_epi8(v, dash), _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v));
        // A set bit marks a byte to keep, and the highest one is the last in memory: kept 0x0005
        // gives clz 29, so index 2, and the new end lies three bytes into the block.
        const unsigned kept = ~unsigned(_mm_movemask_epi8(padding)) & 0xFFFFu;
        if (kept)
            return end - 16 + (31 - __builtin_clz(kept)) + 1;
        end -= 16;
    }
#endif
    while (end > p && (static_cast<unsigned char>(end[-1]) <= 32 || end[-1] == '-'))
        --end;
    return end;
}

// The list's name in the cache, then a hash of the full path it stands for.
std::string cachedIndexPathNamed(const std::string& name, const std::string& fullPath, const std::string& cacheFolder)
{
    // FNV-1a, 64 bits: stable across runs and builds, as a stored name must be.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : fullPath) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return cacheFolder + "/" + name + "-" + hex + ".tavov";
}

} // namespace

std::string StripExtension(const std::string& path)
{
    // The dot counts only from here on: in "/a.b/list" the name starts at 5 and the last dot is at
    // 2, so the path is returned whole.
    std::size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path;
    return path.substr(0, dot);
}

std::string indexPathFor(const std::string& listPath)
{
    // Only a .LST list's index drops the extension, as indexes written
    // before rely on; parts (INTERRUP.A, INTERRUP.B) must not share one.
    const std::string name = fileNameOf(listPath);
    if (name.size() > 4 && upperAscii(name.substr(name.size() - 4)) == ".LST")
        return StripExtension(listPath) + ".tavov";
    return listPath + ".tavov";
}

std::string cachedIndexPathFor(const std::string& listPath, const std::string& cacheFolder)
{
    return cachedIndexPathNamed(fileNameOf(listPath), fullPathOf(listPath), cacheFolder);
}

std::string indexPathFor(const ListFiles& files)
{
    return files.isSet() ? files.base + ".parts.tavov" : indexPathFor(files.path());
}

std::string cachedIndexPathFor(const ListFiles& files, const std::string& cacheFolder)
{
    if (!files.isSet())
        return cachedIndexPathFor(files.path(), cacheFolder);
    // The folder's full path, as the set has no file of its base name.
    const std::string full = fullPathOf(files.path());
    const std::string name = fileNameOf(files.base) + ".parts";
    return cachedIndexPathNamed(name, full.substr(0, full.rfind('/') + 1) + name, cacheFolder);
}

std::string fileNameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// The identifier's bytes within a separator line, before the dashes become blanks.
std::string_view identifierSpan(std::string_view line)
{
    std::string_view middle = line.substr(10, line.size() - 11);
    auto blankOrControl = [](char ch) { return static_cast<unsigned char>(ch) <= 32 || ch == '-'; };
    std::size_t first = 0;
    while (first < middle.size() && blankOrControl(middle[first]))
        ++first;
    const std::size_t last = std::size_t(
        withoutTrailingPadding(middle.data() + first, middle.data() + middle.size()) - middle.data());
    return middle.substr(first, last - first);
}

} // namespace

std::string_view separatorIdentifier(std::string_view line, TextArena& arena)
{
    const std::string_view span = identifierSpan(line);
    char* const kept = arena.allocate(span.size());
    std::replace_copy(span.begin(), span.end(), kept, '-', ' ');
    return { kept, span.size() };
}

void separatorIdentifier(std::string_view line, std::string& out)
{
    out.assign(identifierSpan(line));
    std::replace(out.begin(), out.end(), '-', ' ');
}

void makeTitle(std::string_view line, std::string& out)
{
    out.assign(line);
    const std::size_t tab = out.find('\t');
    if (tab != std::string::npos)
        out[tab] = ' ';
}

std::string_view makeTitle(std::string_view line, TextArena& arena)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return arena.copy(line);
    char* const kept = arena.allocate(line.size());
    std::copy(line.begin(), line.end(), kept);
    kept[tab] = ' ';
    return { kept, line.size() };
}

} // namespace tavo
