#pragma once

#include "links/navigation_history.h"
#include "session/list_session.h"
#include "ui/guarded_handler.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace tavo {

class TopicPane;

// Back and Forward through the topics shown: the actions (Alt+Left,
// Alt+Right), their tool bar buttons with the entries in a drop-down, and
// the mouse's back and forward buttons anywhere in the window.
class TopicHistory : public QObject {
    Q_OBJECT
public:
    // The buttons go on `toolBar`; where, its window says. Each entry keeps
    // how far `pane` was scrolled. Every topic the session shows enters the
    // history, but those passed on the way and those Back and Forward bring back.
    TopicHistory(QWidget& window, QWidget& toolBar, ListSession& session, TopicPane& pane, const HandlerGuard& guard);

    // A topic is about to replace the shown one: its scroll position stays with its entry.
    void topicLeaving();
    // A topic was shown (unless by Back or Forward themselves).
    void topicShown(NavigationHistory::Entry entry);
    // The session's shown topic as an entry.
    NavigationHistory::Entry shownEntry() const;

    void goBack() { go(-1); }
    void goForward() { go(1); }
    // Moves `steps` entries back (negative) or forward, passing over those
    // whose list is gone or changed; false when none was shown. What was
    // passed over is noted once the move has ended, so that showing the
    // topic it came to does not take the note away.
    bool go(int steps);

    const NavigationHistory& history() const { return m_history; }
    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }
    QToolButton* backButton() const { return m_backButton; }
    QToolButton* forwardButton() const { return m_forwardButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    // The press goes to the widget under the pointer, which may take it (the
    // grid takes every press), so each widget of the window is watched, not
    // the window alone.
    void watch(QObject& widget);
    // The pane's scroll position and selection go with the current entry.
    void keepPlace();
    void fillMenu(QMenu& menu, bool back);
    bool stale(const NavigationHistory::Entry& entry) const;

    QWidget& m_window;
    ListSession& m_session;
    TopicPane& m_pane;
    HandlerGuard m_guard;
    NavigationHistory m_history;
    bool m_moving = false;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QToolButton* m_backButton = nullptr;
    QToolButton* m_forwardButton = nullptr;
};

} // namespace tavo
