/*
 * Fills the top of the File menu with the open item and a submenu of recent lists, and turns files
 * dropped on the window into requests to open them. Nothing is opened here: choices and drops
 * leave as signals, and the owner reports back through listOpened(), which records the path and
 * rebuilds the submenu. For a list out of an archive, listUnpacked() has to come before
 * listOpened(), since the stored pair decides which name is recorded. Paths travel as file system
 * bytes and are decoded only for display.
 */
#include "shell/list_opening_actions.h"

#include "archive/archived_lists.h"
#include "platform/dir_entry.h"

#include <QCoreApplication>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace tavo {

ListOpeningActions::ListOpeningActions(QMenu& fileMenu, QWidget& dropTarget, QObject* parent)
    : QObject(parent)
    , m_fileMenu(fileMenu)
{
    // Everything below is inserted before this same action, so the order becomes open item, recent
    // submenu, separator, then the old items. In an empty menu it is null, and inserting before
    // null appends.
    QAction* first = m_fileMenu.actions().isEmpty() ? nullptr : m_fileMenu.actions().constFirst();

    // Owned by the menu's owner, as the designed actions are: found by name.
    QObject* owner = parent ? parent : this;
    m_open = new QAction(QCoreApplication::translate("tavo::ListOpeningActions", "&Open list..."), owner);
    m_open->setObjectName("FileOpenlist");
    m_open->setStatusTip(QCoreApplication::translate("tavo::ListOpeningActions", "Open a listfile"));
    m_open->setShortcut(QKeySequence::Open);
    m_fileMenu.insertAction(first, m_open);
    connect(m_open, &QAction::triggered, this, &ListOpeningActions::openRequested);

    m_recentMenu = new QMenu(QCoreApplication::translate("tavo::ListOpeningActions", "&Recent lists"), &m_fileMenu);
    m_recentMenu->setObjectName("FileRecentlists");
    m_recentMenu->setToolTipsVisible(true);
    m_recentMenu->menuAction()->setStatusTip(
        QCoreApplication::translate("tavo::ListOpeningActions", "Open a list opened before"));
    m_fileMenu.insertMenu(first, m_recentMenu);
    // Not a child of the submenu's throwaway items: rebuildRecentMenu() takes this action out and
    // puts it back each time, so it must outlive every rebuild.
    m_clear = new QAction(QCoreApplication::translate("tavo::ListOpeningActions", "&Clear list"), owner);
    m_clear->setObjectName("FileRecentlistsClear");
    m_clear->setStatusTip(QCoreApplication::translate("tavo::ListOpeningActions", "Forget the lists opened before"));
    connect(m_clear, &QAction::triggered, this, [this] {
        m_recent.clear();
        rebuildRecentMenu();
    });
    // A list may have gone since the menu was built.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &ListOpeningActions::refreshRecentItems);

    m_separator = m_fileMenu.insertSeparator(first);
    m_separator->setObjectName("FileMenuSeparatorOpen");
    rebuildRecentMenu();

    dropTarget.setAcceptDrops(true);
    // The filter sees the target's drag events without subclassing it. Qt offers a drag over a
    // child that takes no drops to the nearest parent that does, so such children are covered too.
    dropTarget.installEventFilter(this);
}

// Keeps one pair, which the next call replaces. It stays after listOpened(), so opening the same
// unpacked file again is still recorded under its archive name.
void ListOpeningActions::listUnpacked(const std::string& unpacked, const std::string& archived)
{
    m_unpackedList = unpacked;
    m_archivedList = archived;
}

void ListOpeningActions::listOpened(const std::string& path)
{
    // The test for empty keeps an empty path from matching before anything was unpacked. Any other
    // path than the unpacked one is recorded as it is.
    m_recent.opened(!m_unpackedList.empty() && path == m_unpackedList ? m_archivedList : path);
    rebuildRecentMenu();
}

void ListOpeningActions::rebuildRecentMenu()
{
    // actions() returns a copy of the list, so removing while looping does not disturb it.
    // removeAction() does not delete, hence the explicit delete, which takes the old separator as
    // well.
    for (QAction* item : m_recentMenu->actions()) {
        m_recentMenu->removeAction(item);
        if (item != m_clear)
            delete item;
    }
    int number = 0;
    for (const std::string& path : m_recent.paths()) {
        const QByteArray bytes = QByteArray::fromStdString(path);
        const QString shown = QFile::decodeName(bytes);
        // A name too long for a menu is cut in the middle; the tip has the whole path.
        const QFontMetrics metrics = m_recentMenu->fontMetrics();
        QString caption = metrics.elidedText(QFileInfo(shown).fileName(), Qt::ElideMiddle,
            metrics.averageCharWidth() * kWidestRecentName);
        // Doubled so that the menu shows the character instead of taking it for a mnemonic. Done
        // after the cut, so that the width is measured on the text as shown and no pair is split.
        caption.replace('&', "&&");
        ++number;
        // The first nine get a digit as mnemonic; from the tenth on there is only the name. The
        // caption is filled in last, so a "%1" within a file name stays as it is.
        auto* item = new QAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption, m_recentMenu);
        // Object names count from 0 while the captions count from 1: "&1 ..." is FileRecentlist0.
        item->setObjectName(QStringLiteral("FileRecentlist%1").arg(number - 1));
        item->setToolTip(shown);
        item->setStatusTip(QCoreApplication::translate("tavo::ListOpeningActions", "Open %1").arg(shown));
        // refreshRecentItems() reads the path back from here. The bytes are kept because decoding
        // for display may not be reversible for every name.
        item->setData(bytes);
        connect(item, &QAction::triggered, this, [this, bytes] { emit openPathRequested(bytes); });
        m_recentMenu->addAction(item);
    }
    m_recentMenu->addSeparator();
    m_recentMenu->addAction(m_clear);
    m_recentMenu->menuAction()->setEnabled(!m_recent.paths().empty());
    refreshRecentItems();
}

void ListOpeningActions::refreshRecentItems()
{
    for (QAction* item : m_recentMenu->actions()) {
        if (item == m_clear || item->isSeparator())
            continue;
        // Greyed, its path still in the tip, so that the user sees what went.
        const std::string path = item->data().toByteArray().toStdString();
        // An entry of the form ARCHIVE/NAME is not a file on the disk by itself, so it gets a test
        // of its own.
        item->setEnabled(fileExists(path) || namesArchivedList(path));
    }
}

// Takes the first URL that is local and names an existing file; later ones are ignored. Null data
// or data without URLs gives an empty result, which eventFilter() reads as "not ours".
QByteArray ListOpeningActions::droppedList(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QByteArray path = QFile::encodeName(url.toLocalFile());
        if (fileExists(path.toStdString()))
            return path;
    }
    return {};
}

bool ListOpeningActions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves the two.
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedList(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        // Always a copy, whatever the source proposes: after a move the source could remove its
        // file.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QByteArray path = droppedList(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        emit openPathRequested(path);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace tavo
