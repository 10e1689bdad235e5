#pragma once

#include "bookmarks/bookmark.h"
#include "catalogue/topic_store.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace tavo {

class Dialogs;

// What the bookmarks need of the window that shows topics.
class BookmarkHost {
public:
    virtual ~BookmarkHost() = default;
    // The shown topic as a bookmark (its line: the first in view); nothing when none is shown.
    virtual std::optional<Bookmark> shownPlace() = 0;
    // The open list and its table, so that a bookmark of it needs no second loading.
    virtual std::string openListPath() = 0;
    virtual SharedTopicStore openTable() = 0;
    // Shows a topic the way every topic is shown (the history gains it);
    // false, after a note, when it cannot.
    virtual bool showTopicAt(const std::string& listPath, std::int32_t offset) = 0;
    // Puts the shown topic's line `line` at the top of the pane.
    virtual void scrollToLine(int line) = 0;
    virtual void note(const QString& text) = 0;
    virtual Dialogs& dialogs() = 0;
    virtual QWidget* window() = 0;
};

} // namespace tavo
