// The main window's panes: the grid's share of the height, the splitter,
// the minimum size, and the zoomed state with its button, keys and menu.

#include "topics_window.h"

#include "catalogue/category_selector.h"
#include "view/pane_layout.h"
#include "view/splitter_share.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitterHandle>
#include <QStatusBar>

using namespace forms;

// Drives a real main window through its pane layout: the heights the grid and the topic pane get,
// and the ways into and out of the zoomed state. Settings go into the ini file first, then the
// window starts, then a list is opened; openSample() does these steps in that order for the tests
// that need a list. Heights are set through setClientHeight(), so the expected pixels can be
// worked out by hand, and keys and drags arrive as Qt events. verifyUnzoomed() is the common check
// of the way back. The Session behind `s` lives for one test or data row.
class PaneLayoutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridTakesItsShare_data();
    void gridTakesItsShare();
    void splitterDragSetsTheShare();
    void splitterKeepsBothPanes();
    void minimumSize();
    void f5ZoomsAndUnzooms();
    void zoomButtonZoomsAndUnzooms();
    void f5WithoutATopicDoesNothing();
    void escape_data();
    void escape();
    void optionsMenuShowsTheZoomItem();
    void resizeWhileZoomed();
    void zoomBeforeAnyTopic();
    void openingAListEndsTheZoom();

private:
    TMainForm& openSample(const QByteArray& config = {});
    // Resizes the window so that the size rule sees this client height.
    void setClientHeight(TMainForm& form, int clientHeight);
    static void pressKey(TMainForm& form, Qt::Key key);
    // Drags the splitter's handle with the mouse until the grid is that
    // high, or as far as the handle goes.
    static void dragSplitter(TMainForm& form, int gridHeight);
    static void verifyUnzoomed(TMainForm& form);

    // Made in init() and dropped in cleanup(); the TMainForm references the tests hold are good
    // only between the two.
    std::unique_ptr<Session> s;
};

void PaneLayoutWindowTest::initTestCase()
{
    // Runs once, before the first window is made. Without it Qt would take the name of the test's
    // executable.
    QApplication::setApplicationName("TAVO Viewer");
}

void PaneLayoutWindowTest::init()
{
    // Qt Test calls this before each data row too, so a share or a zoom left by one row can't
    // reach the next.
    s = std::make_unique<Session>();
}

void PaneLayoutWindowTest::cleanup()
{
    s.reset();
}

TMainForm& PaneLayoutWindowTest::openSample(const QByteArray& config)
{
    // `config` lands under [Config] because it follows that heading directly, so plain key=value
    // lines will do. The file has to be there before start() makes the window.
    s->writeIni("[Config]\naskexit=0\n" + config);
    const QString path = s->listPath("SAMPLE.LST");
    writeFile(path, numberedList(40));
    TMainForm& form = s->start();
    form.OpenList(path);
    s->reactivate();
    // Only a warning: QVERIFY returns without a value, which a function returning a reference
    // can't do. Tests that depend on the focus check it again themselves.
    if (!QTest::qWaitFor([&] { return grid(form)->hasFocus(); }))
        qWarning("the grid has no focus");
    return form;
}

void PaneLayoutWindowTest::setClientHeight(TMainForm& form, int clientHeight)
{
    // What the window's height holds beyond the height the size rule counts. Adding it back turns
    // the wanted client height into a window height, whatever the menu and bars measure on this
    // platform.
    const int others = form.height() - tavo::sizeRuleClientHeight(*form.Splitter);
    form.resize(608, clientHeight + others);
    // Waits, since the layout may settle only after the resize. A failure here leaves just this
    // helper; the caller runs on, with the failure recorded.
    QTRY_COMPARE(tavo::sizeRuleClientHeight(*form.Splitter), clientHeight);
}

void PaneLayoutWindowTest::pressKey(TMainForm& form, Qt::Key key)
{
    // Sent to the widget with the focus, as a typed key would be. So the same call reaches the
    // grid before a zoom and the pane after it.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, key);
}

