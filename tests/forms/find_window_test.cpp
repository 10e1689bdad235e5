// The find through the real main window: the Search menu, the find dialog,
// "Search again", what a hit does to the topics grid and the topic pane,
// and the window while a search runs.

#include "support/main_window_fixture.h"

#include "forms/find_window.h"
#include "fulltext/search_all_controller.h"
#include "links/topic_history.h"
#include "view/topics_grid_delegate.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace forms;

namespace {

const QString kTopic1000 = "INT 10 - VIDEO - SET MODE\n\tAH = 00h\nReturn: nothing\nDesc: sets the mode\n"
                           "Note two: words here\n:colon first\n";

QString notFound(const QString& text)
{
    return "Information|Information|Search string '" + text + "' not found";
}

// Acts on a modal dialog once it shows, from inside its own event loop.
class WhenShown {
public:
    WhenShown(QWidget& dialog, std::function<void()> act)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &dialog, act] {
            if (!dialog.isVisible())
                return;
            m_timer.stop();
            m_done = true;
            act();
        });
        m_timer.start();
    }
    bool done() const { return m_done; }

private:
    QTimer m_timer;
    bool m_done = false;
};

// Records, at every paint of the grid, whether the find-hit marker was set.
class PaintWatcher : public QObject {
public:
    PaintWatcher(TMainForm& form)
        : m_form(form)
    {
        grid(form)->viewport()->installEventFilter(this);
    }
    QList<bool> markerAtPaint;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            markerAtPaint << m_form.findHitMarker();
        return false;
    }

private:
    TMainForm& m_form;
};

// Runs whatever is queued by now, as the main loop would next.
void runQueuedEvents()
{
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&reached] { return reached; }))
        qWarning("the queued events did not run");
}

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget& window) { window.installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

} // namespace

class FindWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchMenuBeforeAList();
    void searchMenuWithAList();
    void hitActsAsAClick_data();
    void hitActsAsAClick();
    void findStartsAtTheFirstRow();
    void searchAgainWalksAndStartsOver();
    void searchAgainWithoutTextShowsTheDialog();
    void searchPreviousWalksBack();
    void searchPreviousInTheTopicPane();
    void findButtonOnTheToolBar();
    void busyWhileSearching();
    void busySearchDropsInput_data();
    void busySearchDropsInput();
    void hitIsPaintedWithTheMarker();
    void searchInTheTopicPane();
    void topicViewFindWhileZoomed();

private:
    TMainForm& openList(const QByteArray& ini = "");
    TFindForm& findForm() { return *s->windows->FindForm; }
    template <typename T>
    T* dialogControl(const char* name)
    {
        return findForm().findChild<T*>(QString::fromLatin1(name));
    }
    // Fills the dialog in and presses "Find" once it shows.
    std::unique_ptr<WhenShown> answerFind(const QString& text, int scope = 0, bool matchCase = false);
    // Ctrl+F in the topics grid, the dialog answered as above.
    void find(const QString& text, int scope = 0, bool matchCase = false);
    void searchAgain();
    void searchPrevious();
    QWidget* focusedControl();

    std::unique_ptr<Session> s;
    QString listPath;
};

void FindWindowTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

void FindWindowTest::init()
{
    s = std::make_unique<Session>();
    listPath = s->listPath("TESTLIST.LST");
}

void FindWindowTest::cleanup()
{
    s.reset();
}

TMainForm& FindWindowTest::openList(const QByteArray& ini)
{
    s->writeIni("[Config]\naskexit=0\n" + ini);
    writeFile(listPath, sampleList());
    TMainForm& form = s->start();
    form.OpenList(listPath);
    s->reactivate();
    s->dialogs.clear();
    return form;
}

std::unique_ptr<WhenShown> FindWindowTest::answerFind(const QString& text, int scope, bool matchCase)
{
    return std::make_unique<WhenShown>(findForm(), [=, this] {
        dialogControl<QComboBox>("FindTextEdit")->setEditText(text);
        dialogControl<QComboBox>("SearchInComboBox")->setCurrentIndex(scope);
        dialogControl<QCheckBox>("FindMatchCase")->setChecked(matchCase);
        QTest::mouseClick(dialogControl<QPushButton>("FindButton"), Qt::LeftButton);
    });
}

void FindWindowTest::find(const QString& text, int scope, bool matchCase)
{
    const auto answer = answerFind(text, scope, matchCase);
    QTest::keySequence(focusedControl(), QKeySequence("Ctrl+F"));
    QVERIFY(answer->done());
    QVERIFY(!findForm().isVisible());
    s->reactivate();
}

