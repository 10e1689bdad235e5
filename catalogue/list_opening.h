#pragma once

#include <string>

namespace tavo {

class ListCatalogue;
class RandomAccessFile;

enum class ListOpening {
    Missing, // no such file: nothing was changed
    Refused, // the list cannot be loaded (reported as a warning): nothing was changed
    Failed,  // an input/output error, or the list changed while it was opened, reported through the feedback: nothing was changed
    Unopenable,    // the list's handle cannot be opened (errno tells why), not reported: nothing was changed
    FromIndexFile, // the table came from the current index file
    Scanned,       // the table came from a scan of the list
};

inline bool listIsOpened(ListOpening opening)
{
    return opening == ListOpening::FromIndexFile || opening == ListOpening::Scanned;
}

// Why `path` cannot be opened as a list, in the words of the viewer's
// boxes: "a FIFO (named pipe), not a list file", "2 GiB or more, too large
// for a list" (what "it is" precedes); empty for a regular file of a size an
// index can hold, and for nothing at all.
std::string whatKeepsFromList(const std::string& path);
// The whole message: `Unable to open "PATH": it is ... !`, or `Unable to
// find "PATH" !` when nothing is there; empty when the list may be opened.
std::string listRefusalText(const std::string& path);

// Makes `path` the open list: it must be an existing file (a part opens
// with its set, unless the catalogue's openPartAlone says not); a new table is
// filled from its current index file or by a scan, and a new handle, through
// which the topics are read, is opened on it. Only when both are in place do
// they replace `catalogue`'s and `listHandle`'s, and does the feedback hear of
// the new categories and status; otherwise the previous list stays open just
// as it was. The handle is opened before the table is made: a list whose
// files change meanwhile is not opened (Failed). The catalogue's
// `forcedRebuild` applies to the new table.
ListOpening openListFile(ListCatalogue& catalogue, RandomAccessFile& listHandle, const std::string& path, bool dontUseIndexFile);

// A list the user has not opened (one a folder's search reads): its
// current index file is read, and no index is written for it, whatever the
// setting; the list is scanned in memory.
inline ListOpening openListWithoutWritingIndex(ListCatalogue& catalogue, RandomAccessFile& listHandle, const std::string& path)
{
    return openListFile(catalogue, listHandle, path, true);
}

} // namespace tavo
