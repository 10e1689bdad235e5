#include "shell/window_placement_adapter.h"

#include <QWidget>

namespace tavo {

int WindowPlacementAdapter::height() const { return m_window.height(); }
int WindowPlacementAdapter::width() const { return m_window.width(); }
int WindowPlacementAdapter::left() const { return m_window.x(); }
int WindowPlacementAdapter::top() const { return m_window.y(); }

int WindowPlacementAdapter::windowState() const
{
    if (m_window.windowState() & Qt::WindowMinimized)
        return 1;
    if (m_window.windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void WindowPlacementAdapter::setHeight(int h) { m_window.resize(m_window.width(), h); }
void WindowPlacementAdapter::setWidth(int w) { m_window.resize(w, m_window.height()); }
void WindowPlacementAdapter::setLeft(int x) { m_window.move(x, m_window.y()); }
void WindowPlacementAdapter::setTop(int y) { m_window.move(m_window.x(), y); }

void WindowPlacementAdapter::setWindowState(int state)
{
    m_window.setWindowState(state == 1 ? Qt::WindowMinimized
            : state == 2               ? Qt::WindowMaximized
                                       : Qt::WindowNoState);
}

} // namespace tavo
