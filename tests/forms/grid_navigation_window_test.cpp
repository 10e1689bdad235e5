// The topics grid in the real main window: navigation keys, clicks, Enter
// and double clicks, the Previous and Next buttons, and what the grid shows.

#include "topics_window.h"

#include "view/topics_grid_delegate.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace forms;

// Most tests follow one path: openNumbered() opens a list in a window of known size, a row is made
// current, a LoadCounter is attached, and real key or mouse events are sent. The checks then
// compare the current row, the number of topic loads and the topic shown. These are separate
// results, because without single-click viewing the current row can move while the old topic stays
// in the pane.
class GridNavigationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void navigationKeys_data();
    void navigationKeys();
    void otherKeysMoveNothing();
    void failingLoadByAKeyIsReported();
    void enterAndDoubleClick_data();
    void enterAndDoubleClick();
    void doubleClickWithoutTopicsDoesNothing();
    void previousAndNext_data();
    void previousAndNext();
    void previousAndNextWhileZoomed();
    void clickOnTheCurrentRow_data();
    void clickOnTheCurrentRow();
    void clickOnATitleNeverScrollsSideways();
    void rowHeightFollowsTheFontSize_data();
    void rowHeightFollowsTheFontSize();
    void identifierHeaderSizesTheColumns();
    void findHitMarker();

private:
    // Opens a list of `topics` numbered topics (rows 0 to topics) with the
    // given [Config] lines, the grid showing exactly 20 rows in full.
    TMainForm& openNumbered(const QByteArray& config, int topics = 59);

    std::unique_ptr<Session> s;
};

void GridNavigationWindowTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

void GridNavigationWindowTest::init()
{
    s = std::make_unique<Session>();
}

void GridNavigationWindowTest::cleanup()
{
    s.reset();
}

TMainForm& GridNavigationWindowTest::openNumbered(const QByteArray& config, int topics)
{
    // The caller's lines are appended to the [Config] section, so each must end in a line break of
    // its own, as in "singleclickview=0\n".
    s->writeIni("[Config]\naskexit=0\ntopicformatting=0\n" + config);
    const QString path = s->listPath("NUMBERED.LST");
    writeFile(path, numberedList(topics));
    TMainForm& form = s->start();
    form.resize(608, 700);
    form.OpenList(path);
    tavo::TopicsGrid* view = topicsGrid(form);
    // 20 rows of 17 pixels and part of one more, inside the grid's border.
    const int border = view->height() - view->viewport()->height();
    form.Splitter->setSizes({ 20 * 17 + 8 + border, form.Splitter->height() });
    view->setFocus();
    return form;
}

void GridNavigationWindowTest::navigationKeys_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedRow");

    // openNumbered() makes 59 topics by default. With the header on row 0 that gives 60 rows, so
    // the last row is 59.
    const int last = 59;
    QTest::newRow("Down") << 7 << int(Qt::Key_Down) << 0 << 8;
    QTest::newRow("Up") << 7 << int(Qt::Key_Up) << 0 << 6;
    QTest::newRow("Up on row 0") << 0 << int(Qt::Key_Up) << 0 << 0;
    QTest::newRow("Down on the last row") << last << int(Qt::Key_Down) << 0 << last;
    // Paging depends on the 20 full rows on view: from row 0, Page Down stops on row 19, the last
    // of them.
    QTest::newRow("Page Down on row 0") << 0 << int(Qt::Key_PageDown) << 0 << 19;
    // Not the mirror image of Page Down: from row 40 the key goes back 21 rows to 19, where Page
    // Down from row 0 goes forward 19.
    QTest::newRow("Page Up on row 40") << 40 << int(Qt::Key_PageUp) << 0 << 19;
    QTest::newRow("Page Up on row 5") << 5 << int(Qt::Key_PageUp) << 0 << 0;
    QTest::newRow("Page Up on row 0") << 0 << int(Qt::Key_PageUp) << 0 << 0;
    // A page that would pass the end stops on the last row: 57 goes to 59.
    QTest::newRow("Page Down on the third-last row") << last - 2 << int(Qt::Key_PageDown) << 0 << last;
    QTest::newRow("Page Down on the last row") << last << int(Qt::Key_PageDown) << 0 << last;
    QTest::newRow("Home") << 30 << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 0 << last;
    QTest::newRow("Ctrl+End") << 3 << int(Qt::Key_End) << int(Qt::ControlModifier) << last;
    QTest::newRow("Ctrl+Home") << 30 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    // Shift, Ctrl and Alt change nothing: the row moves as with the plain key, and the selection
    // is still a single row.
    QTest::newRow("Shift+Down") << 7 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 8;
    QTest::newRow("Shift+Page Down") << 0 << int(Qt::Key_PageDown) << int(Qt::ShiftModifier) << 19;
    QTest::newRow("Alt+Up") << 7 << int(Qt::Key_Up) << int(Qt::AltModifier) << 6;
}

