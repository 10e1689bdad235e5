#include "forms/main_window.h"
#include "forms/main_window_search_all.h"
#include "forms/topics_height_share.h"

#include "fulltext/search_all_controller.h"
#include "platform/dir_entry.h"
#include "session/list_session.h"
#include "shell/qt_settings_store.h"
#include "shell/settings.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>

#include <limits>
#include <memory>

using namespace tavo;

// ---- the search of all topics ----

namespace {

constexpr const char* kSection = "SearchAll";

} // namespace

SearchAllWindowHost::SearchAllWindowHost(QMainWindow& window, QMenu& searchMenu, ListSession& session, TopicsGrid& grid,
    SettingsStore& store, const Settings& settings, const QString& listDirectory)
    : m_window(window)
    , m_searchMenu(searchMenu)
    , m_session(session)
    , m_grid(grid)
    , m_store(store)
    , m_settings(settings)
    , m_listDirectory(listDirectory)
{
}

SharedSearchedList SearchAllWindowHost::openList() const
{
    if (!m_session.listIsOpen() || m_session.catalogue().topicCount() < 1)
        return nullptr;
    // Made when asked, from the session's own.
    return searchedList(m_session.catalogue());
}

FolderLists& SearchAllWindowHost::folderLists()
{
    return m_session.folderLists();
}

std::string SearchAllWindowHost::listFolder() const
{
    // With no list folder set, the folder is where the open list lies, as
    // for links: the viewer may have been started from anywhere.
    const std::string open = m_session.catalogue().listPath();
    if (m_settings.defstartupdir.empty() && !open.empty())
        return folderOfList(open);
    return QFile::encodeName(m_listDirectory).toStdString();
}

void SearchAllWindowHost::focusTopicsGrid()
{
    if (m_grid.isHidden() || !m_grid.isEnabled())
        return;
    // From the pane floating as a window of its own, back to the main window.
    if (!m_window.isActiveWindow())
        m_window.activateWindow();
    m_grid.setFocus(Qt::OtherFocusReason);
}

void SearchAllWindowHost::keepCurrentTopicInView()
{
    const QModelIndex current = m_grid.currentIndex();
    if (current.isValid())
        m_grid.scrollTo(current);
}

std::optional<std::string> SearchAllWindowHost::readSetting(const std::string& name)
{
    const std::optional<SettingsStore::Value> value = m_store.read(kSection, name);
    if (!value || !value->isPlainString)
        return std::nullopt;
    return value->text;
}

void SearchAllWindowHost::writeSetting(const std::string& name, const std::string& value)
{
    m_store.write(kSection, name, value);
}

void TMainForm::buildSearchAll()
{
    auto host = std::make_unique<SearchAllWindowHost>(*this, *SearchMenu, m_session, *TopicsStringGrid, *m_store, m_settings,
        m_listDirectory);
    m_searchAll = new SearchAllController(*host, m_session, *CurrentTopic, m_guard, &m_capabilities);
    host.release()->setParent(m_searchAll);
    m_searchAll->loadSettings();
    m_topicsShare->watchDock(*m_searchAll->dock());
    // While the pane walks its hits with F3 and Shift+F3, the find's items lend it their keys.
    connect(m_searchAll->nextHitAction(), &QAction::enabledChanged, &m_handlers, [this](bool walking) {
        SearchSearchagain->setShortcut(walking ? QKeySequence() : QKeySequence(Qt::Key_F3));
        SearchSearchprevious->setShortcut(walking ? QKeySequence() : QKeySequence(Qt::SHIFT | Qt::Key_F3));
    });
}