void FindWindowTest::searchAgain()
{
    QTest::keyClick(focusedControl(), Qt::Key_F3);
    s->reactivate();
}

void FindWindowTest::searchPrevious()
{
    QTest::keyClick(focusedControl(), Qt::Key_F3, Qt::ShiftModifier);
    s->reactivate();
}

QWidget* FindWindowTest::focusedControl()
{
    // The offscreen platform does not hand the activation back when a
    // dialog closes, as a window manager does.
    s->reactivate();
    QWidget* focus = s->form().focusWidget();
    return focus ? focus : grid(s->form());
}

void FindWindowTest::searchMenuBeforeAList()
{
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start();

    QStringList titles;
    for (QAction* menu : form.menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({ "&File", "&List", "&Search", "&Bookmarks", "&Options", "&Help" }));
    QMenu* search = control<QMenu>(form, "SearchMenu");
    QVERIFY(!search->menuAction()->isVisible());
    QVERIFY(!control<QAction>(form, "SearchFind")->isEnabled());
    QVERIFY(!control<QAction>(form, "SearchSearchagain")->isEnabled());
    QVERIFY(!control<QToolButton>(form, "FindSpeedButton")->isEnabled());

    // Neither the shortcuts nor the button show the dialog, at once or
    // from the event queue.
    const ShowCounter dialogShows(findForm());
    const auto answer = answerFind("x");
    QTest::keySequence(&form, QKeySequence("Ctrl+F"));
    QTest::keyClick(&form, Qt::Key_F3);
    QTest::mouseClick(control<QToolButton>(form, "FindSpeedButton"), Qt::LeftButton);
    runQueuedEvents();
    QCOMPARE(dialogShows.shows, 0);
    QVERIFY(!answer->done());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void FindWindowTest::searchMenuWithAList()
{
    TMainForm& form = openList();
    QVERIFY(control<QMenu>(form, "SearchMenu")->menuAction()->isVisible());
    QAction* findItem = control<QAction>(form, "SearchFind");
    QAction* again = control<QAction>(form, "SearchSearchagain");
    // Go to and the search of all topics follow the find's items.
    QAction* goTo = control<QAction>(form, "SearchGoto");
    QAction* searchAll = control<QAction>(form, "SearchSearchall");
    // Then, after a separator, Back and Forward through the topics shown.
    const QList<QAction*> items = control<QMenu>(form, "SearchMenu")->actions();
    QAction* previous = control<QAction>(form, "SearchSearchprevious");
    QCOMPARE(items.size(), 8);
    QCOMPARE(items.mid(0, 5), QList<QAction*>({ findItem, again, previous, goTo, searchAll }));
    QVERIFY(items[5]->isSeparator());
    QCOMPARE(items[6], control<QAction>(form, "HistoryBack"));
    QCOMPARE(items[7], control<QAction>(form, "HistoryForward"));
    QCOMPARE(findItem->text() + '|' + findItem->statusTip() + '|' + findItem->shortcut().toString(),
        QString("&Find...|Find text|Ctrl+F"));
    QCOMPARE(again->text() + '|' + again->statusTip() + '|' + again->shortcut().toString(),
        QString("&Search again|Repeat the last search|F3"));
    QCOMPARE(previous->text() + '|' + previous->statusTip() + '|' + previous->shortcut().toString(),
        QString("Search &previous|Repeat the last search backwards|Shift+F3"));
    QVERIFY(findItem->isEnabled() && again->isEnabled() && previous->isEnabled());
    QToolButton* button = control<QToolButton>(form, "FindSpeedButton");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QString("Find (Ctrl+F)"));
}

void FindWindowTest::hitActsAsAClick_data()
{
    QTest::addColumn<bool>("singleClickView");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hitRow");
    QTest::addColumn<bool>("loads");

    // Row 1 (Admin) is current before each search.
    QTest::newRow("another row, single-click view") << true << "dos" << 3 << true;
    QTest::newRow("another row, no single-click view") << false << "dos" << 3 << false;
    QTest::newRow("the current row") << true << "admin" << 1 << false;
}

