#pragma once

#include "ui/guarded_handler.h"

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QSplitter;
class QToolButton;

namespace tavo {

class CategorySelector;
class ListSession;
class TopicPane;
class TopicsGrid;

// The zoom of the topic pane over the topics grid: the tool bar's button,
// Options > "Zoom topic", Esc, and where the grid was scrolled to when the
// zoom hid it.
class TopicZoom : public QObject {
public:
    // The controls the window made for the zoom, and the panes it arranges.
    struct Controls {
        QToolButton& zoomButton;
        QMenu& optionsMenu;
        QAction& zoomItem;
        QAction& unzoomItem; // never shown: Esc from outside the menu
        QWidget& headerPanel;
        TopicsGrid& grid;
        QWidget& categoryLabel;
        CategorySelector& categorySelector;
        TopicPane& pane;
        QSplitter& splitter;
    };
    TopicZoom(QMainWindow& window, const Controls& controls, const ListSession& session, const HandlerGuard& guard,
        QObject* parent);

    // As the tool bar's button checked or unchecked by the user.
    void setZoomed(bool zoomed);

private:
    void ZoomSpeedButtonClick();
    void OptionsMenuClick();
    void OptionsZoomtopicClick();
    void OptionsUnzoomtopicClick();

    QMainWindow& m_window;
    Controls m_controls;
    const ListSession& m_session;
    int m_gridTopRowBeforeZoom = 0;
};

} // namespace tavo
