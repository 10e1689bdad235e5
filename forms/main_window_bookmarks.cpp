/*
 * Links the bookmarks menu with the main window and brings back the topic that was shown last. The
 * menu asks its questions through a host object, which answers from the session and the topic
 * pane. buildBookmarks creates both and loads the stored data, saveBookmarks writes it back, and
 * reopenLastPlace restores category, topic and scroll position in that order. The menu bar, the
 * Options menu and the topic pane must exist before buildBookmarks runs.
 */
#include "forms/main_window.h"
#include "forms/main_window_bookmarks.h"

#include "bookmarks/bookmark_place.h"
#include "bookmarks/bookmarks_menu.h"
#include "catalogue/category_selector.h"
#include "session/list_session.h"
#include "shell/qt_settings_store.h"
#include "shell/settings.h"
#include "view/topic_pane.h"

#include <QMenuBar>
#include <QSignalBlocker>

#include <memory>

using namespace tavo;

BookmarksWindowHost::BookmarksWindowHost(QWidget& window, ListSession& session, TopicPane& pane, Dialogs& dialogs)
    : m_window(window)
    , m_session(session)
    , m_pane(pane)
    , m_dialogs(dialogs)
{
}

std::optional<Bookmark> BookmarksWindowHost::shownPlace()
{
    // Without a shown topic there is no place to mark, and the caller gets an empty optional.
    const ShownTopic* shown = m_session.shown();
    if (!shown)
        return std::nullopt;
    return Bookmark { m_session.listPath(), std::string(shown->identifier()), std::string(shown->title()), shown->offset(),
        m_pane.scrollPosition() };
}

std::string BookmarksWindowHost::openListPath()
{
    return m_session.catalogue().listPath();
}

SharedTopicStore BookmarksWindowHost::openTable()
{
    return m_session.catalogue().topicStore();
}

bool BookmarksWindowHost::showTopicAt(const std::string& listPath, std::int32_t offset)
{
    return m_session.showTopicAt(listPath, offset);
}

void BookmarksWindowHost::scrollToLine(int line)
{
    m_pane.setScrollPosition(line);
}

void BookmarksWindowHost::note(const QString& text)
{
    m_session.note(text);
}

void TMainForm::buildBookmarks()
{
    // The unique_ptr frees the host if the menu's constructor throws. Only once the menu exists is
    // the host released and made its child.
    auto host = std::make_unique<BookmarksWindowHost>(*this, m_session, *CurrentTopic, m_dialogs);
    m_bookmarks = new BookmarksMenu(*host, *menuBar(), OptionsMenu->menuAction(), m_guard, &m_capabilities);
    host.release()->setParent(m_bookmarks);
    m_bookmarks->load(*m_store);
    m_bookmarks->loadLastPlace(*m_store);
}

void TMainForm::saveBookmarks()
{
    if (m_bookmarks && !m_bookmarks->save(*m_store))
        throw SettingsError("Failed to set data for 'bookmark1'");
    // The place is kept beside the last list.
    if (!m_bookmarks || !m_settings.reloadlastopenlist)
        return;
    // The category is stored with the place so that reopenLastPlace can choose it again before it
    // looks for the topic.
    if (!m_bookmarks->saveLastPlace(*m_store, CategoryComboBox->selectedCategory()))
        throw SettingsError("Failed to set data for 'topic'");
}

void TMainForm::reopenLastPlace()
{
    const std::optional<LastPlace> taken = m_bookmarks ? m_bookmarks->takeLastPlace() : std::nullopt;
    if (!taken)
        return;
    const LastPlace& place = *taken;
    // A place from another list, or an open list without topics, leaves the window as it is.
    if (place.place.listPath != m_session.catalogue().listPath() || m_session.catalogue().topicCount() < 1)
        return;
    // The category first, so that the topic is shown within it when it belongs to it.
    if (place.category != 0 && place.category != CategoryComboBox->selectedCategory()) {
        // The selector tells the category of its current row only, so each row is tried in turn.
        // Signals are blocked meanwhile, and ShowCategory runs once, for the match.
        for (int i = 0; i < CategoryComboBox->count(); ++i) {
            {
                const QSignalBlocker quiet(CategoryComboBox);
                CategoryComboBox->setCurrentIndex(i);
            }
            if (CategoryComboBox->selectedCategory() == place.category) {
                ShowCategory(place.category);
                break;
            }
        }
        // A fruitless search leaves the selector on its last row, so it goes back to row 0, again
        // silently.
        if (CategoryComboBox->selectedCategory() != place.category) {
            const QSignalBlocker quiet(CategoryComboBox);
            CategoryComboBox->setCurrentIndex(0);
        }
    }
    // The topic is looked up afresh, and the offset comes from the row found, not from the stored
    // place.
    const std::optional<std::size_t> row = findBookmarkedTopic(m_session.catalogue().topics(), place.place);
    if (!row || !showTopicAt(place.place.listPath, m_session.catalogue().topics().offset(*row)))
        return;
    CurrentTopic->setScrollPosition(place.place.line);
}
