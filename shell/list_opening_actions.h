#pragma once

#include "shell/recent_lists.h"

#include <QByteArray>
#include <QObject>

#include <string>

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace tavo {

// File > "Open list..." and File > "Recent lists", and lists dropped onto
// the window. It asks for the opening through its signals; the window says
// which list became the open one through listOpened().
class ListOpeningActions : public QObject {
    Q_OBJECT
public:
    // The items go to the top of `fileMenu`, above what it holds; drops are
    // taken on `dropTarget` and whatever lies inside it.
    ListOpeningActions(QMenu& fileMenu, QWidget& dropTarget, QObject* parent = nullptr);

    QAction* openAction() const { return m_open; }
    QMenu* recentMenu() const { return m_recentMenu; }

    RecentLists& recent() { return m_recent; }
    // Call after the recent lists were changed from outside, as by loading.
    void recentChanged() { rebuildRecentMenu(); }
    // The list at `unpacked` (in the cache) came out of an archive as
    // `archived` (ARCHIVE/NAME): the form the recent lists keep, which opens
    // it again after the cache was cleared.
    void listUnpacked(const std::string& unpacked, const std::string& archived);
    // `path` became the open list; the last list unpacked goes to the recent
    // lists as its archive names it.
    void listOpened(const std::string& path);

    // The first local file of a drop, as bytes; empty when there is none.
    static QByteArray droppedList(const QMimeData* data);

    // A recent list's name wider than this many average characters is cut
    // in the middle in the menu.
    static constexpr int kWidestRecentName = 60;

signals:
    // "Open list..." was chosen.
    void openRequested();
    // A recent list was chosen or a file dropped: the path, as bytes.
    void openPathRequested(const QByteArray& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRecentMenu();
    void refreshRecentItems();

    QMenu& m_fileMenu;
    QAction* m_open = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_separator = nullptr;
    RecentLists m_recent;
    std::string m_unpackedList;
    std::string m_archivedList;
};

} // namespace tavo
