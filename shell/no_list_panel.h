#pragma once

#include <QWidget>

class QAction;

namespace tavo {

// What the main window shows until a list is opened: where the lists come
// from, and a button for the action that opens one.
class NoListPanel : public QWidget {
    Q_OBJECT

public:
    // Lies over `covered`, a sibling of it (not a child: a splitter would
    // take a child for a pane of its own), and follows its geometry.
    NoListPanel(QAction& openAction, QWidget& covered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_covered;
};

} // namespace tavo
