#pragma once

// A window of its own for the tests of a capability: a session, and a
// small window with a topic pane, a tool bar and a Search menu that shows
// every topic the session shows, as the main window does, without it. The
// capabilities are built on it by the test.

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_opening.h"
#include "session/list_session.h"
#include "session/list_window.h"
#include "support/scripted_dialogs.h"
#include "ui/guarded_handler.h"
#include "view/topic_pane.h"

#include <QMenu>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace support {

class SessionWindow : public tavo::ListWindow {
public:
    SessionWindow()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        toolBar = new QWidget(window.get());
        toolBar->setFixedHeight(27);
        pane = new tavo::TopicPane(window.get());
        layout->addWidget(toolBar);
        layout->addWidget(pane);
        searchMenu = new QMenu(window.get());
        guard = std::make_unique<tavo::HandlerGuard>(*window, dialogs);
        session.setWindow(*this);
        QObject::connect(&session, &tavo::ListSession::noted, window.get(), [this](const QString& text) { notes << text; });
        window->resize(600, 400);
    }

    // Draws every shown topic with the links `ranges` gives (those the links prepared).
    template <class Ranges>
    void drawTopics(Ranges ranges)
    {
        QObject::connect(&session, &tavo::ListSession::topicShown, window.get(),
            [this, ranges](tavo::ShowCause) { pane->showTopic(session.shown()->bytes, false, ranges()); });
    }

    bool open(const QString& path) { return tavo::listIsOpened(session.openList(support::toPath(path), true)); }
    std::string shownIdentifier() const { return session.shownIdentifier(); }
    // The offset of the open list's first topic with `identifier`.
    std::int32_t offsetOf(const std::string& identifier) const
    {
        const tavo::TopicStore& topics = session.catalogue().topics();
        for (std::size_t i = 0; i < topics.size(); ++i)
            if (topics.identifier(i) == identifier)
                return topics.offset(i);
        return -1;
    }

    // ListWindow: a list opened on the way shows its first topic, as with
    // autofirsttopicload; the window has no categories, every row shows.
    bool openListQuietly(const std::string& path) override
    {
        if (!tavo::listIsOpened(session.openList(path, true)))
            return false;
        session.showTopic(0);
        return true;
    }

    tavo::SilentCatalogueFeedback feedback;
    tavo::ListSession session { feedback };
    ScriptedDialogs dialogs;
    std::unique_ptr<tavo::HandlerGuard> guard;
    std::unique_ptr<QWidget> window;
    // The owner of the capabilities a test builds: by the members' order
    // they go first, then the window whose widgets they watch, then the
    // session they ask.
    std::unique_ptr<QObject> capabilities = std::make_unique<QObject>();
    QWidget* toolBar = nullptr;
    tavo::TopicPane* pane = nullptr;
    QMenu* searchMenu = nullptr;
    QStringList notes;
};

} // namespace support
