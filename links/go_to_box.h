#pragma once

#include "session/list_session.h"
#include "ui/guarded_handler.h"

#include <QDialog>
#include <QObject>

#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace tavo {

inline constexpr int kGoToHistoryLength = 19;

// The go-to history after a jump to `text`: newest first, each text once,
// at most kGoToHistoryLength entries.
QStringList withGoToText(QStringList history, const QString& text);

// The go-to box: a field for any target (or "21/4C", "2F/1600"); Enter
// jumps, and a target that leads nowhere is said under the field while the
// box stays open with the text selected. The field's drop-down holds the
// targets jumped to, for as long as the program runs.
class GoToForm : public QDialog {
    Q_OBJECT
public:
    GoToForm(ListSession& session, const HandlerGuard& guard, QWidget* parent);
    QComboBox* GoToHistory = nullptr;
    // The drop-down's field.
    QLineEdit* GoToEdit = nullptr;
    QLabel* GoToMessage = nullptr;
    // Jumps to the field's target; false, with the reason shown, when it cannot.
    bool jump();
    QStringList history() const;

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
