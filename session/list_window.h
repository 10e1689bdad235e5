#pragma once

#include <string>

namespace tavo {

// What the session asks of the window that shows its lists: opening a list
// on the way to a topic of it, which is the window's (its categories, its grid).
class ListWindow {
public:
    // Opens the list at `path` as the List menu would; what would be a box
    // meanwhile goes to the session's keepQuietNote instead (opensQuietly).
    // True when it opened.
    virtual bool openListQuietly(const std::string& path) = 0;

protected:
    ~ListWindow() = default;
};

} // namespace tavo
