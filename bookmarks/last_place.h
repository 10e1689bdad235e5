#pragma once

#include "bookmarks/bookmark.h"

#include <optional>

namespace tavo {

class SettingsStore;

// Where the reader stopped: the shown topic and its line in view, as a
// bookmark, and the category the grid showed. Section [LastPlace].
struct LastPlace {
    Bookmark place;
    char category = 0;
    bool operator==(const LastPlace&) const = default;
};

class LastPlaceStore {
public:
    std::optional<LastPlace> load(SettingsStore& store);
    // Writes only a place other than the one read. False when the store refuses a value.
    bool save(SettingsStore& store, const LastPlace& place);

private:
    std::optional<LastPlace> m_loaded;
};

} // namespace tavo
