#pragma once

#include "catalogue/topic_store.h"
#include "platform/dir_entry.h"

#include <map>
#include <mutex>
#include <string>

namespace tavo {

// A list the user has not opened, as a link or a search reads it: its table
// (null when it cannot be loaded), the entry of the file it was made from,
// and why it could not be loaded.
struct UnopenedList {
    SharedTopicStore store;
    DirEntry entry;
    bool missing = false;    // nothing at the path
    bool unopenable = false; // it could not be opened for reading (its rights may change alone)
    std::string note;        // with no table: why, in a sentence
    std::string why;         // with no table, when known: what the link's note adds ("it is a folder, not a list file")
    std::string name;        // as the catalogue names it: a set of parts by its letters
};

// Reads the list at `path` from its current index file, or by a scan in
// memory; no index is written and nothing is shown. A part is read with its
// set (listFilesOf), unless `partAlone`.
UnopenedList loadUnopenedList(const std::string& path, bool partAlone = false);

// The lists of a folder other than the open one, each loaded once and kept
// while its file is unchanged (a list that cannot be loaded too, so that a
// damaged one is not scanned again at every look). One cache serves the
// links and the search of all topics; the search asks from its own thread,
// so the map is guarded, and what it hands out is immutable.
class FolderLists {
public:
    // The list at `path` as it is now: kept, or loaded again when its file changed.
    UnopenedList list(const std::string& path);
    // Drops what is kept of `path` (its file changed under a reader).
    void forget(const std::string& path);
    // Drops everything (another folder is open).
    void clear();

private:
    std::mutex m_mutex;
    std::map<std::string, UnopenedList> m_lists;
};

} // namespace tavo