void GridNavigationWindowTest::navigationKeys()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedRow);

    for (const bool singleClickView : { true, false }) {
        // A check that fails inside a called helper returns from that helper only, so the flag is
        // read before another pass starts.
        if (QTest::currentTestFailed())
            return;
        // Both settings run within one data row, so each pass builds its own session. On the first
        // pass this replaces the one Qt Test has just made through the same method.
        init();
        TMainForm& form = openNumbered(singleClickView ? "" : "singleclickview=0\n");
        tavo::TopicsGrid* view = topicsGrid(form);
        // The expected rows of the paging keys hold only for a page of exactly 20 rows.
        QCOMPARE(view->VisibleRowCount(), 20);
        view->setCurrentRow(startRow);
        // Attached after the start row is set, so only what the key does is counted. Its
        // calibration loads the current row, which is why the start row's topic is the one
        // expected below when single-click viewing is off.
        LoadCounter counter(form);
        QVERIFY(counter.calibrated());
        QTRY_VERIFY(view->hasFocus());

        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view->currentRow(), expectedRow);
        // Exactly one row may be selected. Shift+Down from row 7 must select row 8 alone, not rows
        // 7 and 8.
        QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList { view->model()->index(expectedRow, 0) });
        // One load whether or not the row moved, and none without single-click viewing.
        QCOMPARE(counter.loads(), singleClickView ? 1 : 0);
        // For Down from row 7, T008 is shown with single-click viewing and T007 without it, though
        // the current row is 8 in both cases.
        QCOMPARE(form.currentTopicId(), numberedId(singleClickView ? expectedRow : startRow));
        QVERIFY(view->hasFocus());
        QCOMPARE(s->dialogs.shown(), QStringList());
        // Ends this pass's session before the next one begins. The later call by Qt Test then
        // resets an empty pointer, which does nothing.
        cleanup();
    }
}

void GridNavigationWindowTest::otherKeysMoveNothing()
{
    TMainForm& form = openNumbered("");
    tavo::TopicsGrid* view = topicsGrid(form);
    view->setCurrentRow(7);
    LoadCounter counter(form);
    QTRY_VERIFY(view->hasFocus());
    // Left and Right could move between the two columns or scroll sideways. T begins the
    // identifiers of the numbered topics, so an item view's usual search by typed letter would
    // leave row 7.
    for (const Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_T, Qt::Key_Space })
        QTest::keyClick(view, key);
    QCOMPARE(view->currentRow(), 7);
    QCOMPARE(counter.loads(), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
}

