/*
 * Sorts file names by their extension and stem alone, without opening anything. The extension and
 * stem are raised to upper case first, so the tests ignore case, and mainListOf gives each name a
 * sort key and returns the name with the smallest.
 */
#include "archive/list_names.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <tuple>

namespace tavo {

namespace {

std::string upperExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // A dot in first place does not begin an extension, so ".LST" has none and is not a list.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return upperAscii(std::string(name.substr(dot + 1)));
}

std::string upperStem(std::string_view name)
{
    return upperAscii(std::string(name.substr(0, name.rfind('.'))));
}

int knownListRank(const std::string& stem)
{
    static const char* const kKnown[] = { "INTERRUP", "PORTS", "MEMORY", "CMOS" };
    for (int i = 0; i < 4; ++i)
        if (stem == kKnown[i])
            return i;
    return 4;
}

} // namespace

bool isPartName(std::string_view name)
{
    const std::string extension = upperExtension(name);
    return extension.size() == 1 && extension[0] >= 'A' && extension[0] <= 'Z';
}

bool isListName(std::string_view name)
{
    return upperExtension(name) == "LST" || isPartName(name);
}

bool isArchiveName(std::string_view name)
{
    return upperExtension(name) == "ZIP";
}

std::string mainListOf(const std::vector<std::string>& names)
{
    const auto key = [](const std::string& name) {
        const std::string stem = upperStem(name);
        // INTERRUP.LST comes before INTERRUP.A because false sorts before true. The name as
        // spelled settles names that differ only in case.
        return std::make_tuple(knownListRank(stem), stem, isPartName(name), upperAscii(name), name);
    };
    const auto best = std::min_element(names.begin(), names.end(),
        [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return best == names.end() ? std::string() : *best;
}

} // namespace tavo