void FindWindowTest::hitActsAsAClick()
{
    QFETCH(bool, singleClickView);
    QFETCH(QString, text);
    QFETCH(int, hitRow);
    QFETCH(bool, loads);

    TMainForm& form = openList(singleClickView ? "" : "singleclickview=0\n");
    // How often one load of the hit's topic changes the pane's text.
    int changes = 0;
    connect(pane(form), &tavo::TopicPane::topicReplaced, this, [&] { ++changes; });
    clickRow(form, hitRow);
    changes = 0;
    form.LoadTopic();
    const int perLoad = changes;
    QVERIFY(perLoad > 0);

    clickRow(form, 1);
    form.LoadTopic();
    QCOMPARE(form.currentTopicId(), QString("Admin"));
    changes = 0;

    find(text);
    QCOMPARE(grid(form)->currentIndex().row(), hitRow);
    QCOMPARE(changes, loads ? perLoad : 0);
    QCOMPARE(form.currentTopicId(), loads ? kSampleIds[hitRow] : QString("Admin"));
    QCOMPARE(findForm().searchStart(), hitRow + 1);
    QTRY_VERIFY(grid(form)->hasFocus());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void FindWindowTest::findStartsAtTheFirstRow()
{
    TMainForm& form = openList();
    clickRow(form, 3);
    find("video");
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QCOMPARE(pane(form)->shownText(), kTopic1000);

    // Case sensitive: "video" is in no row, "VIDEO" in two.
    find("video", 0, true);
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("video") });
    QCOMPARE(grid(form)->currentIndex().row(), 2);
}

void FindWindowTest::searchAgainWalksAndStartsOver()
{
    TMainForm& form = openList();
    find("video");
    QCOMPARE(grid(form)->currentIndex().row(), 2);

    searchAgain();
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(form.currentTopicId(), QString("1001"));
    QCOMPARE(s->dialogs.shown(), QStringList());

    // Nothing after the last hit: said once, then from the top again.
    searchAgain();
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("video") });
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(findForm().searchStart(), 0);

    searchAgain();
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QCOMPARE(s->dialogs.shown().size(), 1);

    // From the menu item as from the key.
    control<QAction>(form, "SearchSearchagain")->trigger();
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QVERIFY(!findForm().isVisible());
}

void FindWindowTest::searchAgainWithoutTextShowsTheDialog()
{
    TMainForm& form = openList();
    const WhenShown cancel(findForm(), [this] { QTest::mouseClick(dialogControl<QPushButton>("CloseButton"), Qt::LeftButton); });
    searchAgain();
    QVERIFY(cancel.done());
    QVERIFY(!findForm().isVisible());
    QCOMPARE(grid(form)->currentIndex().row(), 0);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void FindWindowTest::searchPreviousWalksBack()
{
    // "video" is in rows 2 and 4.
    TMainForm& form = openList();
    find("video");
    QCOMPARE(grid(form)->currentIndex().row(), 2);

    // Nothing before the first hit: said once, then from the end.
    searchPrevious();
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("video") });
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(findForm().searchStart(), 0);
    searchPrevious();
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(form.currentTopicId(), QString("1001"));
    searchPrevious();
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QTRY_VERIFY(grid(form)->hasFocus());
    // F3 goes on forwards from the hit found backwards.
    searchAgain();
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(s->dialogs.shown().size(), 1);

    // From the menu item as from the key.
    control<QAction>(form, "SearchSearchprevious")->trigger();
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QVERIFY(!findForm().isVisible());
}

void FindWindowTest::searchPreviousInTheTopicPane()
{
    TMainForm& form = openList();
    clickRow(form, 2);
    QCOMPARE(pane(form)->shownText(), kTopic1000);
    const auto selection = [&] { return qMakePair(pane(form)->selectionStart(), pane(form)->selectionEnd()); };

    // "mode" stands at 21 and 67; from the second back to the first.
    find("mode", 1);
    QCOMPARE(selection(), qMakePair(21, 25));
    searchAgain();
    QCOMPARE(selection(), qMakePair(67, 71));
    searchPrevious();
    QCOMPARE(selection(), qMakePair(21, 25));
    QTRY_VERIFY(pane(form)->hasFocus());
    searchPrevious();
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("mode") });
    QCOMPARE(pane(form)->caretPosition(), 0);
    // After the miss, from the end: the last one.
    searchPrevious();
    QCOMPARE(selection(), qMakePair(67, 71));
    QCOMPARE(grid(form)->currentIndex().row(), 2);
}