void GridNavigationWindowTest::failingLoadByAKeyIsReported()
{
    // An index whose second record's length is no number.
    s->writeIni("[Config]\naskexit=0\n");
    const QString path = s->listPath("BAD.LST");
    writeFile(path, numberedList(3));
    // List and index get the same file time, so that the index written by hand counts as current
    // and is read instead of being built anew.
    QVERIFY(setMtime(path, 1700000000));
    // The offsets and lengths of the other records are usable: the header takes bytes 0 to 26, and
    // T002 has 98 bytes from 141. Only the load of T001 can fail on its length.
    writeFile(s->listPath("BAD.tavov"),
        indexLine("[List Info]", '!', 0, 27, "") + support::rawIndexLine("T001", 'B', "27", "ten", "Title 1")
            + indexLine("T002", 'B', 141, 98, "Title 2"));
    QVERIFY(setMtime(s->listPath("BAD.tavov"), 1700000000));
    TMainForm& form = s->start();
    form.OpenList(path);
    // A widget has keyboard focus only in the active window, so the window is activated before the
    // wait for focus.
    s->reactivate();
    tavo::TopicsGrid* view = topicsGrid(form);
    QTRY_VERIFY(view->hasFocus());
    // Drops whatever was recorded while opening, so the counts below concern the keys alone.
    s->dialogs.clear();

    // Row 1 is the broken record. The row moves there although its load fails, and the pane keeps
    // the topic of row 0.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(s->dialogs.calls.size(), 1);
    QCOMPARE(s->dialogs.calls.first().kind, ScriptedDialogs::Kind::Error);
    // The key moved the row once and went no further.
    QCOMPARE(view->currentRow(), 1);
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));

    // The failure does not block the grid: the next key reaches T002, loads it, and the number of
    // dialogs stays at one.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentRow(), 2);
    QCOMPARE(form.currentTopicId(), QString("T002"));
    QCOMPARE(s->dialogs.calls.size(), 1);
}

void GridNavigationWindowTest::enterAndDoubleClick_data()
{
    QTest::addColumn<bool>("singleClickView");
    QTest::addColumn<bool>("doubleClickZoom");
    QTest::addColumn<bool>("enter"); // false: a double click on row 4
    // Counted from after the Down key that reaches row 1. With single-click viewing that key has
    // done the loading, so Enter adds 0, while a double click on row 4 adds 1 for its first click
    // and none for its second. Without it, Enter or the double click does the one load itself.
    QTest::addColumn<int>("loads");
    QTest::addColumn<bool>("zooms");

    for (const bool enter : { true, false }) {
        const char* how = enter ? "Enter" : "double click";
        // With single-click viewing the key or the first click has loaded the topic.
        QTest::addRow("%s, single click on, zoom off", how) << true << false << enter << (enter ? 0 : 1) << false;
        QTest::addRow("%s, single click on, zoom on", how) << true << true << enter << (enter ? 0 : 1) << true;
        QTest::addRow("%s, single click off, zoom off", how) << false << false << enter << 1 << false;
        QTest::addRow("%s, single click off, zoom on", how) << false << true << enter << 1 << true;
    }
}

