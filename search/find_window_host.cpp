/*
 * Gives the find window its access to the main window: the topic rows to search, the current row,
 * the grid's focus and a busy state. While busy, the whole window is disabled under a wait cursor,
 * and the focus is put back afterwards.
 */
#include "search/find_window_host.h"

#include "view/topic_view_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>

namespace tavo {

int TopicViewRows::rowCount() const
{
    return m_view.viewCount();
}

TopicRowText TopicViewRows::row(int index) const
{
    const TopicRecord& record = m_view.records()[std::size_t(index)];
    return { record.identifier, record.title };
}

FindWindowHost::FindWindowHost(QWidget& window, QAbstractItemView& grid, const TopicViewModel& view,
    QPlainTextEdit& pane, Dialogs& dialogs, Hooks hooks)
    : m_window(window)
    , m_grid(grid)
    , m_pane(pane)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
    , m_rows(view)
{
}

int FindWindowHost::currentTopicRow() const
{
    // -1 when the grid has no current row.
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
    // Override cursors stack up in Qt, so a repeated call must not push or pop a second one.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        // Remembered before disabling, which takes the focus away.
        m_focusBeforeBusy = m_window.focusWidget();
        m_window.setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Enabled before the test below, since a child of a disabled window counts as disabled itself.
    m_window.setEnabled(true);
    if (m_focusBeforeBusy && m_focusBeforeBusy->isVisible() && m_focusBeforeBusy->isEnabled())
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
    m_focusBeforeBusy = nullptr;
}

} // namespace tavo
