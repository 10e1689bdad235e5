/*
 * Turns lists into the shared records a full-text search holds on to, and finds which lists a
 * folder offers. Both openListForSearch overloads load through loadUnopenedList, pass its note on
 * and leave the record to searchedList; a list already open in a ListCatalogue lends its own topic
 * store instead of being loaded again.
 */
#include "fulltext/list_folder_search.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "shell/list_menu_items.h"

#include <algorithm>

namespace tavo {

SharedSearchedList searchedList(const std::string& path, const UnopenedList& loaded)
{
    if (!loaded.store)
        return nullptr;
    auto list = std::make_shared<SearchedList>();
    list->path = path;
    // A load that gives no name falls back to the file name in the path.
    list->name = loaded.name.empty() ? fileNameOf(path) : loaded.name;
    list->topics = loaded.store;
    list->size = loaded.entry.size;
    list->dosTime = loaded.entry.dosTime;
    return list;
}

SharedSearchedList searchedList(const ListCatalogue& open)
{
    auto list = std::make_shared<SearchedList>();
    list->path = open.listPath();
    list->name = open.listName();
    list->topics = open.topicStore();
    list->size = open.listEntry().size;
    list->dosTime = open.listEntry().dosTime;
    return list;
}

SharedSearchedList openListForSearch(const std::string& path, std::string& note)
{
    const UnopenedList loaded = loadUnopenedList(path);
    note = loaded.note;
    return searchedList(path, loaded);
}

SharedSearchedList openListForSearch(const ListFiles& files, std::string& note)
{
    // The second argument is true for a single file, which is then loaded without the rest of its
    // set.
    const UnopenedList loaded = loadUnopenedList(files.path(), !files.isSet());
    note = loaded.note;
    return searchedList(files.path(), loaded);
}

std::vector<std::string> listPathsInFolder(const std::string& directory)
{
    std::vector<std::string> names = findListFiles(directory);
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back(directory + name);
    return paths;
}

std::string folderOfList(const std::string& listPath)
{
    const std::string::size_type slash = listPath.rfind('/');
    // The slash is kept: "/a/b.lst" gives "/a/", ready for listPathsInFolder.
    return slash == std::string::npos ? std::string("./") : listPath.substr(0, slash + 1);
}

} // namespace tavo
