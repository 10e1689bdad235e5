#pragma once

#include <string>

namespace tavo {

class ListCatalogue;
class RandomAccessFile;

enum class ListOpening {
    Missing,       // no such file: nothing was changed
    Failed,        // an input/output error, reported through the feedback
    FromIndexFile, // the table came from the current index file
    Scanned,       // the table came from a scan of the list
};

// Makes `path` the open list: it must be an existing file; the catalogue is
// filled from its current index file or by a scan; `listHandle`, through
// which the topics are read, is opened on it.
ListOpening openListFile(ListCatalogue& catalogue, RandomAccessFile& listHandle, const std::string& path,
    bool dontUseIndexFile);

} // namespace tavo
