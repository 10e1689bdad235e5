#pragma once

#include "shell/settings.h"
#include "text/code_page.h"

#include <string>

namespace tavo {

// The main window as the configuration dialog sees it: what the dialog
// reads, and the immediate effects its "Ok" has.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;

    virtual Settings& settings() = 0;
    virtual bool helpAvailable() const = 0;
    // The folder of the program file, the current directory when no list location is set.
    virtual std::string programDirectory() const = 0;

    // A full path ending in '/'.
    virtual void setListDirectory(const std::string& directory) = 0;
    // Rebuilds the List menu from the list directory.
    virtual void BuildListMenu() = 0;
    // Loads the topic at the topic view's current row; nothing while the view is empty.
    virtual void LoadTopic() = 0;
    // The topic pane's font size, and the topics grid's (row height points + 9).
    virtual void setTopicFontSize(int points) = 0;
    // The stored list folder is kept though it cannot be used now.
    virtual void listFolderNotFound(const std::string& /*folder*/) {}
    // Shows the grid's and the category selector's text in `page`; the topic is reloaded apart.
    virtual void setListCodePage(CodePage page) = 0;
};

} // namespace tavo
