#include "catalogue/list_text.h"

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

std::string BlankOutChar(std::string text, char c)
{
    std::replace(text.begin(), text.end(), c, ' ');
    return text;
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

void separatorIdentifier(std::string_view line, std::string& out)
{
    std::string_view middle = line.substr(10, line.size() - 11);
    auto blankOrControl = [](char ch) { return static_cast<unsigned char>(ch) <= 32 || ch == '-'; };
    std::size_t first = 0;
    std::size_t last = middle.size();
    while (first < last && blankOrControl(middle[first]))
        ++first;
    while (last > first && blankOrControl(middle[last - 1]))
        --last;
    out.assign(middle.substr(first, last - first));
    std::replace(out.begin(), out.end(), '-', ' ');
}

void makeTitle(std::string_view line, std::string& out)
{
    out.assign(line);
    std::size_t tab = out.find('\t');
    if (tab != std::string::npos)
        out[tab] = ' ';
}

} // namespace tavo
