#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace tavo {

// Shortcuts of menu items that behave as on the classic desktop: the menu's
// aboutToShow runs before the item, so the item's state is current. Qt would
// dispatch on the state the item had when its menu last opened, and never
// fires the shortcuts of a popup menu that is not open.
class MenuShortcuts : public QObject {
public:
    explicit MenuShortcuts(QWidget& window);
    ~MenuShortcuts() override;

    // While `focus` has the keyboard focus, the popup's shortcuts come before
    // every other (the widget's own keys and the window's menus included);
    // an item acts when enabled, shown or not.
    void addPopup(QWidget& focus, QMenu& popup);

    // Before a shortcut of one of the menu's items is dispatched, the menu's
    // aboutToShow runs; the item then acts only when it is enabled.
    void addMenu(QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Popup {
        QPointer<QWidget> focus;
        QPointer<QMenu> menu;
    };

    // The popup item the key stands for while `receiver` has the focus.
    QAction* popupItemFor(QObject* receiver, const QKeyEvent& key, QMenu** menu = nullptr) const;

    QWidget& m_window;
    std::vector<Popup> m_popups;
    std::vector<QPointer<QMenu>> m_menus;
    QPointer<QAction> m_pending; // claimed on the override, acted on at the key press
};

} // namespace tavo
