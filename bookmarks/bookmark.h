#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

// A kept place: the topic of a list, by identifier, title and offset, and
// the line of that topic at the top of the pane. Bytes, as the list and
// the file system spell them.
struct Bookmark {
    std::string listPath;
    std::string identifier;
    std::string title;
    std::int32_t offset = 0;
    int line = 0;

    bool sameTopic(const Bookmark& other) const
    {
        return listPath == other.listPath && identifier == other.identifier && title == other.title;
    }
    bool operator==(const Bookmark&) const = default;
};

// One line of the text file that moves bookmarks between machines: list,
// identifier, title, offset, line, tab-separated; a tab, a line break or a
// backslash within a field written as \t, \n, \r, \\.
std::string bookmarkLine(const Bookmark& bookmark);
// Nothing for a line that is not one (a wrong field count, a number that does not read).
std::optional<Bookmark> parseBookmarkLine(std::string_view line);

// A bookmark as one settings value: the fields of bookmarkLine with every
// byte outside letters, digits and "._-/" as %XX, joined by '|', so that
// the settings file holds it as written and tavolist reads it without Qt.
std::string bookmarkValue(const Bookmark& bookmark);
std::optional<Bookmark> parseBookmarkValue(std::string_view value);

} // namespace tavo
