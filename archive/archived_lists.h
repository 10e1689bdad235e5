#pragma once

#include "archive/archive_limits.h"

#include <string>
#include <vector>

namespace tavo {

// The archives of one release beside `archive` in its folder: those whose
// names differ from its name only in the letter after the release number
// (INTER61A.ZIP to INTER61F.ZIP), itself among them, in name order. A release spreads
// the parts of one list over several archives, so they are unpacked as one.
std::vector<std::string> releaseArchivesOf(const std::string& archive);

// Whether `path` asks for a list in archives: it names an archive
// (X.ZIP), a list in one (X.ZIP/NAME, which is no file of its own), or a
// folder that holds archives.
bool namesArchivedList(const std::string& path);

struct ArchivedListOpening {
    std::string listPath;    // the unpacked list to open
    std::string archivePath; // the same as ARCHIVE/NAME, which opens it again
    std::string error;       // why there is none
};

// Unpacks the release of the archive `path` names (or of the first archive
// of a folder that holds a list) into the cache and names the list to open:
// NAME, or the release's main list (the interrupt list first).
ArchivedListOpening openArchivedList(const std::string& path, const std::string& cacheRoot, const ArchiveLimits& limits = {});

// A list the archives of a folder offer, from their directories alone.
struct ArchivedListChoice {
    std::string path;     // ARCHIVE/NAME, as openArchivedList takes it
    std::string name;     // the list, or the first of its parts ("INTERRUP.A")
    std::string parts;    // the letters of its parts ("A-R", "A-C, F"), empty for a whole list
    std::string archives; // its release's archives ("INTER61A-D.ZIP"), or the one archive
};

// The lists the archives of `folder` hold, a release's parts of one list as
// one choice, the interrupt list first; the folder's archives as far as
// `maxArchives` are read, each to `limits.maxEntries` entries. An archive
// that cannot be read offers what it showed before the fault.
std::vector<ArchivedListChoice> archivedListsIn(const std::string& folder, std::size_t maxArchives = 32,
    const ArchiveLimits& limits = {});

} // namespace tavo
