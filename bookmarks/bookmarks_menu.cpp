/*
 * Ties the bookmark list to the menu and to the host that shows topics. The bookmark items are
 * thrown away and built again each time the menu drops down, so changes made by addBookmark or the
 * manage dialog need no update of the menu. Opening a bookmark runs from its index through locate,
 * which finds the topic's present offset, to the host, which shows the topic and then scrolls to
 * the line. The dialog uses the same locate and open, so both places agree on which topics are
 * gone.
 */
#include "bookmarks/bookmarks_menu.h"

#include "bookmarks/bookmark_place.h"
#include "bookmarks/bookmarks_dialog.h"
#include "catalogue/list_text.h"
#include "text/list_text_qstring.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace tavo {

QString bookmarkCaption(const Bookmark& bookmark)
{
    // The file name is in the file system's bytes, identifier and title in the list's text
    // encoding, so each is decoded its own way.
    return QFile::decodeName(QByteArray::fromStdString(fileNameOf(bookmark.listPath))) + ": " + fromListText(bookmark.identifier)
        + "  " + fromListText(bookmark.title);
}

BookmarksMenu::BookmarksMenu(BookmarkHost& host, QMenuBar& bar, QAction* before, const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_guard(guard)
{
    m_menu = new QMenu(tr("&Bookmarks"), &bar);
    m_menu->setObjectName("BookmarksMenu");
    // A QMenu shows no tool tips by default; rebuild puts the list's path or the reason for a
    // greyed item there.
    m_menu->setToolTipsVisible(true);
    bar.insertMenu(before, m_menu);
    m_add = m_menu->addAction(tr("Add bookmark"));
    m_add->setObjectName("BookmarksAdd");
    m_add->setShortcut(QKeySequence(tr("Ctrl+D")));
    m_add->setStatusTip(tr("Keep the shown topic as a bookmark"));
    m_manage = m_menu->addAction(tr("Manage bookmarks..."));
    m_manage->setObjectName("BookmarksManage");
    m_manage->setStatusTip(tr("Order, delete, import and export the bookmarks"));
    m_separator = m_menu->addSeparator();
    m_separator->setVisible(false);
    m_guard.connect(m_add, &QAction::triggered, this, &BookmarksMenu::addBookmark);
    m_guard.connect(m_manage, &QAction::triggered, this, &BookmarksMenu::manageBookmarks);
    m_guard.connect(m_menu, &QMenu::aboutToShow, this, &BookmarksMenu::rebuild);
}

void BookmarksMenu::addBookmark()
{
    const std::optional<Bookmark> place = m_host.shownPlace();
    if (!place) {
        m_host.note(tr("No topic is shown to keep as a bookmark"));
        return;
    }
    m_bookmarks.add(*place);
    m_host.note(tr("Bookmark added: %1").arg(bookmarkCaption(*place)));
}

void BookmarksMenu::manageBookmarks()
{
    BookmarksDialog dialog(*this, m_host.window());
    dialog.exec();
}

std::optional<std::int32_t> BookmarksMenu::locate(const Bookmark& bookmark)
{
    // The open list's table is at hand from the host; other lists go through m_tables, which keeps
    // what it has loaded. This matters because rebuild calls locate once for each bookmark
    // whenever the menu opens.
    const SharedTopicStore table = bookmark.listPath == m_host.openListPath() ? m_host.openTable()
                                                                              : m_tables.tableOf(bookmark.listPath);
    if (!table)
        return std::nullopt;
    const std::optional<std::size_t> row = findBookmarkedTopic(*table, bookmark);
    if (!row)
        return std::nullopt;
    return table->offset(*row);
}

bool BookmarksMenu::open(std::size_t index)
{
    if (index >= m_bookmarks.items().size())
        return false;
    // A copy, because the line is still needed after showTopicAt; a reference would hold only as
    // long as the list stays unchanged.
    const Bookmark bookmark = m_bookmarks.items()[index];
    const std::optional<std::int32_t> offset = locate(bookmark);
    if (!offset) {
        m_host.note(tr("The topic of this bookmark is no longer in %1")
                        .arg(QFile::decodeName(QByteArray::fromStdString(fileNameOf(bookmark.listPath)))));
        return false;
    }
    // The line belongs to the bookmark's topic, so scrolling waits until that topic is shown.
    if (!m_host.showTopicAt(bookmark.listPath, *offset))
        return false;
    m_host.scrollToLine(bookmark.line);
    return true;
}

void BookmarksMenu::rebuild()
{
    // Deleting an action also takes it out of the menu. The pointers must be cleared along with
    // it, or the next rebuild would delete them again.
    for (QAction* item : m_items)
        delete item;
    m_items.clear();
    const std::vector<Bookmark>& items = m_bookmarks.items();
    m_separator->setVisible(!items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* item = m_menu->addAction(bookmarkCaption(items[i]));
        item->setObjectName(QString("BookmarkItem%1").arg(i));
        if (!locate(items[i])) {
            item->setEnabled(false);
            item->setText(item->text() + tr("  (topic gone)"));
            item->setToolTip(tr("The topic of this bookmark is no longer in %1")
                                 .arg(QFile::decodeName(QByteArray::fromStdString(items[i].listPath))));
        } else {
            item->setToolTip(QFile::decodeName(QByteArray::fromStdString(items[i].listPath)));
        }
        // The item holds an index, not the bookmark; it fits the list because the items are built
        // anew at each opening of the menu.
        connect(item, &QAction::triggered, this, [this, i] { m_guard.run([&] { open(i); }); });
        m_items.push_back(item);
    }
}

bool BookmarksMenu::saveLastPlace(SettingsStore& store, char category)
{
    const std::optional<Bookmark> place = m_host.shownPlace();
    // With no topic shown nothing is written, and that counts as success.
    return !place || m_lastPlaceStore.save(store, LastPlace { *place, category });
}

} // namespace tavo
