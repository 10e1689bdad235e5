#pragma once

#include "ui/guarded_handler.h"

#include <QObject>

class QSplitter;
class QWidget;

namespace tavo {

struct Settings;
class TopicsGrid;

// The topics grid's share of the height it shares with the topic pane
// (topicsheightperc): applied on every size change of the window, kept as
// the user drags the divider, and taken again when the search dock comes,
// goes or changes size without the window changing size.
class TopicsHeightShare : public QObject {
public:
    TopicsHeightShare(QSplitter& splitter, TopicsGrid& grid, Settings& settings, const HandlerGuard& guard, QObject* parent);

    void apply();
    // The dock whose coming and going moves the panes.
    void watchDock(QWidget& dock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SplitterMoved();

    QSplitter& m_splitter;
    TopicsGrid& m_grid;
    Settings& m_settings;
    HandlerGuard m_guard;
    QWidget* m_dock = nullptr;
    bool m_dockMoved = false; // the splitter is to take the panes' share again
};

} // namespace tavo
