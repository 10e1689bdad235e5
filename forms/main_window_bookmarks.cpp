// What the bookmarks may ask of the main window.

#include "forms/main_window_bookmarks.h"

#include "bookmarks/bookmark_place.h"
#include "bookmarks/bookmarks_menu.h"
#include "catalogue/category_selector.h"
#include "shell/qt_settings_store.h"
#include "shell/settings.h"

#include <QMenuBar>
#include <QSignalBlocker>

using namespace tavo;

void TMainForm::buildBookmarks()
{
    m_bookmarksHost = std::make_unique<BookmarksAdapter>(*this);
    m_bookmarks = new BookmarksMenu(*m_bookmarksHost, *menuBar(), OptionsMenu->menuAction(), m_guard, &m_capabilities);
    if (m_store) {
        m_bookmarks->load(*m_store);
        m_bookmarksHost->lastPlace = m_bookmarksHost->lastPlaceStore.load(*m_store);
    }
}

void TMainForm::saveBookmarks()
{
    if (m_bookmarks && !m_bookmarks->save(*m_store))
        throw SettingsError("Failed to set data for 'bookmark1'");
    // The place is kept beside the last list; without a shown topic the one read stays.
    if (!m_bookmarksHost || !m_settings.reloadlastopenlist)
        return;
    if (const std::optional<Bookmark> place = m_bookmarksHost->shownPlace()) {
        if (!m_bookmarksHost->lastPlaceStore.save(*m_store, LastPlace { *place, CategoryComboBox->selectedCategory() }))
            throw SettingsError("Failed to set data for 'topic'");
    }
}

void TMainForm::reopenLastPlace()
{
    if (!m_bookmarksHost || !m_bookmarksHost->lastPlace)
        return;
    const LastPlace place = *m_bookmarksHost->lastPlace;
    m_bookmarksHost->lastPlace.reset();
    if (place.place.listPath != m_session.catalogue().listPath() || m_session.catalogue().topicCount() < 1)
        return;
    // The category first, so that the topic is shown within it when it belongs to it.
    if (place.category != 0 && place.category != CategoryComboBox->selectedCategory()) {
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
        if (CategoryComboBox->selectedCategory() != place.category) {
            const QSignalBlocker quiet(CategoryComboBox);
            CategoryComboBox->setCurrentIndex(0);
        }
    }
    const std::optional<std::size_t> row = findBookmarkedTopic(m_session.catalogue().topics(), place.place);
    if (!row || !showTopicAt(place.place.listPath, m_session.catalogue().topics().offset(*row)))
        return;
    CurrentTopic->setScrollPosition(place.place.line);
}
