#pragma once

#include "bookmarks/bookmark_host.h"

#include <QObject>

namespace tavo {

class ListSession;
class TopicPane;

// The main window as the bookmarks see it, made of the parts they ask
// (main_window_bookmarks.cpp). A child of the menu it answers, so that it
// lasts as long as that does.
class BookmarksWindowHost : public QObject, public BookmarkHost {
public:
    BookmarksWindowHost(QWidget& window, ListSession& session, TopicPane& pane, Dialogs& dialogs);

    std::optional<Bookmark> shownPlace() override;
    std::string openListPath() override;
    SharedTopicStore openTable() override;
    bool showTopicAt(const std::string& listPath, std::int32_t offset) override;
    void scrollToLine(int line) override;
    void note(const QString& text) override;
    Dialogs& dialogs() override { return m_dialogs; }
    QWidget* window() override { return &m_window; }

private:
    QWidget& m_window;
    ListSession& m_session;
    TopicPane& m_pane;
    Dialogs& m_dialogs;
};

} // namespace tavo