void GridNavigationWindowTest::enterAndDoubleClick()
{
    QFETCH(bool, singleClickView);
    QFETCH(bool, doubleClickZoom);
    QFETCH(bool, enter);
    QFETCH(int, loads);
    QFETCH(bool, zooms);

    TMainForm& form = openNumbered(QByteArray("singleclickview=") + (singleClickView ? "1" : "0")
        + "\ndoubleclickzoom=" + (doubleClickZoom ? "1" : "0") + "\n");
    tavo::TopicsGrid* view = topicsGrid(form);
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Down); // row 1, loaded only with single-click viewing
    LoadCounter counter(form);
    form.settings().singleclickview = singleClickView; // calibration loaded row 1 anyway
    QCOMPARE(form.currentTopicId(), numberedId(1));

    if (enter) {
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        doubleClickRow(form, 4);
    }
    // Enter acts on row 1, where the Down key left the grid; the double click moves to row 4
    // first.
    const int row = enter ? 1 : 4;
    QCOMPARE(view->currentRow(), row);
    QCOMPARE(counter.loads(), loads);
    QCOMPARE(form.currentTopicId(), numberedId(row));
    QCOMPARE(pane(form)->shownText(),
        numberedId(row) == "T004" ? "Title 4\nText of topic 004\n" : "Title 1\nText of topic 001\n");
    QCOMPARE(zoomed(form), zooms);
    // Zooming hides the grid, so the focus has to pass to the pane, or keys would go to a hidden
    // widget.
    QCOMPARE(view->isVisible(), !zooms);
    QCOMPARE(pane(form)->hasFocus(), zooms);
    // A window left with updates disabled would no longer repaint, so they must be on again after
    // the load and the zoom.
    QVERIFY(form.updatesEnabled());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void GridNavigationWindowTest::doubleClickWithoutTopicsDoesNothing()
{
    // With these settings a double click on a real topic would both load and zoom, so the checks
    // below show that neither happens here.
    s->writeIni("[Config]\naskexit=0\nsingleclickview=0\ndoubleclickzoom=1\n");
    // A current index without records: an empty list without topics.
    const QString path = s->listPath("EMPTY.LST");
    writeFile(path, QByteArray());
    QVERIFY(setMtime(path, 1700000000));
    writeFile(s->listPath("EMPTY.tavov"), QByteArray());
    QVERIFY(setMtime(s->listPath("EMPTY.tavov"), 1700000000));
    TMainForm& form = s->start();
    form.OpenList(path);
    QCOMPARE(form.catalogue().topicCount(), 0);

    doubleClickRow(form, 0);
    QTest::keyClick(grid(form), Qt::Key_Return);
    QVERIFY(!zoomed(form));
    QVERIFY(grid(form)->isVisible());
    QVERIFY(!form.topicIsShown());
    QCOMPARE(pane(form)->shownText(), QString());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void GridNavigationWindowTest::previousAndNext_data()
{
    QTest::addColumn<bool>("singleClickView");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expectedRow");

    for (const bool single : { true, false }) {
        const char* setting = single ? "single click on" : "single click off";
        QTest::addRow("Previous, %s", setting) << single << 7 << false << 6;
        QTest::addRow("Next, %s", setting) << single << 7 << true << 8;
        // At either end the row stays where it is, but the button remains enabled and the press
        // still loads the topic.
        QTest::addRow("Previous on row 0, %s", setting) << single << 0 << false << 0;
        QTest::addRow("Next on the last row, %s", setting) << single << 59 << true << 59;
    }
}

void GridNavigationWindowTest::previousAndNext()
{
    QFETCH(bool, singleClickView);
    QFETCH(int, startRow);
    QFETCH(bool, next);
    QFETCH(int, expectedRow);

    TMainForm& form = openNumbered(singleClickView ? "" : "singleclickview=0\n");
    tavo::TopicsGrid* view = topicsGrid(form);
    view->setCurrentRow(startRow);
    LoadCounter counter(form);

    QToolButton* button = next ? form.NextSpeedButton : form.PrevSpeedButton;
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(view->currentRow(), expectedRow);
    // Each press loads the new row's topic once, whatever the setting says.
    QCOMPARE(counter.loads(), 1);
    QCOMPARE(form.currentTopicId(), numberedId(expectedRow));
    // Row 0 is the list's header, whose text begins with "Header". The numbered topics begin with
    // their title line.
    QVERIFY(pane(form)->shownText().startsWith(expectedRow == 0 ? "Header" : "Title "));
}

void GridNavigationWindowTest::previousAndNextWhileZoomed()
{
    TMainForm& form = openNumbered("");
    tavo::TopicsGrid* view = topicsGrid(form);
    view->setCurrentRow(3);
    form.LoadTopic();
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QVERIFY(zoomed(form));
    QVERIFY(!view->isVisible());

    QTest::mouseClick(form.NextSpeedButton, Qt::LeftButton);
    QCOMPARE(form.currentTopicId(), numberedId(4));
    QCOMPARE(pane(form)->shownText(), QString("Title 4\nText of topic 004\n"));
    // Two presses from row 4 lead to row 2, with the hidden grid's current row moving along.
    QTest::mouseClick(form.PrevSpeedButton, Qt::LeftButton);
    QTest::mouseClick(form.PrevSpeedButton, Qt::LeftButton);
    QCOMPARE(form.currentTopicId(), numberedId(2));
    QVERIFY(zoomed(form));
    QVERIFY(!view->isVisible());

    // Back from the zoom, the grid shows the row the buttons reached.
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QVERIFY(view->isVisible());
    QCOMPARE(view->currentRow(), 2);
    QCOMPARE(view->rowAt(0), 0);

    // The grid comes back scrolled as before, as far as the current row allows.
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    const int top = view->rowAt(0);
    // The grid must be scrolled by now, otherwise the comparison of the top row after the zoom
    // would prove nothing.
    QVERIFY(top > 0);
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    // One step back leaves the current row within the rows shown before, so the old scroll
    // position can be restored unchanged.
    QTest::mouseClick(form.PrevSpeedButton, Qt::LeftButton);
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QCOMPARE(view->rowAt(0), top);
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    // 25 steps go further than the 20 rows on view, so the old scroll position would leave the
    // current row outside. The grid has to scroll until that row is visible in full.
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(form.NextSpeedButton, Qt::LeftButton);
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    const QRect current = view->visualRect(view->currentIndex());
    QVERIFY(current.top() >= 0 && current.bottom() < view->viewport()->height());
}

void GridNavigationWindowTest::clickOnTheCurrentRow_data()
{
    QTest::addColumn<bool>("singleClickView");
    QTest::newRow("single click on") << true;
    QTest::newRow("single click off") << false;
}

void GridNavigationWindowTest::clickOnTheCurrentRow()
{
    QFETCH(bool, singleClickView);
    TMainForm& form = openNumbered(singleClickView ? "" : "singleclickview=0\n");
    tavo::TopicsGrid* view = topicsGrid(form);
    view->setCurrentRow(5);
    LoadCounter counter(form);

    clickRow(form, 5);
    QCOMPARE(view->currentRow(), 5);
    // A click on the row that is already current still loads its topic again when single-click
    // viewing is on.
    QCOMPARE(counter.loads(), singleClickView ? 1 : 0);
    clickRow(form, 6);
    QCOMPARE(view->currentRow(), 6);
    // Again 1 although row 6 was loaded as well: loads() gives the number since it was last asked,
    // not a running total.
    QCOMPARE(counter.loads(), singleClickView ? 1 : 0);
    QCOMPARE(form.currentTopicId(), numberedId(singleClickView ? 6 : 5));
}

void GridNavigationWindowTest::clickOnATitleNeverScrollsSideways()
{
    // 200 topics are far more than fit, so the vertical scroll bar takes part of the width, which
    // the two columns must leave free.
    TMainForm& form = openNumbered("", 200);
    tavo::TopicsGrid* view = topicsGrid(form);
    QVERIFY(view->verticalScrollBar()->isVisible());
    // Two pixels inside the right edge, so the click falls on the title cell, the one an item view
    // might scroll sideways to reveal.
    const int right = view->viewport()->width() - 2;
    for (const int row : { 2, 10, 19 }) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
            QPoint(right, view->rowViewportPosition(row) + view->rowHeight(row) / 2));
        QCOMPARE(view->currentRow(), row);
        QCOMPARE(view->horizontalScrollBar()->value(), 0);
        QCOMPARE(view->columnViewportPosition(0), 0);
    }
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->columnViewportPosition(0), 0);
    // The two columns fill the visible width, not more.
    QCOMPARE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
}

