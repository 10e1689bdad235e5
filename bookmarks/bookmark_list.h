#pragma once

#include "bookmarks/bookmark.h"

#include <string>
#include <vector>

namespace tavo {

class SettingsStore;

// The kept bookmarks, newest first unless the user ordered them otherwise.
class BookmarkList {
public:
    const std::vector<Bookmark>& items() const { return m_items; }

    // The new bookmark goes to the top; one of the same topic goes, so that
    // a place is kept once, where it was last taken.
    void add(const Bookmark& bookmark);
    void remove(std::size_t index);
    // Moves the bookmark at `index` one place up (toward the top) or down.
    void move(std::size_t index, bool up);
    // Adds those not kept already (same topic), at the end; returns how many.
    int merge(const std::vector<Bookmark>& imported);

    // Section [Bookmarks], values bookmark1 and up, read up to the first
    // gap; a value that does not read is passed over.
    void load(SettingsStore& store);
    // Only when the bookmarks differ from those read: every slot, and the
    // slots beyond them that the store held are emptied. False when the
    // store refuses a value.
    bool save(SettingsStore& store);
    bool changed() const { return m_items != m_loaded; }

private:
    std::vector<Bookmark> m_items;
    std::vector<Bookmark> m_loaded;
    int m_storedSlots = 0;
};

inline constexpr const char* kBookmarksSection = "Bookmarks";
std::string bookmarkSlotName(int slot); // "bookmark1" for slot 0

// The bookmarks of a settings file read as text, for tavolist, which has
// no settings store: the [Bookmarks] section's values in slot order.
std::vector<Bookmark> bookmarksOfIniText(std::string_view ini);

} // namespace tavo
