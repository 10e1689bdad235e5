#pragma once

#include <string>
#include <vector>

namespace tavo {

// One item of the List menu for a list file of the list directory.
struct ListMenuItem {
    std::string name;       // "ListListFile0", ...
    std::string caption;    // "Interrup.lst", or for a set of parts "INTERRUP (parts A-R)"
    std::string hint;       // "Open Interrup.lst"
    std::string path;       // list directory + the name found on the disk
    bool isDefault = false; // INTERRUP.LST: drawn bold
    std::string shortcut;   // "Shift+I", or empty
    bool checked = false;
};

struct ListMenuModel {
    std::vector<ListMenuItem> items; // at most 20, sorted without regard to case
    bool separatorVisible = false;
    std::string otherCaption; // "&Other..." or "&Open..."
    bool otherChecked = false;
};

inline constexpr int kMaxListMenuItems = 20;

// The List menu for the names found in the list directory. `listDirectory`
// ends in '/'. `currentListPath` marks its item, or "&Other..." when it names
// an existing file without an item. `currentListExists` says whether it does.
ListMenuModel BuildListMenu(const std::vector<std::string>& namesOnDisk, const std::string& listDirectory,
    const std::string& currentListPath, bool currentListExists);

// The names in `directory` that match "*.LST" in any case and are regular
// files or links to them: a folder, a FIFO or a device cannot be a list.
// A list published in parts is named once, by its first part (listFilesOf);
// a part that is read alone is left out. Names are the bytes the directory holds.
std::vector<std::string> findListFiles(const std::string& directory);

// "Interrup.lst" for "INTERRUP.LST": first character upper-cased, the rest lower-cased (ASCII).
std::string listMenuCaption(const std::string& fileName);

// Index of the first item whose path equals `chosenPath` after upper-casing
// ASCII letters, or -1.
int findListMenuItem(const ListMenuModel& model, const std::string& chosenPath);

} // namespace tavo
