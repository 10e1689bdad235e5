#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Which names of an archive are unpacked: whole lists (NAME.LST) and the
// parts of a list (NAME.A to NAME.Z), in any case. The programs, notes and
// descriptions beside them stay in the archive.
bool isListName(std::string_view name);
bool isPartName(std::string_view name);
// A ZIP archive by its name (NAME.ZIP, any case).
bool isArchiveName(std::string_view name);

// The list an archive opens with when none is named: the interrupt list
// before the ports, memory and CMOS lists, then any other in name order;
// a whole list before the first of its parts. Empty for no names.
std::string mainListOf(const std::vector<std::string>& names);

} // namespace tavo
