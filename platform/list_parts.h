#pragma once

#include "platform/dir_entry.h"

#include <optional>
#include <string>
#include <vector>

namespace tavo {

// A list as the files it is read from: one file, or the parts of a list
// published in parts (NAME.A, NAME.B, ...), read as their concatenation.
struct ListFiles {
    std::vector<std::string> paths; // in reading order, never empty; the first is the list's path
    std::string letters;            // the parts' letters in order ("ABC"); empty for one file
    std::string missing;            // letters of the set that were not found ("G")
    std::string base;               // a set's path without the letter: "/lists/INTERRUP"

    bool isSet() const { return !letters.empty(); }
    const std::string& path() const { return paths.front(); }
};

// The files `path` is read from. A name with a one-letter extension (A to
// Z, or a to z) is a part: its set is every file of its folder with the same
// base name and a letter of the same case, taken in letter order, missing
// letters passed over, up to the last part. A part whose first line says
// "part N of M" tells the last letter (the M-th); without one, every letter
// to Z is tried. A part is read with its set when the set holds another
// part, or when the part itself says it is one of several; else it is read
// alone, as is a part past its set's last letter and any other file.
ListFiles listFilesOf(const std::string& path);
// The file alone, whatever its name.
ListFiles singleListFile(const std::string& path);

// How the list is named to the user: its file name, or for a set its base
// name and the letters found, "INTERRUP (parts A-R)", with a gap said:
// "INTERRUP (parts A-F, H-R; G missing)".
std::string listFilesName(const ListFiles& files);

// The name a set stands under where a whole list would have a file name:
// "INTERRUP.LST" for the parts of INTERRUP; a single file's own name.
std::string wholeListName(const ListFiles& files);

// The files' entry as one list's: the sum of their sizes, the time of the
// last part (as joining the parts gives the joined list), the newest exact
// time of any part (so that a change to any part shows), a regular file
// only when every part is one. Nothing when a file is gone.
std::optional<DirEntry> lookUpListEntry(const ListFiles& files);

// One line naming every part with its letter, size and last-write time, for
// an index of the set to be told current by; different when any part changed.
std::string partsStamp(const ListFiles& files);

// The number M of a first line that says "part N of M" (blanks around the
// words, any case), or 0.
int partCountInFirstLine(const std::string& line);

} // namespace tavo
