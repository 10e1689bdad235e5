// What the bookmarks may ask of the main window.

#include "forms/main_window_bookmarks.h"

#include "bookmarks/bookmarks_menu.h"
#include "shell/qt_settings_store.h"
#include "shell/settings.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace tavo;

void TMainForm::buildBookmarks()
{
    m_bookmarksHost = std::make_unique<BookmarksAdapter>(*this);
    m_bookmarks = new BookmarksMenu(*m_bookmarksHost, *menuBar(), OptionsMenu->menuAction(), m_guard, this);
    if (m_store)
        m_bookmarks->load(*m_store);
}

void TMainForm::saveBookmarks()
{
    if (m_bookmarks && !m_bookmarks->save(*m_store))
        throw SettingsError("Failed to set data for 'bookmark1'");
}
