#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo {

// A program's version resource: string tables keyed by language and code
// page ("040904E4"), each a list of key/value pairs.
struct VersionStringTable {
    std::string languageCodePage;
    std::vector<std::pair<std::string, std::string>> strings;
};
using VersionResource = std::vector<VersionStringTable>; // empty: no version information

// The version information read into memory.
using VersionBlock = std::vector<char>;

// Bytes needed to hold the version information; 0 when there is none.
std::size_t GetFileVersionInfoSize(const VersionResource& resource);

// Copies the version information into `block` (`size` bytes, from
// GetFileVersionInfoSize). False when there is none or `size` is too small.
bool GetFileVersionInfo(const VersionResource& resource, std::size_t size, VersionBlock& block);

// Looks up "StringFileInfo\<language and code page>\<key>". False when the
// block holds no such value.
bool VerQueryValue(const VersionBlock& block, std::string_view queryPath, std::string& value);

// The query path of a key in the U.S. English, Windows Latin 1 table.
std::string versionQueryPath(std::string_view key);

// The program's own version resource, generated from the build's project version.
const VersionResource& programVersionResource();

} // namespace tavo
