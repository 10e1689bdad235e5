#include "forms/main_window_search_all.h"

#include "fulltext/search_all_controller.h"
#include "fulltext/search_all_host.h"
#include "platform/dir_entry.h"
#include "shell/qt_settings_store.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"

#include <limits>
#include <QAction>
#include <QDockWidget>
#include <QFile>

using namespace tavo;

// ---- the search of all topics ----

namespace {

constexpr const char* kSection = "SearchAll";

} // namespace

SharedSearchedList TMainForm::SearchAllAdapter::openList() const
{
    if (!m_form.m_session.listIsOpen() || m_form.m_session.catalogue().topicCount() < 1)
        return nullptr;
    return m_openList;
}

void TMainForm::SearchAllAdapter::listOpened()
{
    const ListCatalogue& catalogue = m_form.m_session.catalogue();
    auto list = std::make_shared<SearchedList>();
    list->path = catalogue.listPath();
    list->name = catalogue.listName();
    list->topics = catalogue.topicStore();
    list->size = catalogue.listEntry().size;
    list->dosTime = catalogue.listEntry().dosTime;
    m_openList = std::move(list);
}

std::string TMainForm::SearchAllAdapter::listFolder() const
{
    // With no list folder set, the folder is where the open list lies, as
    // for links: the viewer may have been started from anywhere.
    const std::string open = m_form.m_session.catalogue().listPath();
    if (m_form.m_settings.defstartupdir.empty() && !open.empty())
        return folderOfList(open);
    return QFile::encodeName(m_form.m_shell.listDirectory).toStdString();
}

bool TMainForm::SearchAllAdapter::showTopicAt(const std::string& listPath, std::uint32_t offset)
{
    // As a link or the history would: through its index, into the history.
    if (offset > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    return m_form.showTopicAt(listPath, std::int32_t(offset));
}

void TMainForm::SearchAllAdapter::markShownTopicText(std::uint32_t line, std::uint32_t column, std::uint32_t length)
{
    // The hit's line counts from 1.
    if (line == 0 || line > std::uint32_t(std::numeric_limits<int>::max()))
        return;
    m_form.CurrentTopic->markRange({ int(line - 1), column, length });
}

void TMainForm::SearchAllAdapter::focusTopicsGrid()
{
    if (m_form.TopicsStringGrid->isHidden() || !m_form.TopicsStringGrid->isEnabled())
        return;
    // From the pane floating as a window of its own, back to the main window.
    if (!m_form.isActiveWindow())
        m_form.activateWindow();
    m_form.TopicsStringGrid->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SearchAllAdapter::keepCurrentTopicInView()
{
    const QModelIndex current = m_form.TopicsStringGrid->currentIndex();
    if (current.isValid())
        m_form.TopicsStringGrid->scrollTo(current);
}

std::optional<std::string> TMainForm::SearchAllAdapter::readSetting(const std::string& name)
{
    if (!m_form.m_store)
        return std::nullopt;
    const std::optional<SettingsStore::Value> value = m_form.m_store->read(kSection, name);
    if (!value || !value->isPlainString)
        return std::nullopt;
    return value->text;
}

void TMainForm::SearchAllAdapter::writeSetting(const std::string& name, const std::string& value)
{
    if (!m_form.m_store)
        m_form.m_store = std::make_unique<QtSettingsStore>();
    m_form.m_store->write(kSection, name, value);
}

void TMainForm::buildSearchAll()
{
    m_searchAllHost = std::make_unique<SearchAllAdapter>(*this);
    connect(&m_session, &ListSession::listOpened, this, [this] { m_searchAllHost->listOpened(); });
    m_searchAll = new SearchAllController(*m_searchAllHost, m_guard, &m_capabilities);
    m_searchAll->loadSettings();
    m_searchAll->dock()->installEventFilter(this);
    // While the pane walks its hits with F3 and Shift+F3, the find's items lend it their keys.
    connect(m_searchAll->nextHitAction(), &QAction::enabledChanged, this, [this](bool walking) {
        SearchSearchagain->setShortcut(walking ? QKeySequence() : QKeySequence(Qt::Key_F3));
        SearchSearchprevious->setShortcut(walking ? QKeySequence() : QKeySequence(Qt::SHIFT | Qt::Key_F3));
    });
}
