#include "shell/list_menu_items.h"

#include "platform/folder_listing.h"
#include "platform/list_parts.h"
#include "text/ascii_case.h"

#include <algorithm>

namespace tavo {

namespace {

// Case-blind first, then the raw bytes, so that names differing only in case
// still come out in the same order on every run.
bool namesBefore(const std::string& a, const std::string& b)
{
    // The casts make bytes above 127 sort after the ASCII letters; a signed char would put them
    // first.
    const auto folded = [](char x, char y) {
        return static_cast<unsigned char>(lowerAsciiChar(x)) < static_cast<unsigned char>(lowerAsciiChar(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    // Past both tests the names are equal but for case, and the raw bytes decide: PORTS.LST comes
    // before Ports.lst because 'O' (79) is below 'o' (111).
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    return a < b;
}

bool matchesListPattern(const std::string& name)
{
    static const std::string kSuffix = ".LST";
    // The length is tested first, as the subtraction would wrap around for a name shorter than the
    // suffix.
    return name.size() >= kSuffix.size() && upperAscii(name.substr(name.size() - kSuffix.size())) == kSuffix;
}

// A name with a one-letter extension may be a part of a list published in parts.
bool mayBePart(const std::string& name)
{
    const std::size_t n = name.size();
    if (n < 3 || name[n - 2] != '.')
        return false;
    const char c = name[n - 1];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct KnownList {
    const char* name;
    const char* shortcut;
};

const KnownList kKnownLists[] = {
    { "INTERRUP.LST", "Shift+I" },
    { "PORTS.LST", "Shift+P" },
    { "MEMORY.LST", "Shift+M" },
    { "CMOS.LST", "Shift+C" },
};

} // namespace

std::string listMenuCaption(const std::string& fileName)
{
    std::string caption = fileName;
    for (std::size_t i = 0; i < caption.size(); ++i)
        caption[i] = i == 0 ? upperAsciiChar(caption[i]) : lowerAsciiChar(caption[i]);
    return caption;
}

ListMenuModel BuildListMenu(const std::vector<std::string>& namesOnDisk, const std::string& listDirectory,
    const std::string& currentListPath, bool currentListExists)
{
    std::vector<std::string> names = namesOnDisk;
    std::sort(names.begin(), names.end(), namesBefore);
    if (names.size() > std::size_t(kMaxListMenuItems))
        names.resize(kMaxListMenuItems);

    ListMenuModel model;
    model.otherChecked = !currentListPath.empty() && currentListExists;
    const std::string currentUpper = upperAscii(currentListPath);
    int checkedIndex = -1;

    std::vector<std::string> upperNames;
    for (const std::string& name : names)
        upperNames.push_back(upperAscii(name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        ListMenuItem item;
        item.name = "ListListFile" + std::to_string(i);
        // The file system tells case apart, so the path keeps the name as found.
        item.path = listDirectory + names[i];
        // A set of parts stands as one list, under its whole list's name
        // where that list itself is not there.
        std::string upper = upperNames[i];
        item.caption = listMenuCaption(names[i]);
        if (mayBePart(names[i])) {
            if (const ListFiles files = listFilesOf(item.path); files.isSet()) {
                item.caption = listFilesName(files);
                const std::string whole = upperAscii(wholeListName(files));
                if (std::find(upperNames.begin(), upperNames.end(), whole) == upperNames.end())
                    upper = whole;
            }
        }
        item.hint = "Open " + item.caption;
        // Radio items: a later match takes the mark from an earlier one.
        if (upperAscii(item.path) == currentUpper)
            checkedIndex = int(i);
        for (const KnownList& known : kKnownLists) {
            if (upper == known.name) {
                item.shortcut = known.shortcut;
                item.isDefault = upper == "INTERRUP.LST";
            }
        }
        model.items.push_back(std::move(item));
    }
    if (checkedIndex >= 0) {
        model.items[std::size_t(checkedIndex)].checked = true;
        model.otherChecked = false;
    }

    model.separatorVisible = !model.items.empty();
    model.otherCaption = model.items.empty() ? "&Open..." : "&Other...";
    return model;
}

std::vector<std::string> findListFiles(const std::string& directory)
{
    std::vector<std::string> names;
    std::vector<std::string> partNames;
    for (FolderEntry& entry : listFolder(directory)) {
        if (!entry.regularFile)
            continue;
        if (matchesListPattern(entry.name))
            names.push_back(std::move(entry.name));
        else if (mayBePart(entry.name))
            partNames.push_back(std::move(entry.name));
    }
    // Each set once, by its first part; a part read alone is no list here.
    std::sort(partNames.begin(), partNames.end());
    std::vector<std::string> covered;
    for (const std::string& name : partNames) {
        const std::string path = directory + name;
        if (std::find(covered.begin(), covered.end(), path) != covered.end())
            continue;
        const ListFiles files = listFilesOf(path);
        if (!files.isSet())
            continue;
        covered.insert(covered.end(), files.paths.begin(), files.paths.end());
        names.push_back(files.path().substr(directory.size()));
    }
    return names;
}

int findListMenuItem(const ListMenuModel& model, const std::string& chosenPath)
{
    const std::string chosenUpper = upperAscii(chosenPath);
    for (std::size_t i = 0; i < model.items.size(); ++i)
        if (upperAscii(model.items[i].path) == chosenUpper)
            return int(i);
    return -1;
}

} // namespace tavo
