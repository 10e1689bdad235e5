#pragma once

#include "archive/archive_limits.h"

#include <string>
#include <vector>

namespace tavo {

// The lists of archives, unpacked into a folder of the cache.
struct UnpackedLists {
    std::string folder;             // empty when nothing was unpacked
    std::vector<std::string> names; // the lists' file names, in name order
    std::string error;              // why nothing was unpacked
};

// Unpacks the lists of `archives` (one archive, or those of one release,
// whose lists make one folder) into a folder of `cacheRoot` named after the
// first archive and a hash of each one's full path, size and time, once: a
// later call for the same archives finds the folder and checks that its
// lists are all there at their sizes. The lists are written into a
// temporary folder beside it, renamed into place when all are written and
// checked, so that a refused, damaged or interrupted unpacking leaves
// nothing behind and nothing is written outside `cacheRoot`. An archive that
// holds no list, two lists of one name (in any case), or that the reader
// refuses, leaves `folder` empty and says why in `error`. A folder left by
// an earlier version of the same archives is removed.
UnpackedLists unpackArchives(const std::vector<std::string>& archives, const std::string& cacheRoot,
    const ArchiveLimits& limits = {});

inline UnpackedLists unpackArchive(const std::string& archive, const std::string& cacheRoot, const ArchiveLimits& limits = {})
{
    return unpackArchives({ archive }, cacheRoot, limits);
}

// $XDG_CACHE_HOME/tavoviewer/archives (or ~/.cache/...), empty when neither
// can be told.
std::string archiveCacheRoot();

} // namespace tavo
