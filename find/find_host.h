#pragma once

#include "find/topic_search.h"

class QString;
class QWidget;

namespace tavo {

class Dialogs;
class TopicPane;

// What the find dialog needs of the main window, and nothing more.
class FindHost {
public:
    virtual ~FindHost() = default;

    // --- read by the search
    virtual const TopicRows& topicViewRows() const = 0;
    virtual int currentTopicRow() const = 0;
    virtual TopicPane* topicPane() const = 0;
    // A topic is shown: the current topic offset is not empty.
    virtual bool topicShown() const = 0;
    virtual Dialogs& dialogs() const = 0;
    // The parent of the not-found message.
    virtual QWidget* messageParent() const = 0;

    // --- called by the search
    // Gives the topics grid the focus when it can take it; otherwise nothing.
    // Called after the busy state has ended.
    virtual void focusTopicsGrid() = 0;
    // Makes `row` current with the effects of a click on the grid: with
    // singleclickview on, its topic is loaded, once. Called only with a row
    // other than the current one.
    virtual void selectTopicRow(int row) = 0;
    // While set, the grid draws its selected row in the find-hit colours.
    virtual void setFindHitMarker(bool on) = 0;
    // The third panel of the status bar.
    virtual void setStatusHint(const QString& text) = 0;
    // Disables the main window and shows the hourglass, or undoes both.
    virtual void setSearchBusy(bool busy) = 0;
};

} // namespace tavo