void FindWindowTest::findButtonOnTheToolBar()
{
    TMainForm& form = openList();
    const auto answer = answerFind("cursor");
    QTest::mouseClick(control<QToolButton>(form, "FindSpeedButton"), Qt::LeftButton);
    QVERIFY(answer->done());
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(form.currentTopicId(), QString("1001"));
}

void FindWindowTest::busyWhileSearching()
{
    TMainForm& form = openList();
    struct Seen {
        bool enabled;
        bool hourglass;
        QString hint;
        int rowAfterKey; // the grid's row after a Down key sent to it
    };
    const int row = grid(form)->currentIndex().row();
    QList<Seen> seen;
    s->dialogs.whileShowingMessage = [&](const ScriptedDialogs::Call&) {
        const QCursor* cursor = QApplication::overrideCursor();
        QTest::keyClick(grid(form), Qt::Key_Down);
        seen << Seen { form.isEnabled(), cursor && cursor->shape() == Qt::WaitCursor, form.statusPanelText(2),
            grid(form)->currentIndex().row() };
    };
    // A hit loads its topic while the window is busy: still enabled, and
    // unmoved by a key.
    QList<bool> enabledWhileLoading;
    QList<int> rowAfterKeyWhileLoading;
    const QMetaObject::Connection paneLoads = connect(pane(form), &tavo::TopicPane::topicReplaced, this, [&] {
        enabledWhileLoading << form.isEnabled();
        const int loading = grid(form)->currentIndex().row();
        QTest::keyClick(grid(form), Qt::Key_Down);
        rowAfterKeyWhileLoading << grid(form)->currentIndex().row() - loading;
    });

    find("nowhere");
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("nowhere") });
    QCOMPARE(seen.size(), 1);
    // Busy without disabling the window: its input is dropped instead.
    QVERIFY(seen[0].enabled);
    QCOMPARE(seen[0].rowAfterKey, row);
    QVERIFY(seen[0].hourglass);
    QCOMPARE(seen[0].hint, QString("Searching..."));

    QVERIFY(form.isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(form.statusPanelText(2), QString());
    // The grid had the focus before and has it again.
    QTRY_VERIFY(grid(form)->hasFocus());

    find("print");
    QCOMPARE(form.currentTopicId(), QString("2100"));
    QVERIFY(!enabledWhileLoading.isEmpty());
    QVERIFY(!enabledWhileLoading.contains(false));
    QVERIFY(!rowAfterKeyWhileLoading.contains(1));
    // Once the search is over, keys reach the grid again.
    disconnect(paneLoads);
    const int hit = grid(form)->currentIndex().row();
    QTest::keyClick(grid(form), Qt::Key_Down);
    QCOMPARE(grid(form)->currentIndex().row(), hit + 1);
    QVERIFY(form.isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// What a busy search drops, tried while its "not found" message shows: keys
// and clicks on the window's controls, its shortcuts, the topic pane's
// popup items (run ahead of Qt's shortcuts by their own filter) and the
// mouse's back button.
void FindWindowTest::busySearchDropsInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("a key to the grid") << "Down";
    QTest::newRow("a click on another row") << "click";
    QTest::newRow("a shortcut of the window") << "Ctrl+Shift+F";
    QTest::newRow("a popup item's key in the pane") << "Ctrl+C";
    QTest::newRow("the mouse's back button") << "back";
}

void FindWindowTest::busySearchDropsInput()
{
    QFETCH(QString, input);
    TMainForm& form = openList();
    clickRow(form, 1);
    clickRow(form, 2);
    const QString shown = form.currentTopicId();
    QVERIFY(form.topicHistory()->history().canGoBack());
    QApplication::clipboard()->setText("before");
    bool tried = false;
    s->dialogs.whileShowingMessage = [&](const ScriptedDialogs::Call&) {
        tried = true;
        if (input == "Down") {
            QTest::keyClick(grid(form), Qt::Key_Down);
        } else if (input == "click") {
            const QRect cell = grid(form)->visualRect(grid(form)->model()->index(4, 0));
            QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (input == "back") {
            QTest::mouseClick(pane(form)->viewport(), Qt::BackButton, {}, QPoint(5, 5));
        } else {
            // The offscreen platform hands the activation back to no window.
            s->reactivate();
            if (input == "Ctrl+C") {
                pane(form)->setFocus(Qt::OtherFocusReason);
                QVERIFY(pane(form)->hasFocus());
                pane(form)->selectCharacters(0, 6);
            }
            QTest::keySequence(form.focusWidget(), QKeySequence(input));
        }
    };
    find("nowhere");
    QVERIFY(tried);
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("nowhere") });
    runQueuedEvents();
    QCOMPARE(form.currentTopicId(), shown);
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QVERIFY(!form.searchAll()->dock()->isVisible());
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
}

