/*
 * Fits requested window bounds to the free area of a screen and applies them to a widget. Each
 * setter records one requested value, then place() refits all four from the unfitted requests, so
 * a correction made for one is not carried into the next. The getters ask the widget itself and so
 * report what was applied, not what was requested.
 */
#include "shell/window_placement_adapter.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tavo {

QRect fittedPlacement(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, const QRect& available,
    const QSize& designed)
{
    const std::int64_t areaWidth = available.width();
    const std::int64_t areaHeight = available.height();
    // One oversized dimension replaces both: 1200 x 300 in a 1000 x 700 area at the origin,
    // designed 608 x 408, gives 608 x 408 at (196, 146).
    if (width > areaWidth || height > areaHeight) {
        const QSize size = designed.boundedTo(available.size());
        return QRect(available.x() + (available.width() - size.width()) / 2,
            available.y() + (available.height() - size.height()) / 2, size.width(), size.height());
    }
    width = std::max<std::int64_t>(width, 0);
    height = std::max<std::int64_t>(height, 0);
    // Neither size exceeds the area here, so the upper bound stays at or above the lower one, as
    // std::clamp requires. A left of 900 with width 300 in an area from 0 to 1000 becomes 700.
    left = std::clamp<std::int64_t>(left, available.x(), available.x() + areaWidth - width);
    top = std::clamp<std::int64_t>(top, available.y(), available.y() + areaHeight - height);
    return QRect(int(left), int(top), int(width), int(height));
}

WindowPlacementAdapter::WindowPlacementAdapter(QWidget& window)
    : m_window(window)
    , m_designed(window.size())
    , m_left(window.x())
    , m_top(window.y())
    , m_width(window.width())
    , m_height(window.height())
{
}

int WindowPlacementAdapter::height() const
{
    return m_window.height();
}
int WindowPlacementAdapter::width() const
{
    return m_window.width();
}
int WindowPlacementAdapter::left() const
{
    return m_window.x();
}
int WindowPlacementAdapter::top() const
{
    return m_window.y();
}

int WindowPlacementAdapter::windowState() const
{
    // Tested first, so a window both minimised and maximised reports 1.
    if (m_window.windowState() & Qt::WindowMinimized)
        return 1;
    if (m_window.windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void WindowPlacementAdapter::setHeight(int h)
{
    m_height = h;
    place();
}

void WindowPlacementAdapter::setWidth(int w)
{
    m_width = w;
    place();
}

void WindowPlacementAdapter::setLeft(int x)
{
    m_left = x;
    place();
}

void WindowPlacementAdapter::setTop(int y)
{
    m_top = y;
    place();
}

void WindowPlacementAdapter::place()
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return; // nowhere to show it: the designed bounds stay
    const QSize minimum = m_window.minimumSize();
    // The minimum is applied before fitting because resize() enforces it anyway, and growth after
    // fitting could push the window past the edge.
    const QRect fitted = fittedPlacement(m_left, m_top, std::max<std::int64_t>(m_width, minimum.width()),
        std::max<std::int64_t>(m_height, minimum.height()), screen->availableGeometry(), m_designed);
    m_window.resize(fitted.size());
    m_window.move(fitted.topLeft());
}

void WindowPlacementAdapter::setWindowState(int state)
{
    m_window.setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

} // namespace tavo
