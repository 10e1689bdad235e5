/*
 * Turns string tables into one block of zero-terminated paths and values, and searches such a
 * block from its start for an exact path. The size query and the copy each flatten the resource
 * anew, so a size from the first suffices for the second as long as the resource is unchanged.
 */
#include "shell/version_info.h"

#include <algorithm>

namespace tavo {

namespace {

// The block is the resource flattened as "path\0value\0" pairs.
std::string flatten(const VersionResource& resource)
{
    std::string out;
    for (const VersionStringTable& table : resource) {
        for (const auto& [key, value] : table.strings) {
            out += "StringFileInfo\\" + table.languageCodePage + '\\' + key;
            // Appended as a character, since the string literal "\0" would add nothing.
            out += '\0';
            out += value;
            out += '\0';
        }
    }
    return out;
}

} // namespace

std::size_t GetFileVersionInfoSize(const VersionResource& resource)
{
    return flatten(resource).size();
}

bool GetFileVersionInfo(const VersionResource& resource, std::size_t size, VersionBlock& block)
{
    const std::string flat = flatten(resource);
    if (flat.empty() || size < flat.size())
        return false;
    block.assign(size, '\0');
    std::copy(flat.begin(), flat.end(), block.begin());
    return true;
}

bool VerQueryValue(const VersionBlock& block, std::string_view queryPath, std::string& value)
{
    const std::string_view all(block.data(), block.size());
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t pathEnd = all.find('\0', at);
        if (pathEnd == std::string_view::npos)
            return false;
        const std::size_t valueEnd = all.find('\0', pathEnd + 1);
        if (valueEnd == std::string_view::npos)
            return false;
        if (pathEnd == at)
            return false; // the zero padding after the last pair
        if (all.substr(at, pathEnd - at) == queryPath) {
            value.assign(all.substr(pathEnd + 1, valueEnd - pathEnd - 1));
            return true;
        }
        // Steps over the value and its terminator: with "p\0v\0" at 0, `pathEnd` is 1, `valueEnd`
        // is 3 and the next pair starts at 4.
        at = valueEnd + 1;
    }
    return false;
}

std::string versionQueryPath(std::string_view key)
{
    return "StringFileInfo\\040904E4\\" + std::string(key);
}

} // namespace tavo
