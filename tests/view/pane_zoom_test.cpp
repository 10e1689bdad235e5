/*
 * Builds a small window with a splitter holding a grid above a topic pane, and checks what
 * tavo::applyZoom does to it. Zooming in hides the header and the grid and disables the label and
 * selector; zooming out brings them back with the old grid height. Each layout test makes its own
 * Window, so no zoom state passes from one to the next. Focus and heights are checked with the
 * QTRY macros, since they may settle only once events have run. The last test checks the menu
 * item's state apart from any window.
 */
#include "support/catalogue_records.h"

#include "view/pane_zoom.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"
#include "view/zoom_menu.h"

#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The widgets behind the pointers are children of window or of its splitter and are deleted with
// them, so the pointers must not outlive this object.
struct Window {
    QWidget window;
    tavo::TopicViewModel model;
    QWidget* header;
    QLabel* label;
    QComboBox* selector;
    QSplitter* splitter;
    tavo::TopicsGrid* grid;
    tavo::TopicPane* pane;
    tavo::ZoomPanes panes;

    Window()
    {
        auto* column = new QVBoxLayout(&window);
        label = new QLabel("Category", &window);
        selector = new QComboBox(&window);
        header = new QWidget(&window);
        // A fixed height keeps the header from taking a share of the height when the window is
        // laid out.
        header->setFixedHeight(19);
        splitter = new QSplitter(Qt::Vertical, &window);
        grid = new tavo::TopicsGrid(splitter);
        pane = new tavo::TopicPane(splitter);
        column->addWidget(label);
        column->addWidget(selector);
        column->addWidget(header);
        column->addWidget(splitter);
        model.setRecords({ { "A", "Title", "A", "0", "1" } });
        grid->setModel(&model);
        panes = { &window, header, grid, label, selector, pane };
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // hasFocus() is true only for a widget in the active window, so the focus checks depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Set once the window is shown, when the splitter has its real height to divide in this
        // proportion.
        splitter->setSizes({ 120, 200 });
    }
};

} // namespace

class PaneZoomTest : public QObject {
    Q_OBJECT
private slots:
    void zoomGivesThePaneTheSharedHeight();
    void leavingGivesTheGridBackAtItsHeight();
    void leavingWhenNotZoomedOnlyMovesTheFocus();
    void zoomWithoutATopicKeepsTheWindowUsable();
    void zoomItemState_data();
    void zoomItemState();
};

void PaneZoomTest::zoomGivesThePaneTheSharedHeight()
{
    Window w;
    tavo::applyZoom(w.panes, true);
    QVERIFY(w.header->isHidden());
    QVERIFY(w.grid->isHidden());
    QVERIFY(!w.label->isEnabled());
    QVERIFY(!w.selector->isEnabled());
    QVERIFY(w.pane->isVisible());
    QTRY_VERIFY(w.pane->hasFocus());
    // With the grid hidden the pane has the whole splitter, including the height the hidden header
    // gave up.
    QTRY_COMPARE(w.pane->height(), w.splitter->height());
    // A window left with its updates off would no longer repaint.
    QVERIFY(w.window.updatesEnabled());
}

void PaneZoomTest::leavingGivesTheGridBackAtItsHeight()
{
    Window w;
    // Read before the first zoom, as the height that both rounds below must come back to.
    const int before = w.grid->height();
    tavo::applyZoom(w.panes, true);
    tavo::applyZoom(w.panes, false);
    QVERIFY(w.header->isVisible());
    QVERIFY(w.grid->isVisible());
    QVERIFY(w.label->isEnabled());
    QVERIFY(w.selector->isEnabled());
    QTRY_VERIFY(w.grid->hasFocus());
    QTRY_COMPARE(w.grid->height(), before);
    // The two columns fill the viewport exactly again, with neither a gap nor a horizontal
    // overflow.
    QCOMPARE(w.grid->columnWidth(0) + w.grid->columnWidth(1), w.grid->viewport()->width());
    // Twice over: the same again.
    tavo::applyZoom(w.panes, true);
    // A height saved wrongly in the first round, or not saved anew in the second, would show up
    // here.
    tavo::applyZoom(w.panes, false);
    QTRY_COMPARE(w.grid->height(), before);
}

void PaneZoomTest::leavingWhenNotZoomedOnlyMovesTheFocus()
{
    Window w;
    // Focus starts in the pane, so finding it in the grid afterwards proves that the call moved
    // it.
    w.pane->setFocus();
    QTRY_VERIFY(w.pane->hasFocus());
    const QList<int> sizes = w.splitter->sizes();
    tavo::applyZoom(w.panes, false);
    QTRY_VERIFY(w.grid->hasFocus());
    QCOMPARE(w.splitter->sizes(), sizes);
    QVERIFY(w.header->isVisible());
}

void PaneZoomTest::zoomWithoutATopicKeepsTheWindowUsable()
{
    Window w;
    // Stands for the pane without a topic: a disabled widget cannot take the focus that zooming
    // gives it.
    w.pane->setEnabled(false);
    tavo::applyZoom(w.panes, true);
    QVERIFY(w.window.updatesEnabled());
    QVERIFY(!w.pane->hasFocus());
    tavo::applyZoom(w.panes, false);
    QTRY_VERIFY(w.grid->hasFocus());
}

void PaneZoomTest::zoomItemState_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("checked"); // -1: left as it is
    QTest::newRow("no topic") << false << false << false << -1;
    QTest::newRow("topic shown") << true << false << true << 0;
    QTest::newRow("zoomed") << true << true << true << 1;
}

void PaneZoomTest::zoomItemState()
{
    QFETCH(bool, shown);
    QFETCH(bool, zoomed);
    QFETCH(bool, offered);
    QFETCH(int, checked);
    const tavo::ZoomItemState state = tavo::zoomItemState(shown, zoomed);
    QCOMPARE(state.visible, offered);
    QCOMPARE(state.enabled, offered);
    // Turns the optional into the table's numbers: empty is -1, false 0 and true 1.
    QCOMPARE(state.checked ? int(*state.checked) : -1, checked);
}

QTEST_MAIN(PaneZoomTest)
#include "pane_zoom_test.moc"
