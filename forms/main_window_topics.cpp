#include "forms/main_window.h"
#include "forms/status_panels.h"
#include "forms/topics_height_share.h"
#include "forms/topic_zoom.h"

#include "catalogue/category_selector.h"
#include "catalogue/topic_bytes.h"
#include "links/topic_links.h"
#include "session/list_session.h"
#include "text/list_text_qstring.h"
#include "ui/widget_under_mouse.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"
#include "view/topics_grid_delegate.h"

#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

using namespace tavo;

namespace {

QString loadingTopicHint()
{
    return TMainForm::tr("Loading topic...");
}

} // namespace

// ---- topics ----

void TMainForm::TopicsStringGridClick()
{
    if (m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::TopicsHeaderSizing(int section, int, int newWidth)
{
    TopicsStringGrid->followHeaderSection(section, newWidth);
}

void TMainForm::FormResize()
{
    TopicsStringGrid->applyTitleColumnRule();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    // The layout has placed the panes for the new size by now.
    QMainWindow::resizeEvent(event);
    m_topicsShare->apply();
    FormResize();
}

void TMainForm::LoadTopic()
{
    if (viewCount() <= 0)
        return;
    const int row = std::clamp(TopicsStringGrid->currentRow(), 0, viewCount() - 1);
    m_session.showTopic(m_topicView->topicAt(row));
}

namespace {

// Only a long topic takes long enough for the hint to be seen while it loads.
bool loadsLong(const ListSession& session, std::size_t topic)
{
    return topicLength(*session.catalogue().topicStore(), topic) > 5000;
}

} // namespace

void TMainForm::showLoadingHint(std::size_t topic)
{
    // A long topic's panel alone is painted at once, under the hourglass.
    const bool hourglass = loadsLong(m_session, topic);
    m_status->setHint(loadingTopicHint(), hourglass ? StatusPanels::Paint::Now : StatusPanels::Paint::Later);
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Runs as the load ends, also when it throws: it throws nothing itself. A
// record whose length cannot be read put up no hourglass.
void TMainForm::endLoadingHint(std::size_t topic, bool shown) noexcept
{
    try {
        if (loadsLong(m_session, topic))
            QApplication::restoreOverrideCursor();
        if (shown)
            restoreHintWhenIdle();
    } catch (...) {
    }
}

void TMainForm::topicNowShown()
{
    const ShownTopic& shown = *m_session.shown();
    CurrentTopic->showTopic(shown.bytes, m_settings.topicformatting && !shown.title().empty(), m_topicLinks->ranges());
    for (QToolButton* button : { SaveSpeedButton, CopySpeedButton, PrintSpeedButton, ZoomSpeedButton })
        setSpeedButtonUsable(button, true);
    CurrentTopic->setEnabled(true);
    updateWindowTitle();
}

void TMainForm::topicLinksResolvedLate()
{
    const ShownTopic* shown = m_session.shown();
    if (!shown)
        return;
    // Drawn again with its links: where it was scrolled to stays.
    const int scrolled = CurrentTopic->scrollPosition();
    CurrentTopic->showTopic(shown->bytes, m_settings.topicformatting && !shown->title().empty(), m_topicLinks->ranges());
    CurrentTopic->setScrollPosition(scrolled);
}

void TMainForm::restoreHintWhenIdle()
{
    // "Loading topic..." shows only while loading: once idle, the hint is
    // that of whatever is under the mouse again.
    QTimer::singleShot(0, &m_handlers, [this] {
        if (m_status->hint() != loadingTopicHint())
            return; // another hint came meanwhile
        // As the last crossing events left it: asking the window system
        // where the mouse is cost more than the rest of a Down key under X.
        QWidget* under = widgetUnderMouse();
        // Painted with the rest on the normal path: at once, the panel was
        // painted again with the status bar behind it, after every key.
        m_status->setHint(under ? under->statusTip() : QString(), StatusPanels::Paint::Later);
    });
}

// ---- topics grid, layout and zoom ----

bool TMainForm::topicsGridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // A navigation key stays consumed when its topic load fails.
    bool consumed = navigationKeyFor(key).has_value();
    m_guard.run([&] { consumed = TopicsStringGridKeyDown(key, modifiers); });
    return consumed;
}

bool TMainForm::TopicsStringGridKeyDown(int key, Qt::KeyboardModifiers)
{
    const std::optional<NavigationKey> navigation = navigationKeyFor(key);
    if (!navigation)
        return false;
    // Moving the row loads nothing by itself: the click logic runs once,
    // also when the row stays.
    TopicsStringGrid->navigate(*navigation);
    TopicsStringGridClick();
    return true;
}

void TMainForm::TopicsStringGridKeyPress(QChar key)
{
    if (key == QChar('\r'))
        TopicsStringGridDblClick();
}

void TMainForm::TopicsStringGridDblClick()
{
    if (m_session.catalogue().topicCount() <= 0)
        return;
    // With single-click viewing the first click has loaded it already.
    if (!m_settings.singleclickview)
        LoadTopic();
    if (m_settings.doubleclickzoom) {
        m_zoom->setZoomed(true);
    }
}

void TMainForm::TopicsStringGridSelectCell()
{
    // The rows that changed are painted with the topic the move loads, on
    // the next pass of the event loop: one paint per key.
}

void TMainForm::TopicsStringGridMouseDown()
{
    TopicsStringGrid->viewport()->repaint();
}

void TMainForm::TopicsStringGridExit()
{
    // The selected row takes its colours without the focus at once.
    TopicsStringGrid->viewport()->repaint();
}

void TMainForm::PrevSpeedButtonClick()
{
    PrevSpeedButton->repaint();
    TopicsStringGridKeyDown(Qt::Key_Up, Qt::NoModifier);
    if (!m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::NextSpeedButtonClick()
{
    NextSpeedButton->repaint();
    TopicsStringGridKeyDown(Qt::Key_Down, Qt::NoModifier);
    if (!m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::selectTopicRowAsClicked(int row)
{
    // Setting the row fires no click here, so the click's effect follows.
    TopicsStringGrid->setCurrentRow(row);
    if (findHitMarker())
        TopicsStringGrid->topicsDelegate()->setFindHitRow(row);
    TopicsStringGridClick();
}

void TMainForm::setStatusHint(const QString& text)
{
    m_status->show(StatusPanels::Hint, text);
}

bool TMainForm::findHitMarker() const
{
    return TopicsStringGrid->topicsDelegate()->findHitRow().has_value();
}

void TMainForm::setFindHitMarker(bool on)
{
    // The marker is set before the search moves the row; the row it marks follows the move.
    TopicsStringGrid->topicsDelegate()->setFindHitRow(on ? std::optional<int>(TopicsStringGrid->currentRow()) : std::nullopt);
    // Set, the hit shows at once; cleared, it keeps its colours on the
    // screen until the grid is painted again for another cause.
    if (on)
        TopicsStringGrid->viewport()->repaint();
}
