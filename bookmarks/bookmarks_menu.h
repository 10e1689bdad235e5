#pragma once

#include "bookmarks/bookmark_host.h"
#include "bookmarks/bookmark_list.h"
#include "bookmarks/last_place.h"
#include "bookmarks/topic_tables.h"
#include "ui/guarded_handler.h"

#include <QObject>

#include <optional>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;

namespace tavo {

class SettingsStore;

// The Bookmarks menu: "Add bookmark" (Ctrl+D) keeps the shown topic,
// "Manage bookmarks..." orders, deletes, imports and exports them, and
// below them one item per bookmark, which shows its topic found again by
// identifier and title, or is greyed with a note when the topic is gone.
class BookmarksMenu : public QObject {
    Q_OBJECT
public:
    BookmarksMenu(BookmarkHost& host, QMenuBar& bar, QAction* before, const HandlerGuard& guard, QObject* parent);

    QMenu* menu() const { return m_menu; }
    BookmarkList& bookmarks() { return m_bookmarks; }
    BookmarkHost& host() const { return m_host; }
    void load(SettingsStore& store) { m_bookmarks.load(store); }
    bool save(SettingsStore& store) { return m_bookmarks.save(store); }

    // Where the reader stopped in the last run: read once at start, taken
    // once to go back there, and the shown place kept at exit (in the
    // `category` the grid shows); without a shown topic the one read stays.
    void loadLastPlace(SettingsStore& store) { m_lastPlace = m_lastPlaceStore.load(store); }
    std::optional<LastPlace> takeLastPlace() { return std::exchange(m_lastPlace, std::nullopt); }
    // False when the store refuses a value.
    bool saveLastPlace(SettingsStore& store, char category);

    // Keeps the shown topic; a note when none is shown.
    void addBookmark();
    void manageBookmarks();
    // Shows the bookmark's topic; false, after a note, when it is gone.
    bool open(std::size_t index);
    // Where the bookmark's topic is now: the table's offset; nothing when it is gone.
    std::optional<std::int32_t> locate(const Bookmark& bookmark);
    // The menu's items for the bookmarks, as shown when it drops down.
    void rebuild();

private:
    BookmarkHost& m_host;
    HandlerGuard m_guard;
    QMenu* m_menu = nullptr;
    QAction* m_add = nullptr;
    QAction* m_manage = nullptr;
    QAction* m_separator = nullptr;
    std::vector<QAction*> m_items;
    BookmarkList m_bookmarks;
    TopicTables m_tables;
    LastPlaceStore m_lastPlaceStore;
    std::optional<LastPlace> m_lastPlace;
};

// A bookmark's text in menus and the manage dialog: "LIST: id  title".
QString bookmarkCaption(const Bookmark& bookmark);

} // namespace tavo