void FindWindowTest::hitIsPaintedWithTheMarker()
{
    TMainForm& form = openList();
    PaintWatcher watcher(form);
    const auto answer = answerFind("cursor");
    QTest::keySequence(focusedControl(), QKeySequence("Ctrl+F"));
    QVERIFY(answer->done());
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    // The search is over and the marker gone, but the hit stays drawn in
    // its colours: the grid was last painted with the marker.
    QVERIFY(!watcher.markerAtPaint.isEmpty());
    QVERIFY(watcher.markerAtPaint.last());
    QVERIFY(!form.findHitMarker());
    QVERIFY(!findForm().findHitMarker());
    // Painted again for the window's activation and the grid's focus, it
    // still shows the hit's colours; moving the row draws the plain ones.
    s->reactivate();
    QTRY_VERIFY(grid(form)->hasFocus());
    const QColor base = grid(form)->palette().color(QPalette::Active, QPalette::Base);
    const QColor highlight = grid(form)->palette().color(QPalette::Active, QPalette::Highlight);
    const auto background = [&](int row) {
        const QRect cell = grid(form)->visualRect(grid(form)->model()->index(row, 0));
        return grid(form)->viewport()->grab().toImage().pixelColor(cell.right() - 4, cell.center().y());
    };
    QCOMPARE(background(4), tavo::complementColor(base));
    QTest::keyClick(grid(form), Qt::Key_Up);
    QCOMPARE(grid(form)->currentIndex().row(), 3);
    QCOMPARE(background(3), highlight);
    QCOMPARE(background(4), base);

    // A miss sets no marker.
    watcher.markerAtPaint.clear();
    searchAgain();
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("cursor") });
    QVERIFY(!watcher.markerAtPaint.contains(true));
}

void FindWindowTest::searchInTheTopicPane()
{
    TMainForm& form = openList();
    clickRow(form, 2);
    QCOMPARE(pane(form)->shownText(), kTopic1000);

    find("mode", 1);
    QList<int> hits;
    for (int from = 0;; ++from) {
        from = int(kTopic1000.indexOf("mode", from, Qt::CaseInsensitive));
        if (from < 0)
            break;
        hits << from;
    }
    QCOMPARE(hits.size(), 2);
    for (int i = 0; i < hits.size(); ++i) {
        if (i > 0)
            searchAgain();
        QCOMPARE(qMakePair(pane(form)->selectionStart(), pane(form)->selectionEnd()), qMakePair(hits[i], hits[i] + 4));
        QTRY_VERIFY(pane(form)->hasFocus());
    }
    searchAgain();
    QCOMPARE(s->dialogs.shown(), QStringList { notFound("mode") });
    QVERIFY(!pane(form)->hasSelection());
    QCOMPARE(pane(form)->caretPosition(), 0);
    // The grid and the shown topic are untouched by a search in the pane.
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
}

// The hit's row is made current behind the zoomed pane; the hidden grid
// must not take the focus, or the keys would go where nobody sees them.
void FindWindowTest::topicViewFindWhileZoomed()
{
    TMainForm& form = openList();
    clickRow(form, 1);
    form.LoadTopic();
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QVERIFY(form.ZoomSpeedButton->isChecked());
    QVERIFY(!grid(form)->isVisible());

    find("video");
    QCOMPARE(grid(form)->currentIndex().row(), 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QTRY_VERIFY(pane(form)->hasFocus());

    // F3 searches again while the main window is active: its focus moves at once.
    QTest::keyClick(pane(form), Qt::Key_F3);
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QCOMPARE(form.currentTopicId(), QString("1001"));
    runQueuedEvents();
    QVERIFY(QApplication::focusWidget() != grid(form));
    QVERIFY(form.focusWidget() != grid(form));
    QVERIFY(pane(form)->hasFocus());

    // Back from the zoom the grid shows the hit.
    QTest::mouseClick(form.ZoomSpeedButton, Qt::LeftButton);
    QVERIFY(grid(form)->isVisible());
    QCOMPARE(grid(form)->currentIndex().row(), 4);
    QVERIFY(grid(form)->hasFocus());
}

QTEST_MAIN(FindWindowTest)
#include "find_window_test.moc"
