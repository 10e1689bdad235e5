#pragma once

#include <string>
#include <string_view>

namespace tavo {

class TextArena;
struct ListFiles;

// The path without the extension of its file name; a '.' in a directory
// name is not an extension. A name without a '.' comes back unchanged.
std::string StripExtension(const std::string& path);

// The index file that belongs to a list beside it: a .LST list's (in any
// case) is its path with ".tavov" in place of the extension, any other
// list's its whole path with ".tavov" added, so no two lists share one.
std::string indexPathFor(const std::string& listPath);

// The index of a list kept in `cacheFolder`: the list's file name, then a
// hash of its full path (links resolved), so that lists of one name in
// different folders keep apart.
std::string cachedIndexPathFor(const std::string& listPath, const std::string& cacheFolder);

// The same for a list read from its files: a single file's as above; a
// set of parts has one index, named after its base name with ".parts"
// ("INTERRUP.parts.tavov"), apart from the joined list's ("INTERRUP.tavov")
// and from each part's own ("INTERRUP.A.tavov", read alone).
std::string indexPathFor(const ListFiles& files);
std::string cachedIndexPathFor(const ListFiles& files, const std::string& cacheFolder);

// The last component of a path.
std::string fileNameOf(const std::string& path);

// A separator line opens a topic: 36 to 74 bytes, eight '-', the category
// character, then '-'. The length is tested first, so most lines cost one compare.
inline bool isSeparatorLine(std::string_view line)
{
    return line.size() >= 36 && line.size() <= 74 && line.compare(0, 8, "--------") == 0 && line[9] == '-';
}

// The identifier of a separator line: its 11th through next-to-last
// characters, dashes made blanks, control characters and blanks trimmed.
// Kept in the arena.
std::string_view separatorIdentifier(std::string_view line, TextArena& arena);
void separatorIdentifier(std::string_view line, std::string& out); // into `out`, replacing it

// A title is the whole line with its first tab made a blank. Kept in the arena.
std::string_view makeTitle(std::string_view line, TextArena& arena);
void makeTitle(std::string_view line, std::string& out); // into `out`, replacing it

} // namespace tavo
