#pragma once

#include "catalogue/folder_lists.h"
#include "catalogue/topic_store.h"
#include "fulltext/fulltext_search.h"
#include "platform/list_parts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavo {

class ListCatalogue;

// A list as a search sees it: its path and file name, the table its hits
// point into and the size that table was made for.
struct SearchedList {
    std::string path;
    std::string name;
    SharedTopicStore topics;
    std::int64_t size = 0;
    std::uint32_t dosTime = 0; // the list's last-write time the table was made for
};
using SharedSearchedList = std::shared_ptr<const SearchedList>;

// Opens the list at `path` for a search: its current index file, or a scan
// in memory; a search writes no index. Null, with `note` saying why, when
// it cannot be opened or loaded. Nothing of it is shown.
// A part opens with its set, as in the viewer; `name` is then the set's.
SharedSearchedList openListForSearch(const std::string& path, std::string& note);
// The files as given: a single part alone, a set as one list.
SharedSearchedList openListForSearch(const ListFiles& files, std::string& note);

// A loaded list as a search sees it; null when it has no table.
SharedSearchedList searchedList(const std::string& path, const UnopenedList& loaded);
// The open list as a search sees it; a search keeps it as long as its hits.
SharedSearchedList searchedList(const ListCatalogue& open);

// The paths of the lists in `directory` (which ends in '/'), as the List
// menu finds them, in name order: a set of parts once, by its first part.
std::vector<std::string> listPathsInFolder(const std::string& directory);

// The folder part of a list's path, ending in '/': "./" for a bare name.
std::string folderOfList(const std::string& listPath);

} // namespace tavo