void GridNavigationWindowTest::rowHeightFollowsTheFontSize_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("rowHeight");
    // Both cases are the font size plus 9 pixels: 8 gives 17 and 14 gives 23. The 17 is also the
    // row height openNumbered() reckons with, so a change here alters its page of 20 rows.
    QTest::newRow("default 8") << 8 << 17;
    QTest::newRow("14") << 14 << 23;
}

void GridNavigationWindowTest::rowHeightFollowsTheFontSize()
{
    QFETCH(int, fontSize);
    QFETCH(int, rowHeight);
    s->writeIni("[Config]\naskexit=0\ntopicfontsize=" + QByteArray::number(fontSize) + "\n");
    const QString path = s->listPath("NUMBERED.LST");
    writeFile(path, numberedList(10));
    TMainForm& form = s->start();
    form.OpenList(path);
    tavo::TopicsGrid* view = topicsGrid(form);
    // The first, a middle and the last row of the 11, header included.
    for (const int row : { 0, 5, 10 })
        QCOMPARE(view->rowHeight(row), rowHeight);
    QCOMPARE(view->topicsDelegate()->cellFont(view->model()->index(3, 0)).pointSize(), fontSize);
}

void GridNavigationWindowTest::identifierHeaderSizesTheColumns()
{
    // Five topics and the header need 6 * 17 = 102 pixels, so no scroll bar appears until the
    // splitter makes the grid smaller.
    TMainForm& form = openNumbered("", 5);
    tavo::TopicsGrid* view = topicsGrid(form);
    auto* header = control<QHeaderView>(form, "TopicsHeader");
    QVERIFY(!view->verticalScrollBar()->isVisible());
    QCOMPARE(header->sectionSize(0), 132);
    // The identifier column is two pixels narrower than its header section: 132 gives 130, and 100
    // gives 98 below.
    QCOMPARE(view->identifierColumnWidth(), 130);

    header->resizeSection(0, 100);
    QCOMPARE(view->identifierColumnWidth(), 98);
    // The title cell, one pixel wider when drawn, takes the rest.
    QCOMPARE(view->columnWidth(1) - 1, view->width() - 104);
    // The title's divider leaves the title column to the rule.
    const int title = view->columnWidth(1);
    header->resizeSection(1, 50);
    QCOMPARE(view->columnWidth(1), title);

    // With the scroll bar shown, the title ends at its edge instead of
    // running under it, so that the grid never scrolls sideways.
    form.Splitter->setSizes({ 40, form.Splitter->height() });
    QTRY_VERIFY(view->verticalScrollBar()->isVisible());
    QCOMPARE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
}

