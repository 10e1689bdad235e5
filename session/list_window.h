#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace tavo {

// What the session asks of the window that shows its lists: the parts of
// showing a topic that are the window's (its boxes, the category, the grid).
class ListWindow {
public:
    // Opens the list at `path` as the List menu would, but what would be a
    // box is kept in `note` instead (the first such text); true when it opened.
    virtual bool openListQuietly(const std::string& path, QString& note) = 0;
    // Makes the row of the open list's topic at `offset` the current one,
    // showing every category when the topic's own hides it; false when no row shows it.
    virtual bool makeTopicRowCurrent(std::int32_t offset) = 0;
    // Shows the current row's topic, as a click on it does.
    virtual void showCurrentTopic() = 0;

protected:
    ~ListWindow() = default;
};

} // namespace tavo
