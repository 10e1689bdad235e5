#include "view/pane_zoom.h"

#include "view/topics_grid.h"

#include <QWidget>

namespace tavo {

namespace {

// Shows the panes' change as one, also when an exception passes.
class PaintFreeze {
public:
    explicit PaintFreeze(QWidget* window)
        : m_window(window && window->updatesEnabled() ? window : nullptr)
    {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    ~PaintFreeze()
    {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }
    PaintFreeze(const PaintFreeze&) = delete;
    PaintFreeze& operator=(const PaintFreeze&) = delete;

private:
    QWidget* m_window;
};

void setEnabled(QWidget* widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

void setVisible(QWidget* widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

} // namespace

void applyZoom(const ZoomPanes& p, bool zoomed)
{
    const PaintFreeze freeze(p.window);
    if (zoomed) {
        setVisible(p.headerPanel, false);
        setVisible(p.grid, false);
        setEnabled(p.categoryLabel, false);
        setEnabled(p.categorySelector, false);
        setVisible(p.topicPane, true);
        // A pane without a topic yet is disabled and keeps no focus; the
        // window stays usable all the same.
        if (p.topicPane && p.topicPane->isEnabled())
            p.topicPane->setFocus(Qt::OtherFocusReason);
        return;
    }
    setEnabled(p.categoryLabel, true);
    setEnabled(p.categorySelector, true);
    setVisible(p.grid, true);
    setVisible(p.headerPanel, true);
    if (p.grid) {
        p.grid->applyTitleColumnRule();
        p.grid->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tavo
