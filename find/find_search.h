#pragma once

#include <QString>

namespace tavo {

class FindHost;

// One search's input, as the find dialog holds it.
struct FindRequest {
    QString text;
    bool matchCase = false;
    bool wholeWords = false;
    int searchIn = 0; // 0: the topic view's identifiers and titles; else the topic pane
};

// The search state of the find dialog and the search itself. Each search
// runs from `searchStart()` to the end and never wraps: a miss says so and
// starts the next search from the beginning. A search backwards looks
// before the last hit (from the end when there is none) and leaves the
// start after its own hit, so that searching on forwards goes on from there.
class FindSearch {
public:
    int searchStart() const { return m_searchStart; }
    void setSearchStart(int start) { m_searchStart = start; }

    // The find-hit marker: set when a search in the topic view moves the
    // grid to a hit, until the main window has repainted the grid.
    bool findHitMarker() const { return m_findHit; }
    void clearFindHitMarker(FindHost* host);

    enum class Direction { Forward, Backward };
    void run(FindHost& host, const FindRequest& request, Direction direction = Direction::Forward);

    static QString notFoundText(const QString& text);

private:
    // Where the focus goes after a hit.
    enum class Focus { None, TopicsGrid, TopicPane };
    Focus searchTopicView(FindHost& host, const FindRequest& request, Direction direction);
    Focus searchTopicPane(FindHost& host, const FindRequest& request, Direction direction);
    void reportNotFound(FindHost& host, const FindRequest& request);

    int m_searchStart = 0;
    bool m_findHit = false;
};

} // namespace tavo
