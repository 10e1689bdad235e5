#pragma once

class QWidget;

namespace tavo {

class TopicsGrid;

// Zooming gives the topic pane the height it shares with the topics grid by
// hiding the grid and its header (the splitter's handle goes with the grid);
// the category cannot change meanwhile. Leaving gives the grid back at the
// height it had, since the splitter keeps a hidden pane's size.
struct ZoomPanes {
    QWidget* window = nullptr; // frozen while the panes change
    QWidget* headerPanel = nullptr;
    TopicsGrid* grid = nullptr;
    QWidget* categoryLabel = nullptr;
    QWidget* categorySelector = nullptr;
    QWidget* topicPane = nullptr;
};

// Arranges the panes for the state; leaving when not zoomed only gives the
// grid the focus.
void applyZoom(const ZoomPanes& panes, bool zoomed);

} // namespace tavo
