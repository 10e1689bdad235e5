/*
 * Finds the innermost widget under the mouse from the flags Qt keeps on each widget. It settles on
 * an entered window first, then goes down one level at a time through entered children, and the
 * last widget that has none is the answer.
 */
#include "ui/widget_under_mouse.h"

#include <QApplication>
#include <QWidget>

namespace tavo {

namespace {

bool entered(const QWidget* widget)
{
    return widget->isVisible() && widget->underMouse();
}

QWidget* enteredWindow()
{
    // An open popup lies over every other window.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && entered(popup))
        return popup;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (entered(window))
            return window;
    return nullptr;
}

} // namespace

QWidget* widgetUnderMouse()
{
    QWidget* under = enteredWindow();
    while (under) {
        QWidget* inner = nullptr;
        const QObjectList& children = under->children();
        // Later children lie over earlier ones.
        for (auto it = children.rbegin(); it != children.rend() && !inner; ++it)
            if ((*it)->isWidgetType()) {
                auto* child = static_cast<QWidget*>(*it);
                // A dialog can be a child object of a widget and still be a window of its own, so
                // it is not searched as part of this one's surface.
                if (!child->isWindow() && entered(child))
                    inner = child;
            }
        if (!inner)
            return under;
        under = inner;
    }
    return nullptr;
}

} // namespace tavo
