/*
 * Stores the share in the settings when the divider is moved, and applies the stored share again
 * when a change of the dock leads to a resize of the splitter. One event filter watches both
 * widgets: the dock's event sets a flag, and the splitter's resize acts on it.
 */
#include "forms/topics_height_share.h"

#include "shell/settings.h"
#include "view/splitter_share.h"
#include "view/topics_grid.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

namespace tavo {

TopicsHeightShare::TopicsHeightShare(QSplitter& splitter, TopicsGrid& grid, Settings& settings, const HandlerGuard& guard,
    QObject* parent)
    : QObject(parent)
    , m_splitter(splitter)
    , m_grid(grid)
    , m_settings(settings)
    , m_guard(guard)
{
    splitter.installEventFilter(this);
    guard.connect(&splitter, &QSplitter::splitterMoved, this, &TopicsHeightShare::SplitterMoved);
}

void TopicsHeightShare::apply()
{
    applyTopicsHeightShare(m_splitter, m_settings.topicsheightperc);
}

void TopicsHeightShare::watchDock(QWidget& dock)
{
    m_dock = &dock;
    dock.installEventFilter(this);
}

void TopicsHeightShare::SplitterMoved()
{
    if (const auto share = currentTopicsHeightShare(m_splitter))
        m_settings.topicsheightperc = *share;
}

bool TopicsHeightShare::eventFilter(QObject* watched, QEvent* event)
{
    // The splitter's next resize after the dock came, went or changed size.
    if (m_dock && watched == m_dock
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize))
        m_dockMoved = true;
    if (watched == &m_splitter && event->type() == QEvent::Resize && m_dockMoved && !m_grid.isHidden()) {
        // While the dock is visible the flag stays set, so further resizes apply the share too.
        m_dockMoved = m_dock && m_dock->isVisible();
        // The filter runs before the splitter handles its resize, so the share waits for the event
        // loop.
        QTimer::singleShot(0, this, [this] { m_guard.run([this] { apply(); }); });
    }
    return false;
}

} // namespace tavo
