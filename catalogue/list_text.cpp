#include "catalogue/list_text.h"

#include "catalogue/text_arena.h"

#include <algorithm>

namespace tavo {

std::string StripExtension(const std::string& path)
{
    std::size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path;
    return path.substr(0, dot);
}

std::string indexPathFor(const std::string& listPath)
{
    return StripExtension(listPath) + ".tavov";
}

std::string fileNameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string_view separatorIdentifier(std::string_view line, TextArena& arena)
{
    std::string_view middle = line.substr(10, line.size() - 11);
    auto blankOrControl = [](char ch) { return static_cast<unsigned char>(ch) <= 32 || ch == '-'; };
    std::size_t first = 0;
    std::size_t last = middle.size();
    while (first < last && blankOrControl(middle[first]))
        ++first;
    while (last > first && blankOrControl(middle[last - 1]))
        --last;
    const std::size_t size = last - first;
    char* const kept = arena.allocate(size);
    std::replace_copy(middle.data() + first, middle.data() + last, kept, '-', ' ');
    return { kept, size };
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
