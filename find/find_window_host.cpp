#include "find/find_window_host.h"

#include "view/topic_view_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include "view/topic_pane.h"

namespace tavo {

namespace {

// Disabling the window would grey out and repaint every control twice, which
// costs more than most searches; the input meant for it is dropped instead.
// Dialogs of their own (the message that nothing was found) take input as usual.
class WindowInputBlock : public QObject {
public:
    explicit WindowInputBlock(QWidget& window)
        : m_window(window)
    {
        // On the application: a filter of the window's would come after MenuShortcuts, which would run a popup item's key.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return belongsToWindow(watched);
        default: return false;
        }
    }

private:
    bool belongsToWindow(const QObject* object) const
    {
        for (; object; object = object->parent()) {
            if (object == &m_window)
                return true;
            // A dialog of the window is a window of its own.
            if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())
                return false;
        }
        return false;
    }

    QWidget& m_window;
};

} // namespace

int TopicViewRows::rowCount() const
{
    return m_view.viewCount();
}

TopicRowText TopicViewRows::row(int index) const
{
    const TopicViewRecords& rows = m_view.records();
    return { rows.identifier(std::size_t(index)), rows.title(std::size_t(index)) };
}

FindWindowHost::FindWindowHost(QWidget& window, FindWindow& windowPart, QAbstractItemView& grid, const TopicViewModel& view,
    TopicPane& pane, Dialogs& dialogs)
    : m_window(window)
    , m_windowPart(windowPart)
    , m_grid(grid)
    , m_pane(pane)
    , m_dialogs(dialogs)
    , m_rows(view)
{
}

int FindWindowHost::currentTopicRow() const
{
    return m_grid.currentIndex().row();
}

void FindWindowHost::focusTopicsGrid()
{
    // Hidden while zoomed, disabled before a list is open: then it keeps none.
    if (m_grid.isVisible() && m_grid.isEnabled())
        m_grid.setFocus(Qt::OtherFocusReason);
}

void FindWindowHost::setSearchBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        m_focusBeforeBusy = m_window.focusWidget();
        m_inputBlock = std::make_unique<WindowInputBlock>(m_window);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    m_inputBlock.reset();
    if (m_focusBeforeBusy && m_focusBeforeBusy->isVisible() && m_focusBeforeBusy->isEnabled() && !m_focusBeforeBusy->hasFocus())
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
    m_focusBeforeBusy = nullptr;
}

} // namespace tavo
