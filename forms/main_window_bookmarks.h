#pragma once

#include "bookmarks/bookmark_host.h"
#include "bookmarks/bookmarks_menu.h"
#include "bookmarks/last_place.h"
#include "forms/main_window.h"
#include "view/topic_pane.h"

// The main window as the bookmarks see it (main_window_bookmarks.cpp).
class TMainForm::BookmarksAdapter : public tavo::BookmarkHost {
public:
    explicit BookmarksAdapter(TMainForm& form)
        : m_form(form)
    {
    }

    std::optional<tavo::Bookmark> shownPlace() override
    {
        const tavo::ShownTopic* shown = m_form.m_session.shown();
        if (!shown)
            return std::nullopt;
        return tavo::Bookmark { m_form.m_session.listPath(), std::string(shown->identifier()), std::string(shown->title()),
            shown->offset(), m_form.CurrentTopic->scrollPosition() };
    }
    std::string openListPath() override { return m_form.m_session.catalogue().listPath(); }
    tavo::SharedTopicStore openTable() override { return m_form.m_session.catalogue().topicStore(); }
    bool showTopicAt(const std::string& listPath, std::int32_t offset) override
    {
        return m_form.showTopicAt(listPath, offset);
    }
    void scrollToLine(int line) override { m_form.CurrentTopic->setScrollPosition(line); }
    void note(const QString& text) override { m_form.m_session.note(text); }
    tavo::Dialogs& dialogs() override { return m_form.m_dialogs; }
    QWidget* window() override { return &m_form; }

    // Where the reader stopped in the last run, read once at start.
    tavo::LastPlaceStore lastPlaceStore;
    std::optional<tavo::LastPlace> lastPlace;

private:
    TMainForm& m_form;
};