void PaneLayoutWindowTest::dragSplitter(TMainForm& form, int gridHeight)
{
    // handle(1) lies between the grid's side and the topic pane; a QSplitter's handle(0) is
    // hidden.
    QSplitterHandle* handle = form.Splitter->handle(1);
    // The mouse moves on the screen; the handle moves under it.
    QPoint mouse = handle->mapToGlobal(QPoint(handle->width() / 2, handle->height() / 2));
    // The local position is worked out anew for each event, because the handle has moved since the
    // last one while `global` is the mouse's place on the screen.
    const auto send = [handle](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, handle->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, mouse, Qt::LeftButton);
    // As a user does: move, look, and move on by what is missing.
    for (int look = 0; look < 3 && grid(form)->height() != gridHeight; ++look) {
        // Moves by the missing height: from 203 to 145 that is 58 pixels up. At a limit the height
        // stays off the target, and the three looks end the loop.
        mouse.ry() += gridHeight - grid(form)->height();
        send(QEvent::MouseMove, mouse, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, mouse, Qt::NoButton);
}

// The common check after a zoom has ended, or where none should have begun. It covers the parts
// that zooming hides or disables, the focus, and that painting is switched on again. Handle and
// focus are waited for, as they may follow an event later.
void PaneLayoutWindowTest::verifyUnzoomed(TMainForm& form)
{
    QVERIFY(!zoomed(form));
    QVERIFY(form.TopicsHeaderPanel->isVisible());
    QVERIFY(grid(form)->isVisible());
    QTRY_VERIFY(form.Splitter->handle(1)->isVisible());
    QVERIFY(form.CategoryLabel->isEnabled());
    QVERIFY(form.CategoryComboBox->isEnabled());
    QTRY_VERIFY(grid(form)->hasFocus());
    QVERIFY(form.updatesEnabled());
}

void PaneLayoutWindowTest::gridTakesItsShare_data()
{
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<int>("gridHeight");
    // Of the client height 72 pixels belong to neither pane, so 362 leaves 290 to share, and 70 %
    // of that is 203.
    QTest::newRow("designed window") << 70 << 362 << 203;
    // 363 - 72 = 291, half is 145.5, and the even neighbour is 146. The next row has 289, half
    // 144.5, which goes down to 144. Plain rounding up would give 145 there.
    QTest::newRow("half up, rounded to even") << 50 << 363 << 146;
    QTest::newRow("half down, rounded to even") << 50 << 361 << 144;
    // The whole 290 would leave the pane nothing; it keeps 21, so the grid gets 269.
    QTest::newRow("share 100: the pane keeps 21") << 100 << 362 << 269;
    QTest::newRow("share 0: the grid keeps 21") << 0 << 362 << 21;
    // The lowest window the minimum size allows: 80 % of 69 would leave 14.
    QTest::newRow("low window: the pane keeps 21") << 80 << 141 << 48;
    // 70 % of 628 is 439.6, rounded to 440.
    QTest::newRow("tall window") << 70 << 700 << 440;
}

void PaneLayoutWindowTest::gridTakesItsShare()
{
    QFETCH(int, share);
    QFETCH(int, clientHeight);
    QFETCH(int, gridHeight);
    // The share is read from the ini file, so it is written before the start. No list is needed:
    // the heights don't depend on topics.
    s->writeIni("[Layout]\ntopicsheightperc=" + QByteArray::number(share) + "\n[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    // Shown at its designed size, the window already gives the grid its share.
    QCOMPARE(grid(form)->height(), tavo::topicsGridHeight(tavo::sizeRuleClientHeight(*form.Splitter), share));
    setClientHeight(form, clientHeight);
    QCOMPARE(grid(form)->height(), gridHeight);
    // The pane gets what remains, so no pixel is lost between the two: 362 - 72 - 203 = 87.
    QCOMPARE(pane(form)->height(), clientHeight - 72 - gridHeight);
    // The stored share stays as it was set, even where a limit holds the grid back: 100 stays 100
    // though 269 of 290 is about 93 %.
    QCOMPARE(int(form.settings().topicsheightperc), share);
}

void PaneLayoutWindowTest::splitterDragSetsTheShare()
{
    TMainForm& form = openSample();
    setClientHeight(form, 362);
    // No share is in the ini file here, so this is the default of 70 %: 203 of 290.
    QCOMPARE(grid(form)->height(), 203);

    // 145 of 290 is half.
    dragSplitter(form, 145);
    QCOMPARE(grid(form)->height(), 145);
    QCOMPARE(int(form.settings().topicsheightperc), 50);

    // The window's next size keeps the proportion.
    setClientHeight(form, 500);
    // Half of 500 - 72 = 428.
    QCOMPARE(grid(form)->height(), 214);
    setClientHeight(form, 363);
    // Half of 291 is 145.5, rounded to even. The height follows from the stored 50 %, not from the
    // 214 before it.
    QCOMPARE(grid(form)->height(), 146);
    // The share is what the window stores at exit.
    form.close();
    QCOMPARE(s->iniValue("Layout/topicsheightperc").toString(), QString("50"));
}

void PaneLayoutWindowTest::splitterKeepsBothPanes()
{
    TMainForm& form = openSample();
    setClientHeight(form, 362);
    // Asks for less than the grid may have; the handle stops at 21, and the share is taken from
    // where it stopped, not from the 0 asked for.
    dragSplitter(form, 0);
    QCOMPARE(grid(form)->height(), 21);
    QCOMPARE(int(form.settings().topicsheightperc), 7); // 21 of 290

    dragSplitter(form, 362);
    QCOMPARE(pane(form)->height(), 21);
    // 93 is the 72 outside both panes and the 21 the topic pane keeps.
    QCOMPARE(grid(form)->height(), 362 - 93);
    QCOMPARE(int(form.settings().topicsheightperc), 93); // 269 of 290
}

void PaneLayoutWindowTest::minimumSize()
{
    TMainForm& form = openSample();
    QCOMPARE(form.minimumSize(), QSize(344, 160));
    form.resize(100, 60);
    // Qt holds the resize to the minimum size, so the 100 by 60 asked for ends as 344 by 160.
    QTRY_COMPARE(form.size(), QSize(344, 160));
    QVERIFY(grid(form)->height() >= 21);
    QVERIFY(pane(form)->height() >= 21);
    // The two columns fill the viewport exactly, even at the least width: no gap and nothing to
    // scroll sideways.
    QCOMPARE(grid(form)->columnWidth(0) + grid(form)->columnWidth(1), grid(form)->viewport()->width());
}

void PaneLayoutWindowTest::f5ZoomsAndUnzooms()
{
    TMainForm& form = openSample();
    QVERIFY(form.topicIsShown());
    // Taken before the zoom, as the way back has to restore this very height.
    const int gridHeight = grid(form)->height();
    QTRY_VERIFY(grid(form)->hasFocus());

    pressKey(form, Qt::Key_F5);
    QVERIFY(zoomed(form));
    // isHidden() tells that the widget itself was hidden; !isVisible() would also hold if a parent
    // were.
    QVERIFY(form.TopicsHeaderPanel->isHidden());
    QVERIFY(grid(form)->isHidden());
    QVERIFY(!form.CategoryLabel->isEnabled());
    QVERIFY(!form.CategoryComboBox->isEnabled());
    QTRY_VERIFY(pane(form)->hasFocus());
    // The pane has the height the grid, its header and the splitter shared with it.
    QWidget* client = form.centralWidget();
    // The pane sits inside the splitter, so its corner is mapped to the central widget first.
    // QRect::bottom() is the last row within the rectangle, hence the + 1 for the row below it.
    QCOMPARE(pane(form)->mapTo(client, QPoint(0, 0)).y(), form.CoolBar->geometry().bottom() + 1);
    QCOMPARE(pane(form)->mapTo(client, QPoint(0, pane(form)->height())).y(), form.Splitter->geometry().bottom() + 1);
    QVERIFY(form.updatesEnabled());

    // The grid is hidden now, so this F5 goes to the pane.
    pressKey(form, Qt::Key_F5);
    verifyUnzoomed(form);
    QCOMPARE(grid(form)->height(), gridHeight);
    QCOMPARE(grid(form)->columnWidth(0) + grid(form)->columnWidth(1), grid(form)->viewport()->width());
}

void PaneLayoutWindowTest::zoomButtonZoomsAndUnzooms()
{
    TMainForm& form = openSample();
    const int gridHeight = grid(form)->height();
    QVERIFY(form.ZoomSpeedButton->isEnabled());
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QVERIFY(zoomed(form));
    QVERIFY(grid(form)->isHidden());
    // The focus goes to the pane and doesn't stay on the clicked button.
    QTRY_VERIFY(pane(form)->hasFocus());
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    verifyUnzoomed(form);
    QCOMPARE(grid(form)->height(), gridHeight);
}

void PaneLayoutWindowTest::f5WithoutATopicDoesNothing()
{
    // With this setting opening the list shows no topic, which is the state under test.
    TMainForm& form = openSample("autofirsttopicload=0\n");
    QVERIFY(!form.topicIsShown());
    QTRY_VERIFY(grid(form)->hasFocus());
    pressKey(form, Qt::Key_F5);
    QVERIFY(!zoomed(form));
    QVERIFY(grid(form)->isVisible());
    QVERIFY(!form.OptionsZoomtopic->isVisible());

    // The item, hidden when the menu was last looked at, is offered again
    // as soon as a topic is shown: F5 works without opening the menu.
    clickRow(form, 2);
    QVERIFY(form.topicIsShown());
    pressKey(form, Qt::Key_F5);
    QVERIFY(zoomed(form));
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void PaneLayoutWindowTest::escape_data()
{
    QTest::addColumn<bool>("zoomFirst");
    QTest::addColumn<bool>("focusInPane");
    QTest::newRow("not zoomed") << false << false;
    QTest::newRow("not zoomed, the pane focused") << false << true;
    // There is no zoomed row with the focus in the grid: zooming hides the grid and moves the
    // focus to the pane.
    QTest::newRow("zoomed") << true << true;
}

void PaneLayoutWindowTest::escape()
{
    QFETCH(bool, zoomFirst);
    QFETCH(bool, focusInPane);
    TMainForm& form = openSample();
    // A topic other than the first, so that a list falling back to its first topic would show up
    // in the text compared below.
    grid(form)->setCurrentIndex(grid(form)->model()->index(3, 0));
    form.LoadTopic();
    const QString shown = pane(form)->shownText();
    // Both heights as they were before the zoom, to be found again after Esc.
    const QList<int> sizes = form.Splitter->sizes();
    if (zoomFirst)
        pressKey(form, Qt::Key_F5);
    QCOMPARE(zoomed(form), zoomFirst);
    if (focusInPane) {
        pane(form)->setFocus();
        QTRY_VERIFY(pane(form)->hasFocus());
    }

    pressKey(form, Qt::Key_Escape);
    QVERIFY(!zoomed(form));
    QVERIFY(grid(form)->isVisible());
    QCOMPARE(form.Splitter->sizes(), sizes);
    QCOMPARE(pane(form)->shownText(), shown);
    // Unzoomed, Esc leaves even the focus where it was.
    if (zoomFirst)
        QTRY_VERIFY(grid(form)->hasFocus());
    else
        QCOMPARE(pane(form)->hasFocus(), focusInPane);
    // The action for Esc exists in the form, but the menu doesn't list it.
    QVERIFY(!control<QAction>(form, "OptionsUnzoomtopic")->associatedObjects().contains(form.OptionsMenu));
}

void PaneLayoutWindowTest::optionsMenuShowsTheZoomItem()
{
    TMainForm& form = openSample("autofirsttopicload=0\n");
    QAction* item = control<QAction>(form, "OptionsZoomtopic");
    QCOMPARE(item->text(), QString("&Zoom topic"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(item->statusTip(), QString("Zoom the current topic"));
    QCOMPARE(form.OptionsMenu->actions().first(), item);

    // Emitting the signal runs what the menu does before it opens, without a popup that would take
    // the keys and the mouse.
    emit form.OptionsMenu->aboutToShow();
    QVERIFY(!item->isVisible());
    QVERIFY(!item->isEnabled());

    // Loads the current row's topic by hand, as opening the list didn't.
    form.LoadTopic();
    emit form.OptionsMenu->aboutToShow();
    QVERIFY(item->isVisible());
    QVERIFY(item->isEnabled());
    QVERIFY(!item->isChecked());
    // Unzoomed, the menu shows no empty check box beside it.
    QVERIFY(!item->isCheckable());

    item->trigger();
    QVERIFY(zoomed(form));
    // The menu is brought up to date before the check mark is looked at: trigger() itself flips a
    // checkable action, so the mark alone would prove little.
    emit form.OptionsMenu->aboutToShow();
    QVERIFY(item->isVisible());
    QVERIFY(item->isChecked());

    item->trigger();
    QVERIFY(!zoomed(form));
    emit form.OptionsMenu->aboutToShow();
    QVERIFY(!item->isChecked());
    QVERIFY(!item->isCheckable());

    // F5 zooms whether or not the menu was looked at since.
    pressKey(form, Qt::Key_F5);
    QVERIFY(zoomed(form));
    emit form.OptionsMenu->aboutToShow();
    QVERIFY(item->isChecked());
    pressKey(form, Qt::Key_F5);
    QVERIFY(!zoomed(form));
}

void PaneLayoutWindowTest::resizeWhileZoomed()
{
    TMainForm& form = openSample();
    setClientHeight(form, 362);
    pressKey(form, Qt::Key_F5);
    QVERIFY(zoomed(form));
    // Width and height both change while the grid is hidden: to 800 here, then back to 608 in
    // setClientHeight().
    form.resize(800, form.height());
    setClientHeight(form, 500);
    pressKey(form, Qt::Key_F5);
    verifyUnzoomed(form);
    // The share was applied to the hidden grid, and the title rule on the way back.
    QCOMPARE(grid(form)->height(), 300);
    QCOMPARE(grid(form)->columnWidth(0) + grid(form)->columnWidth(1), grid(form)->viewport()->width());
}

void PaneLayoutWindowTest::zoomBeforeAnyTopic()
{
    // With these settings Return in the grid zooms, but no topic is loaded at first.
    TMainForm& form = openSample("autofirsttopicload=0\nsingleclickview=1\ndoubleclickzoom=1\n");
    QVERIFY(!form.topicIsShown());
    QTRY_VERIFY(grid(form)->hasFocus());

    // Nothing to zoom yet: the window stays as it was and usable.
    QTest::keyClick(grid(form), Qt::Key_Return);
    verifyUnzoomed(form);
    // The button mustn't stay pressed after a zoom that didn't happen.
    QVERIFY(!form.ZoomSpeedButton->isChecked());
    QVERIFY(!form.topicIsShown());
    // Moving to another row shows its topic, so the same Return has something to zoom now.
    QTest::keyClick(grid(form), Qt::Key_Down);
    QCOMPARE(form.currentTopicId(), numberedId(1));

    QTest::keyClick(grid(form), Qt::Key_Return);
    QVERIFY(zoomed(form));
    QTRY_VERIFY(pane(form)->hasFocus());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void PaneLayoutWindowTest::openingAListEndsTheZoom()
{
    TMainForm& form = openSample();
    const int gridHeight = grid(form)->height();
    pressKey(form, Qt::Key_F5);
    QVERIFY(zoomed(form));

    // The same list again: it is the opening that ends the zoom, not a change of file.
    form.OpenList(s->listPath("SAMPLE.LST"));
    verifyUnzoomed(form);
    QCOMPARE(grid(form)->height(), gridHeight);
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(s->dialogs.shown(), QStringList());
}

// The class is declared in this source file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(PaneLayoutWindowTest)
#include "pane_layout_window_test.moc"