void GridNavigationWindowTest::findHitMarker()
{
    TMainForm& form = openNumbered("");
    tavo::TopicsGrid* view = topicsGrid(form);
    view->setCurrentRow(3);
    // The colours compared below are those of the palette's Active group, so the grid must have
    // the focus first.
    QTRY_VERIFY(view->hasFocus());
    const QPalette& palette = view->palette();
    const QColor window = palette.color(QPalette::Active, QPalette::Base);
    // Four pixels from the right end of row 3 and 8 down, about the middle of its 17 pixels. The
    // short title does not reach that far, so the pixel shows the plain background.
    const QPoint blank(view->columnWidth(0) + view->columnWidth(1) - 4, view->rowViewportPosition(3) + 8);
    // Renders the viewport anew at each call, so every comparison sees the state at that moment.
    const auto shown = [&] { return view->viewport()->grab().toImage().pixelColor(blank); };

    QCOMPARE(shown(), palette.color(QPalette::Active, QPalette::Highlight));
    form.setFindHitMarker(true);
    // The marker takes the row that is current when it is set, here 3, and paints it in the
    // complement of the base colour instead of the highlight.
    QCOMPARE(view->topicsDelegate()->findHitRow(), std::optional<int>(3));
    QCOMPARE(shown(), tavo::complementColor(window));
    form.setFindHitMarker(false);
    QCOMPARE(view->topicsDelegate()->findHitRow(), std::nullopt);
    // Cleared, the marker leaves the hit's colours until the grid changes.
    QCOMPARE(shown(), tavo::complementColor(window));
    // Leaving the row and coming back is the change that brings the ordinary highlight back.
    view->setCurrentRow(4);
    view->setCurrentRow(3);
    QCOMPARE(shown(), palette.color(QPalette::Active, QPalette::Highlight));
}

QTEST_MAIN(GridNavigationWindowTest)
#include "grid_navigation_window_test.moc"
