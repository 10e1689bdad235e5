#include "forms/topic_zoom.h"

#include "catalogue/category_selector.h"
#include "session/list_session.h"
#include "view/pane_zoom.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"
#include "view/zoom_menu.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

namespace tavo {

TopicZoom::TopicZoom(QMainWindow& window, const Controls& controls, const ListSession& session, const HandlerGuard& guard,
    QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_controls(controls)
    , m_session(session)
{
    guard.connect(&controls.zoomButton, &QToolButton::clicked, this, &TopicZoom::ZoomSpeedButtonClick);
    guard.connect(&controls.optionsMenu, &QMenu::aboutToShow, this, &TopicZoom::OptionsMenuClick);
    guard.connect(&controls.zoomItem, &QAction::triggered, this, &TopicZoom::OptionsZoomtopicClick);
    guard.connect(&controls.unzoomItem, &QAction::triggered, this, &TopicZoom::OptionsUnzoomtopicClick);
}

void TopicZoom::setZoomed(bool zoomed)
{
    m_controls.zoomButton.setChecked(zoomed);
    ZoomSpeedButtonClick();
}

void TopicZoom::ZoomSpeedButtonClick()
{
    // The topic pane can only be zoomed with a topic in it: before one is
    // loaded it is disabled and could not take the focus, and the grid,
    // its way back, would be hidden.
    QToolButton& button = m_controls.zoomButton;
    if (button.isChecked() && !m_session.shown())
        button.setChecked(false);
    const bool zoom = button.isChecked();
    TopicsGrid& grid = m_controls.grid;
    const bool wasZoomed = grid.isHidden();
    if (zoom && !wasZoomed)
        m_gridTopRowBeforeZoom = grid.topRow();
    applyZoom(
        { &m_window, &m_controls.headerPanel, &grid, &m_controls.categoryLabel, &m_controls.categorySelector, &m_controls.pane },
        zoom);
    // The panes take their places now, not when the layout requests come.
    m_window.centralWidget()->layout()->activate();
    m_controls.splitter.refresh();
    // Shown again, the grid would scroll to the current row as if it were
    // still as low as the zoom left it.
    if (!zoom && wasZoomed)
        grid.scrollToTopRow(m_gridTopRowBeforeZoom);
}

void TopicZoom::OptionsMenuClick()
{
    const ZoomItemState state = zoomItemState(m_session.shown() != nullptr, m_controls.zoomButton.isChecked());
    QAction& item = m_controls.zoomItem;
    item.setVisible(state.visible);
    item.setEnabled(state.enabled);
    if (state.checked) {
        // A menu draws an empty box beside an unchecked item that can be
        // checked: the item is checkable only while it carries the mark.
        item.setCheckable(*state.checked);
        item.setChecked(*state.checked);
    }
}

void TopicZoom::OptionsZoomtopicClick()
{
    setZoomed(!m_controls.zoomButton.isChecked());
}

void TopicZoom::OptionsUnzoomtopicClick()
{
    if (m_controls.zoomButton.isChecked())
        setZoomed(false);
}

} // namespace tavo
