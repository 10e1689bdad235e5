#pragma once

#include "fulltext/list_folder_search.h"

#include <cstdint>
#include <optional>
#include <string>

class QMainWindow;
class QMenu;

namespace tavo {

// What the search of all topics needs of the main window, and nothing more.
class SearchAllHost {
public:
    virtual ~SearchAllHost() = default;

    // The window the pane docks in, and the menu its command goes into.
    virtual QMainWindow& window() = 0;
    virtual QMenu& searchMenu() = 0;

    // The open list as it is loaded (no reading), or null when none is open.
    virtual SharedSearchedList openList() const = 0;
    // The folder's other lists, loaded once for the links and the searches;
    // it outlives the search's thread.
    virtual FolderLists& folderLists() = 0;
    // The folder whose lists "every list" searches, ending in '/': the List
    // menu's, or where the open list lies when no list folder is set.
    virtual std::string listFolder() const = 0;
    virtual void focusTopicsGrid() = 0;
    // Scrolls the topics grid so that its current row is in view.
    virtual void keepCurrentTopicInView() = 0;

    // The pane's own values among the settings, kept only when the main
    // window keeps its settings.
    virtual std::optional<std::string> readSetting(const std::string& name) = 0;
    virtual void writeSetting(const std::string& name, const std::string& value) = 0;
};

} // namespace tavo
