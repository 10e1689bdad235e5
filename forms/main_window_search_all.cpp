/*
 * Lets the search of all topics work on the main window through an adapter. The adapter hands out
 * a shared snapshot of the open list, passes found topics to TMainForm::showTopicAt, marks the
 * found text in the pane and keeps the search settings in the form's store. A found topic has to
 * be shown before its text is marked, since marking works on whatever document the pane holds.
 */
#include "forms/main_window_search_all.h"

#include "fulltext/search_all_controller.h"
#include "fulltext/search_all_host.h"
#include "platform/dir_entry.h"
#include "shell/qt_settings_store.h"
#include "view/display_lines.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"

#include <QTextBlock>

#include <limits>
#include <QDockWidget>
#include <QPlainTextEdit>

using namespace tavo;

// ---- the search of all topics ----

namespace {

constexpr const char* kSection = "SearchAll";

} // namespace

SharedSearchedList TMainForm::SearchAllAdapter::openList() const
{
    const ListCatalogue& catalogue = m_form.m_list.catalogue;
    if (!m_form.m_list.handle.isOpen() || catalogue.topicCount() < 1)
        return nullptr;
    // The snapshot is reused until the table or the path changes. A new object is then made
    // instead of altering the old one, so whoever still holds the old one keeps matching data.
    if (!m_openList || m_openList->topics != catalogue.topicStore() || m_openList->path != catalogue.listPath()) {
        auto list = std::make_shared<SearchedList>();
        list->path = catalogue.listPath();
        list->name = catalogue.listName();
        list->topics = catalogue.topicStore();
        list->size = catalogue.listEntry().size;
        list->dosTime = catalogue.listEntry().dosTime;
        m_openList = std::move(list);
    }
    return m_openList;
}

std::string TMainForm::SearchAllAdapter::listFolder() const
{
    return m_form.m_shell.listDirectory.toStdString();
}

bool TMainForm::SearchAllAdapter::dontUseIndexFile() const
{
    return m_form.m_settings.dontuseindexfile;
}

// The form takes signed offsets: 2147483647 is passed on, while 2147483648 would turn negative in
// the cast and is refused.
bool TMainForm::SearchAllAdapter::showTopicAt(const std::string& listPath, std::uint32_t offset)
{
    // As a link or the history would: through its index, into the history.
    if (offset > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    return m_form.showTopicAt(listPath, std::int32_t(offset));
}

void TMainForm::SearchAllAdapter::markShownTopicText(std::uint32_t line, std::uint32_t column, std::uint32_t length)
{
    QPlainTextEdit& pane = *m_form.CurrentTopic;
    QTextDocument* document = pane.document();
    // The pane's blocks are the topic's lines, a very long line in pieces.
    std::uint32_t number = 0;
    QTextBlock block = document->begin();
    for (; block.isValid(); block = block.next()) {
        if (!continuesLine(block))
            ++number;
        if (number == line)
            break;
    }
    if (!block.isValid())
        return;
    int at = int(column);
    // length() counts the block separator, hence the - 1. With a first piece of 1000 characters,
    // column 1200 becomes 200 in the next piece, and column 1000 becomes 0.
    while (at >= block.length() - 1 && block.next().isValid() && continuesLine(block.next())) {
        at -= block.length() - 1;
        block = block.next();
    }
    QTextCursor cursor(block);
    // Both ends are limited, the start to its block and the end to the last position of the
    // document, because setPosition() rejects positions out of range.
    cursor.setPosition(block.position() + std::min(at, block.length() - 1));
    cursor.setPosition(std::min(cursor.position() + int(length), document->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection mark;
    mark.cursor = cursor;
    mark.format.setBackground(pane.palette().color(QPalette::Highlight));
    mark.format.setForeground(pane.palette().color(QPalette::HighlightedText));
    // This replaces the earlier extra selections, so the previous mark disappears.
    pane.setExtraSelections({ mark });
    QTextCursor caret(cursor);
    // clearSelection() keeps the position and drops the anchor, so the caret lands at the end of
    // the marked text.
    caret.clearSelection();
    pane.setTextCursor(caret);
    pane.ensureCursorVisible();
}

void TMainForm::SearchAllAdapter::focusTopicsGrid()
{
    if (!m_form.TopicsStringGrid->isHidden() && m_form.TopicsStringGrid->isEnabled())
        m_form.TopicsStringGrid->setFocus(Qt::OtherFocusReason);
}

std::optional<std::string> TMainForm::SearchAllAdapter::readSetting(const std::string& name)
{
    if (!m_form.m_store)
        return std::nullopt;
    const std::optional<SettingsStore::Value> value = m_form.m_store->read(kSection, name);
    // A value of another type is treated as if it were not there.
    if (!value || !value->isPlainString)
        return std::nullopt;
    return value->text;
}

void TMainForm::SearchAllAdapter::writeSetting(const std::string& name, const std::string& value)
{
    // The store is created on the first write only; reading without one just finds nothing.
    if (!m_form.m_store)
        m_form.m_store = std::make_unique<QtSettingsStore>();
    m_form.m_store->write(kSection, name, value);
}

void TMainForm::buildSearchAll()
{
    // The adapter must exist before the controller, which receives it by reference.
    m_searchAllHost = std::make_unique<SearchAllAdapter>(*this);
    m_searchAll = new SearchAllController(*m_searchAllHost, m_guard, this);
    m_searchAll->loadSettings();
    // Events of the dock now pass through the form's eventFilter() first.
    m_searchAll->dock()->installEventFilter(this);
}
