#pragma once

#include "session/list_session.h"
#include "ui/guarded_handler.h"

#include <QDialog>
#include <QObject>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace tavo {

// The go-to box: a field for any target (or "21/4C", "2F/1600"); Enter
// jumps, and a target that leads nowhere is said under the field while the
// box stays open with the text selected.
class GoToForm : public QDialog {
    Q_OBJECT
public:
    GoToForm(ListSession& session, const HandlerGuard& guard, QWidget* parent);
    QLineEdit* GoToEdit = nullptr;
    QLabel* GoToMessage = nullptr;
    // Jumps to the field's target; false, with the reason shown, when it cannot.
    bool jump();

private:
    ListSession& m_session;
    HandlerGuard m_guard;
};

// The Search menu's "Go to..." (Ctrl+G) and its box.
class GoToActions : public QObject {
    Q_OBJECT
public:
    GoToActions(QMenu& searchMenu, ListSession& session, const HandlerGuard& guard, QWidget& window);
    QAction* action() const { return m_action; }
    // Made when first asked for: its standard buttons' icons cost the start
    // a look through the icon theme.
    GoToForm* form() const;
    void show();

private:
    QAction* m_action = nullptr;
    mutable GoToForm* m_form = nullptr;
    ListSession& m_session;
    QWidget& m_window;
    HandlerGuard m_guard;
};

} // namespace tavo
