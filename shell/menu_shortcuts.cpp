#include "shell/menu_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace tavo {

namespace {

QAction* itemWithShortcut(const QMenu& menu, const QKeyEvent& key)
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : menu.actions()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed)
                return action;
        }
    }
    return nullptr;
}

} // namespace

MenuShortcuts::MenuShortcuts(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

MenuShortcuts::~MenuShortcuts()
{
    qApp->removeEventFilter(this);
}

void MenuShortcuts::addPopup(QWidget& focus, QMenu& popup)
{
    m_popups.push_back({ &focus, &popup });
}

void MenuShortcuts::addMenu(QMenu& menu)
{
    m_menus.emplace_back(&menu);
}

QAction* MenuShortcuts::popupItemFor(QObject* receiver, const QKeyEvent& key, QMenu** menu) const
{
    for (const Popup& popup : m_popups) {
        if (popup.focus && popup.menu && receiver == popup.focus && popup.focus->hasFocus()) {
            if (QAction* item = itemWithShortcut(*popup.menu, key)) {
                if (menu)
                    *menu = popup.menu;
                return item;
            }
        }
    }
    return nullptr;
}

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // Key events climb from the focus widget to its parents: look at the first delivery only.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : &m_window;
    if (watched != first || first->window() != &m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    if (event->type() == QEvent::KeyPress) {
        if (!m_pending || popupItemFor(watched, *key) != m_pending)
            return false;
        QAction* item = m_pending;
        m_pending = nullptr;
        // Qt counts a hidden item as disabled; shown for the moment, it
        // tells whether it is enabled in its own right.
        const bool hidden = !item->isVisible();
        if (hidden)
            item->setVisible(true);
        if (item->isEnabled())
            item->trigger();
        if (hidden)
            item->setVisible(false);
        return true;
    }

    QMenu* popup = nullptr;
    if (QAction* item = popupItemFor(watched, *key, &popup)) {
        // Accepting the override makes the key a plain key press for the
        // focus widget, which we take before the widget sees it.
        emit popup->aboutToShow();
        m_pending = item;
        event->accept();
        return true;
    }
    for (const QPointer<QMenu>& menu : m_menus) {
        if (menu && itemWithShortcut(*menu, *key)) {
            // Not accepted: Qt's own dispatch then fires the item if it is now enabled.
            emit menu->aboutToShow();
            break;
        }
    }
    return false;
}

} // namespace tavo
