// The search of all topics through the real main window: its command and
// pane, hits streamed in while typing, a hit opened in its list and marked in
// the topic pane, F3 and Esc, the folder scope, bad input and the settings.

#include "support/main_window_fixture.h"

#include "fulltext/search_all_controller.h"
#include "fulltext/search_all_model.h"
#include "fulltext/search_all_pane.h"
#include "view/splitter_share.h"

#include <QCheckBox>
#include <QDir>
#include <QTableView>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>

using namespace forms;
using tavo::SearchAllController;
using tavo::SearchAllModel;
using tavo::SearchAllPane;

namespace {

// A second list for the folder: one topic that mentions video.
const QByteArray kPorts = joinLines({ separator('P', "03F8"), "PORT 03F8 - SERIAL", "Video? none here" });

} // namespace

// Runs the search of all topics in a real main window, from the typed text to the marked hit.
// openList() writes the settings and the sample list, starts the window and opens the list;
// showPane() then brings up the dock by its shortcut, and type() enters a text and waits until the
// controller is idle. Results are read from the model through rows(), and the opened hit from the
// topic pane through marked(). The search goes on in the event loop, so results may be looked at
// only after waitIdle(). Each test or data row has its own Session and files.
class SearchAllWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandShowsThePane();
    void panesKeepTheirShare();
    void fitsASmallScreen();
    void hitsAsTheyAreTyped_data();
    void hitsAsTheyAreTyped();
    void rowsOfTheResults();
    void badPatternIsAMessageUnderTheField_data();
    void badPatternIsAMessageUnderTheField();
    void badPatternGoesWhenMended();
    void megabyteOfText();
    void enterOpensTheHitAndMarksIt();
    void f3WalksTheHits();
    void f3IsTheFindsAgainWhileThePaneIsHidden();
    void floatingPaneKeepsItsKeys();
    void filteredTopicShowsEveryCategory();
    void everyListOfTheFolder();
    void whatIsNoListIsPassedOver();
    void withoutAListFolderTheOpenListsFolder();
    void folderWithoutLists();
    void enterInTheFieldMovesToTheResults();
    void paneKeepsTheCurrentRowInView();
    void escReturnsToTheGrid();
    void listChangedOnDisk_data();
    void listChangedOnDisk();
    void longNoteWidensNothing();
    void historyAndPlaceAreKept();

private:
    TMainForm& openList(const QByteArray& ini = "");
    // These three ask the session for its form at each call and keep nothing, so after a restart
    // within a test they lead to the new window. They need a started window.
    SearchAllController& searchAll() { return *s->form().searchAll(); }
    SearchAllPane& pane() { return *searchAll().pane(); }
    SearchAllModel& results() { return *searchAll().model(); }
    void showPane();
    // Types `text` into the field key by key and waits for the last search.
    void type(const QString& text);
    void waitIdle();
    QStringList rows();
    QString marked();

    // Replaced for each test or data row; it has to exist before listPath can be set.
    std::unique_ptr<Session> s;
    // The list that openList() writes and opens. A test may point it elsewhere before that call,
    // as longNoteWidensNothing() does.
    QString listPath;
};

void SearchAllWindowTest::initTestCase()
{
    // Set once, before a window is made; Qt's default would be the name of the test's executable.
    QApplication::setApplicationName("TAVO Viewer");
}

void SearchAllWindowTest::init()
{
    s = std::make_unique<Session>();
    listPath = s->listPath("TESTLIST.LST");
}

void SearchAllWindowTest::cleanup()
{
    s.reset();
}

TMainForm& SearchAllWindowTest::openList(const QByteArray& ini)
{
    // The list folder is set to where the sample list lies, so the folder scope has lists to find.
    // The path is quoted, and `ini` follows under the same [Config] heading, so plain key=value
    // lines are enough.
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=\"" + s->listDir().toUtf8() + "\"\n" + ini);
    writeFile(listPath, sampleList());
    TMainForm& form = s->start();
    form.OpenList(listPath);
    s->reactivate();
    // Forgets what starting and opening may have shown, so that a test counts just the dialogs of
    // its own steps.
    s->dialogs.clear();
    return form;
}

void SearchAllWindowTest::showPane()
{
    // Sent to the widget that has the focus in the form, as a typed shortcut would be, or to the
    // form itself when none has. The dock must be visible at once, without waiting.
    QTest::keySequence(s->form().focusWidget() ? s->form().focusWidget() : &s->form(), QKeySequence("Ctrl+Shift+F"));
    QVERIFY(searchAll().dock()->isVisible());
}

void SearchAllWindowTest::waitIdle()
{
    // Runs the event loop while it waits, which the search needs to deliver its hits. On a timeout
    // only this helper returns; the test goes on and its own checks fail as well.
    QVERIFY(QTest::qWaitFor([this] { return searchAll().idle(); }));
}

void SearchAllWindowTest::type(const QString& text)
{
    // The field is an editable combo box; the keys go to the line edit inside it.
    QLineEdit* field = pane().SearchAllText->lineEdit();
    // Clearing is a change of the text too, so a search may already be running when the first key
    // arrives. The wait comes only after the last one.
    field->clear();
    QTest::keyClicks(field, text);
    waitIdle();
}

// "list topic line: hit" for every row.
QStringList SearchAllWindowTest::rows()
{
    QStringList shown;
    for (int row = 0; row < results().rowCount(); ++row) {
        const QString line = results().index(row, SearchAllModel::LineColumn).data().toString();
        // The range is packed in a QPoint: x is where the hit starts in the line, y is its length.
        // For "Return: nothing" with (8, 7), mid(8, 7) gives "nothing".
        const QPoint range = results().index(row, SearchAllModel::LineColumn).data(SearchAllModel::HitRangeRole).toPoint();
        shown << results().index(row, SearchAllModel::ListColumn).data().toString() + " "
                + results().index(row, SearchAllModel::TopicColumn).data().toString() + ": " + line.mid(range.x(), range.y());
    }
    return shown;
}

// The text marked in the topic pane.
QString SearchAllWindowTest::marked()
{
    // Qualified, because the member pane() of this class hides the fixture's function of that
    // name.
    const tavo::TopicPane& topic = *forms::pane(s->form());
    // The span is a start and an end past the last character, both positions in shownText(). With
    // no mark the result is "0 marks", which no expected text equals, so a failure reads clearly.
    const auto mark = topic.markedSpan();
    return mark ? topic.shownText().mid(mark->first, mark->second - mark->first) : QString("0 marks");
}

void SearchAllWindowTest::commandShowsThePane()
{
    TMainForm& form = openList();
    QAction* command = control<QAction>(form, "SearchSearchall");
    // Checked first, as the lines below use the pointer.
    QVERIFY(command);
    QCOMPARE(command->text(), QString("Search &all topics..."));
    QVERIFY(control<QMenu>(form, "SearchMenu")->actions().contains(command));
    QVERIFY(!searchAll().dock()->isVisible());
    showPane();
    // The combo box has the focus, not its line edit: Qt makes the box the focus proxy of the line
    // edit.
    QCOMPARE(QApplication::focusWidget(), pane().SearchAllText);
    QCOMPARE(pane().SearchAllScope->currentText(), QString("This list"));
}

// The dock's room comes from both panes by their share, not from the topic
// pane alone (which the grid's kept height would squeeze to a line).
void SearchAllWindowTest::panesKeepTheirShare()
{
    TMainForm& form = openList();
    form.resize(700, 600);
    QSplitter* splitter = control<QSplitter>(form, "Splitter");
    // Waits until the splitter has laid out its panes; value(1) is the topic pane's height, and 0
    // if there is no such entry yet.
    QTRY_VERIFY(splitter->sizes().value(1) > 0);
    const std::optional<std::uint8_t> share = tavo::currentTopicsHeightShare(*splitter);
    // There may be no share to tell, so the optional is checked before its value serves as the
    // measure.
    QVERIFY(share);
    const int paneBefore = splitter->sizes().value(1);
    showPane();
    // Shows first that the dock did take height from the topic pane. Otherwise the equal share
    // below could come from a layout that hasn't changed yet.
    QTRY_VERIFY(splitter->sizes().value(1) < paneBefore);
    QTRY_COMPARE(tavo::currentTopicsHeightShare(*splitter), share);
    searchAll().dock()->hide();
    // Hiding the dock gives back the exact height, so showing and hiding it doesn't let the panes
    // creep.
    QTRY_COMPARE(splitter->sizes().value(1), paneBefore);
    QCOMPARE(tavo::currentTopicsHeightShare(*splitter), share);
}

// On an 800 by 600 screen (less a title bar) the pane opened at its first
// size leaves the grid and the topic room for several rows each, and has
// room for several hits itself; the status bar's panels lie within it.
void SearchAllWindowTest::fitsASmallScreen()
{
    TMainForm& form = openList();
    // 600 less 30 for the title bar.
    form.resize(800, 570);
    clickRow(form, 2);
    showPane();
    type("video");
    // At least one hit is needed: sizeHintForRow(0) below divides the height and has no row to
    // measure in an empty view.
    QTRY_VERIFY(results().rowCount() > 0);
    // Lets pending layout events through before the heights are measured.
    QCoreApplication::processEvents();
    QAbstractItemView* grid = forms::grid(form);
    // Whole rows only, as the integer division drops a row that is cut off.
    const int gridRows = grid->viewport()->height() / grid->sizeHintForRow(0);
    tavo::TopicPane* topic = forms::pane(form);
    const int topicLines = topic->viewport()->height() / topic->fontMetrics().lineSpacing();
    QTreeView* hits = pane().SearchAllResults;
    const int hitRows = hits->viewport()->height() / hits->sizeHintForRow(0);
    // Printed in passing runs too, so a shrinking margin can be seen before a limit is broken.
    qInfo("grid %d, topic %d, hits %d", gridRows, topicLines, hitRows);
    QVERIFY2(gridRows >= 6, qPrintable(QString::number(gridRows)));
    QVERIFY2(topicLines >= 5, qPrintable(QString::number(topicLines)));
    QVERIFY2(hitRows >= 5, qPrintable(QString::number(hitRows)));
    QStatusBar* status = form.statusBar();
    // right() is the last column inside the rectangle, so it has to be less than the width, not
    // equal to it.
    QVERIFY(status->geometry().right() < form.width());
    for (QLabel* panel : status->findChildren<QLabel*>())
        if (panel->isVisible())
            QVERIFY2(panel->geometry().right() < status->width(), qPrintable(panel->objectName()));
}

void SearchAllWindowTest::hitsAsTheyAreTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("status");

    // clang-format off
    QTest::newRow("case ignored") << "video" << false << false << false
                                  << QStringList { "TESTLIST.LST 1000: VIDEO", "TESTLIST.LST 1001: VIDEO" } << "2 hits in 2 topics";
    // The list also writes words in capitals. With the case kept, the hits have to be spelled as
    // typed.
    QTest::newRow("case kept") << "Return" << true << false << false
                               << QStringList { "TESTLIST.LST 1000: Return", "TESTLIST.LST 1001: Return" } << "2 hits in 2 topics";
    // Two hits in one topic: the status counts hits and topics apart, and says "topic" for one.
    QTest::newRow("whole words") << "mode" << false << true << false
                                 << QStringList { "TESTLIST.LST 1000: MODE", "TESTLIST.LST 1000: mode" } << "2 hits in 1 topic";
    // The ^ stands for the start of a line, not of the topic, so two lines of the same topic
    // match.
    QTest::newRow("regex") << "^(Desc|Note)" << false << false << true
                           << QStringList { "TESTLIST.LST 1000: Desc", "TESTLIST.LST 1000: Note" } << "2 hits in 1 topic";
    // No row at all, and a sentence of its own instead of "0 hits".
    QTest::newRow("none") << "nowhere" << false << false << false << QStringList {} << "No hits.";
    // clang-format on
}

void SearchAllWindowTest::hitsAsTheyAreTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, words);
    QFETCH(bool, regex);
    QFETCH(QStringList, expected);
    QFETCH(QString, status);
    openList();
    showPane();
    // The options are set before the text, so the last key's search already runs with them.
    pane().SearchAllCase->setChecked(matchCase);
    pane().SearchAllWords->setChecked(words);
    pane().SearchAllRegex->setChecked(regex);
    // Each key starts a search and cancels the one before: only the whole text's hits stay.
    type(text);
    QCOMPARE(rows(), expected);
    QCOMPARE(pane().SearchAllStatus->text(), status);
}

void SearchAllWindowTest::rowsOfTheResults()
{
    openList();
    showPane();
    // A word the sample list holds once, so row 0 is the whole result.
    type("nothing");
    QCOMPARE(results().rowCount(), 1);
    auto cell = [this](int column) { return results().index(0, column).data().toString(); };
    QCOMPARE(cell(SearchAllModel::ListColumn), QString("TESTLIST.LST"));
    QCOMPARE(cell(SearchAllModel::TopicColumn), QString("1000"));
    QCOMPARE(cell(SearchAllModel::TitleColumn), QString("INT 10 - VIDEO - SET MODE"));
    QCOMPARE(cell(SearchAllModel::LineColumn), QString("Return: nothing"));
    // "Return: " has 8 characters, so the hit starts at 8, and "nothing" is 7 long.
    QCOMPARE(results().index(0, SearchAllModel::LineColumn).data(SearchAllModel::HitRangeRole).toPoint(), QPoint(8, 7));
    QCOMPARE(results().headerData(SearchAllModel::LineColumn, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Line"));
}

void SearchAllWindowTest::badPatternIsAMessageUnderTheField_data()
{
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("unclosed group") << true << "a(b" << "Not a valid regular expression: missing ).";
    // clang-format on
    // Not searched for as '?', which the list holds.
    // clang-format off
    QTest::newRow("outside the code page") << false << QString::fromUtf8("mode\xC5\x82?") << "The text holds characters that no list can hold (they are not in Windows-1252).";
    // clang-format on
}

void SearchAllWindowTest::badPatternIsAMessageUnderTheField()
{
    QFETCH(bool, regex);
    QFETCH(QString, text);
    QFETCH(QString, message);
    openList();
    showPane();
    pane().SearchAllRegex->setChecked(regex);
    // Puts in the whole text at once, so there is one final pattern to judge and no row of
    // half-typed ones before it.
    pane().SearchAllText->setEditText(text);
    waitIdle();
    QVERIFY(pane().SearchAllError->isVisible());
    QCOMPARE(pane().SearchAllError->text(), message);
    // A text that can't be searched for leaves no rows from an earlier search.
    QCOMPARE(results().rowCount(), 0);
}

// A pasted megabyte: the field keeps what it can hold, and the search of it ends.
void SearchAllWindowTest::megabyteOfText()
{
    openList();
    showPane();
    // 1 << 20 is 1048576 characters, set in one go as a paste would do.
    pane().SearchAllText->setEditText(QString(1 << 20, 'a'));
    waitIdle();
    // 32767 is the length a QLineEdit holds by default; the rest of the text is cut off.
    QVERIFY(pane().SearchAllText->currentText().size() <= 32767);
    // The cut text is a plain one to search for and no bad input: it ends with "No hits." and not
    // with a message.
    QVERIFY(!pane().SearchAllError->isVisible());
    QCOMPARE(pane().SearchAllStatus->text(), QString("No hits."));
}

void SearchAllWindowTest::badPatternGoesWhenMended()
{
    openList();
    showPane();
    pane().SearchAllRegex->setChecked(true);
    // The field shows the message while the group is open, which is the state to be mended.
    type("a(b");
    QVERIFY(pane().SearchAllError->isVisible());
    QCOMPARE(pane().SearchAllError->text(), QString("Not a valid regular expression: missing )."));
    QCOMPARE(results().rowCount(), 0);
    // Mended, the message goes.
    QTest::keyClick(pane().SearchAllText->lineEdit(), Qt::Key_ParenRight);
    waitIdle();
    QVERIFY(!pane().SearchAllError->isVisible());
}

void SearchAllWindowTest::enterOpensTheHitAndMarksIt()
{
    // Neither a click nor opening the list shows a topic with these settings, so a topic shown
    // later comes from Enter.
    TMainForm& form = openList("singleclickview=0\nautofirsttopicload=0\n");
    showPane();
    type("cursor");
    QCOMPARE(rows(), QStringList({ "TESTLIST.LST 1001: CURSOR", "TESTLIST.LST 1001: cursor" }));
    QTreeView* view = pane().SearchAllResults;
    view->setFocus();
    // The second hit on purpose. Both lie in topic 1001 and differ in their case, so the mark
    // "cursor" tells them apart from the first, "CURSOR".
    view->setCurrentIndex(results().index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // Shown, though a click alone would not show it here.
    QCOMPARE(form.currentTopicId(), QString("1001"));
    // The grid's current row has to follow, or grid and topic pane would show different topics.
    QCOMPARE(gridIdentifiers(form).at(grid(form)->currentIndex().row()), QString("1001"));
    QCOMPARE(marked(), QString("cursor"));
    // From the caret's position to its piece to that piece's text: the caret stands in the line of
    // the hit, not at the top of the topic.
    QCOMPARE(forms::pane(form)->pieceText(forms::pane(form)->pieceOf(forms::pane(form)->caretPosition())),
        QString("Return: cursor position"));
    // The keys stay in the results.
    QCOMPARE(QApplication::focusWidget(), view);
}

void SearchAllWindowTest::f3WalksTheHits()
{
    TMainForm& form = openList();
    showPane();
    // A single letter that is found often; the walk needs several rows to go forward and back
    // without reaching an end.
    type("o");
    const int hits = results().rowCount();
    QVERIFY(hits > 3);
    QWidget* focus = pane().SearchAllResults;
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F3);
    // Row 0 is current once the search has ended, so the first F3 goes to row 1.
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 1);
    QTest::keyClick(focus, Qt::Key_F3);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 2);
    QTest::keyClick(focus, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 1);
    // The row reached by two steps forward and one back; topic, mark and line are all compared
    // with it.
    const tavo::FulltextHit& hit = results().hit(1).hit;
    QCOMPARE(form.currentTopicId(), results().index(1, SearchAllModel::TopicColumn).data().toString());
    QCOMPARE(marked(), QString("o"));
    // The pane counts its pieces from 0 and the hit counts lines from 1, hence the + 1.
    QCOMPARE(forms::pane(form)->pieceOf(forms::pane(form)->caretPosition()) + 1, int(hit.line));
    // From the grid too, while the pane is shown.
    grid(form)->setFocus();
    // The key belongs to the window while the pane is shown, so the results walk on from row 1 to
    // row 2 though the grid has the focus.
    QTest::keyClick(grid(form), Qt::Key_F3);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 2);
    QVERIFY(s->dialogs.shown().isEmpty());
}

void SearchAllWindowTest::f3IsTheFindsAgainWhileThePaneIsHidden()
{
    // Two pairs of actions want F3 and Shift+F3. Qt triggers neither of two enabled actions with
    // the same shortcut in one window, so the keys have to change hands when the pane is shown or
    // hidden. The test follows them there and back.
    TMainForm& form = openList();
    QAction* again = control<QAction>(form, "SearchSearchagain");
    QAction* previous = control<QAction>(form, "SearchSearchprevious");
    showPane();
    type("o");
    QVERIFY(results().rowCount() > 3);
    // From the topic pane as well: one answer to the key, the pane's.
    QSignalSpy findAgain(again, &QAction::triggered);
    // The spy counts how often the find's own action runs. The results have to move while that
    // count stays 0.
    forms::pane(form)->setFocus();
    QTest::keyClick(forms::pane(form), Qt::Key_F3);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 1);
    QTest::keyClick(forms::pane(form), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 0);
    QCOMPARE(findAgain.count(), 0);
    // Empty, not merely disabled: the find's action has given up its key while the pane is shown.
    QCOMPARE(again->shortcut(), QKeySequence());

    // Hidden, the pane gives the keys back to the find.
    searchAll().dock()->hide();
    QCOMPARE(again->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // The pane's own actions are switched off, so they don't compete for the keys that were handed
    // back.
    QVERIFY(!control<QAction>(form, "SearchAllNextHit")->isEnabled());
    QVERIFY(!control<QAction>(form, "SearchAllPreviousHit")->isEnabled());
    // And once more the other way, as the exchange has to work at each showing, not just the
    // first.
    showPane();
    QCOMPARE(again->shortcut(), QKeySequence());
    QVERIFY(s->dialogs.shown().isEmpty());
}

void SearchAllWindowTest::floatingPaneKeepsItsKeys()
{
    TMainForm& form = openList();
    showPane();
    type("o");
    QVERIFY(results().rowCount() > 3);
    QDockWidget* dock = searchAll().dock();
    // Floating, the dock is a window of its own, so the keys arrive in a window other than the
    // main one.
    dock->setFloating(true);
    QVERIFY(dock->isWindow());
    dock->activateWindow();
    // The window system activates a window in its own time, so this waits; keys sent before would
    // test the wrong window.
    QTRY_COMPARE(QApplication::activeWindow(), dock);
    QTreeView* view = pane().SearchAllResults;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F3);
    QCOMPARE(view->currentIndex().row(), 1);
    // The hit opens in the main window though the key was pressed in the other one.
    QCOMPARE(form.currentTopicId(), results().index(1, SearchAllModel::TopicColumn).data().toString());
    QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(view->currentIndex().row(), 0);
    // Esc goes back to the grid, in the main window.
    QTest::keyClick(view, Qt::Key_Escape);
    // Esc has to activate the main window as well: focus set in a window that isn't active
    // wouldn't receive keys.
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), grid(form));
    QVERIFY(dock->isVisible());
    QVERIFY(s->dialogs.shown().isEmpty());
}

void SearchAllWindowTest::filteredTopicShowsEveryCategory()
{
    TMainForm& form = openList();
    // Leaves one topic in the grid, and not the one with the hit. The search itself isn't narrowed
    // by the category.
    form.ShowCategory('D');
    s->reactivate();
    QCOMPARE(gridIdentifiers(form), QStringList({ "2100" }));
    showPane();
    type("video");
    pane().SearchAllResults->setFocus();
    // No row is chosen here: the first hit is current already, and it lies in topic 1000, which
    // the grid doesn't show.
    QTest::keyClick(pane().SearchAllResults, Qt::Key_Return);
    // The filter is lifted so that the grid can stand on the opened topic; the combo box has to
    // say so too, with its first entry.
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(control<QComboBox>(form, "CategoryComboBox")->currentIndex(), 0);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QCOMPARE(marked(), QString("VIDEO"));
}

void SearchAllWindowTest::everyListOfTheFolder()
{
    TMainForm& form = openList();
    // Written after the window has started: the folder's lists are found when the search runs, not
    // at the start.
    writeFile(s->listPath("PORTS.LST"), kPorts);
    showPane();
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::EveryList);
    type("video");
    // The hits come list by list, PORTS.LST before TESTLIST.LST, though the latter is the open
    // one.
    QCOMPARE(rows(), QStringList({ "PORTS.LST 03F8: Video", "TESTLIST.LST 1000: VIDEO", "TESTLIST.LST 1001: VIDEO" }));
    // For this scope a second line names the folder that was searched.
    QCOMPARE(pane().SearchAllStatus->text(), QString("3 hits in 3 topics\nSearched the lists of %1/").arg(s->listDir()));
    // A hit in another list opens that list.
    pane().SearchAllResults->setFocus();
    // The hit in PORTS.LST, which isn't open yet.
    pane().SearchAllResults->setCurrentIndex(results().index(0, 0));
    QTest::keyClick(pane().SearchAllResults, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(form.catalogue().listPath()), s->listPath("PORTS.LST"));
    QCOMPARE(form.currentTopicId(), QString("03F8"));
    QCOMPARE(marked(), QString("Video"));
    // The scope changed: this list is now PORTS.LST.
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::ThisList);
    waitIdle();
    QCOMPARE(rows(), QStringList({ "PORTS.LST 03F8: Video" }));
}

void SearchAllWindowTest::whatIsNoListIsPassedOver()
{
    openList();
    // A folder named like a list is none.
    QVERIFY(QDir(s->listDir()).mkdir("BROKEN.LST"));
    writeFile(s->listPath("PORTS.LST"), kPorts);
    showPane();
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::EveryList);
    type("video");
    // One hit from PORTS.LST and two from TESTLIST.LST: the folder stopped neither.
    QCOMPARE(rows().size(), 3);
    // A folder is no list of the folder, as in the List menu: nothing to say of it.
    QCOMPARE(pane().SearchAllStatus->text(), QString("3 hits in 3 topics\nSearched the lists of %1/").arg(s->listDir()));
    QVERIFY(s->dialogs.shown().isEmpty());
}

void SearchAllWindowTest::withoutAListFolderTheOpenListsFolder()
{
    // The default set-up: no list folder, the viewer started elsewhere.
    s->writeIni("[Config]\naskexit=0\n");
    writeFile(listPath, sampleList());
    writeFile(s->listPath("PORTS.LST"), kPorts);
    TMainForm& form = s->start();
    form.OpenList(listPath);
    s->reactivate();
    showPane();
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::EveryList);
    type("video");
    QCOMPARE(rows(), QStringList({ "PORTS.LST 03F8: Video", "TESTLIST.LST 1000: VIDEO", "TESTLIST.LST 1001: VIDEO" }));
    QVERIFY2(pane().SearchAllStatus->text().endsWith("Searched the lists of " + s->listDir() + "/"),
        qPrintable(pane().SearchAllStatus->text()));
}

void SearchAllWindowTest::folderWithoutLists()
{
    const QString empty = s->listDir() + "/empty";
    // The folder exists but holds no list, while the open list lies one level above. The set
    // folder wins: the search doesn't turn to the open list's folder when it finds nothing.
    QVERIFY(QDir().mkdir(empty));
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=\"" + empty.toUtf8() + "\"\n");
    writeFile(listPath, sampleList());
    TMainForm& form = s->start();
    form.OpenList(listPath);
    s->reactivate();
    showPane();
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::EveryList);
    type("video");
    QCOMPARE(results().rowCount(), 0);
    // A message of its own, so that an empty folder isn't taken for a text without hits.
    QCOMPARE(pane().SearchAllStatus->text(), QString("No lists in %1/.").arg(empty));
}

void SearchAllWindowTest::enterInTheFieldMovesToTheResults()
{
    TMainForm& form = openList();
    // Its name sorts before TESTLIST.LST, so the first hit lies in a list that isn't open. Had
    // Enter opened that hit, the path compared below would have changed.
    writeFile(s->listPath("AAA.LST"), kPorts);
    showPane();
    pane().SearchAllScope->setCurrentIndex(SearchAllPane::EveryList);
    type("video");
    QCOMPARE(rows().first(), QString("AAA.LST 03F8: Video"));
    // Noted before the key, for the comparison at the end.
    const QString shown = form.currentTopicId();
    QTest::keyClick(pane().SearchAllText->lineEdit(), Qt::Key_Return);
    // In the results, at the first hit; the open list and its topic stay.
    QCOMPARE(QApplication::focusWidget(), pane().SearchAllResults);
    QCOMPARE(pane().SearchAllResults->currentIndex().row(), 0);
    QCOMPARE(QString::fromStdString(form.catalogue().listPath()), listPath);
    QCOMPARE(form.currentTopicId(), shown);
}

void SearchAllWindowTest::paneKeepsTheCurrentRowInView()
{
    // A list much longer than the grid is high: 300 topics of three lines, numbered from 1000,
    // after one header line.
    QByteArrayList lines { "Header" };
    for (int i = 0; i < 300; ++i)
        lines << separator('B', QByteArray::number(1000 + i)) << "INT 10 - TOPIC " + QByteArray::number(i) << "text";
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=\"" + s->listDir().toUtf8() + "\"\n");
    writeFile(listPath, joinLines(lines));
    TMainForm& form = s->start();
    form.OpenList(listPath);
    s->reactivate();
    QTableView* topics = grid(form);
    // Near the end but not the last row, and then scrolled to the lower edge: the place that is
    // covered first when the grid gets lower.
    topics->setCurrentIndex(topics->model()->index(topics->model()->rowCount() - 3, 0));
    topics->scrollTo(topics->currentIndex(), QAbstractItemView::PositionAtBottom);
    // The row has to be in view beforehand, or the check after showPane() would say nothing about
    // the pane.
    QTRY_VERIFY(topics->viewport()->rect().contains(topics->visualRect(topics->currentIndex())));
    showPane();
    // Waits for a sign that the dock has taken its room: a low grid or a dock of some height.
    QTRY_VERIFY(topics->viewport()->height() < 300 || searchAll().dock()->height() > 50);
    // Retried, as the grid may scroll only after its new size has arrived. A failure prints the
    // row's place and the viewport's height.
    QTRY_VERIFY2(topics->viewport()->rect().contains(topics->visualRect(topics->currentIndex())),
        qPrintable(QString("row at %1, viewport %2")
                       .arg(topics->visualRect(topics->currentIndex()).y())
                       .arg(topics->viewport()->height())));
}

void SearchAllWindowTest::escReturnsToTheGrid()
{
    TMainForm& form = openList();
    showPane();
    type("video");
    // Pressed in the field, where the keys go while typing; the focus has to leave the dock
    // without closing it.
    QTest::keyClick(pane().SearchAllText->lineEdit(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), grid(form));
    // The pane stays open, its hits kept.
    QVERIFY(searchAll().dock()->isVisible());
    QCOMPARE(results().rowCount(), 2);
}

void SearchAllWindowTest::listChangedOnDisk_data()
{
    QTest::addColumn<bool>("sameSize");
    QTest::newRow("grown") << false;
    // The two ways to notice a change: by the file's size, and by its time alone.
    QTest::newRow("same size, written later") << true;
}

void SearchAllWindowTest::listChangedOnDisk()
{
    QFETCH(bool, sameSize);
    openList();
    // The list changes behind the viewer's back: its table no longer fits it.
    if (sameSize) {
        QByteArray bytes = sampleList();
        // Both texts have 9 characters, so the size stays the same.
        bytes.replace("Some text", "Some vide");
        writeFile(listPath, bytes);
        // Set ahead by 10, because two writes shortly after each other may carry the same time,
        // and here nothing else tells the files apart.
        QVERIFY(setMtime(listPath, mtimeOf(listPath) + 10));
    } else {
        // Longer by one line, so the size differs from that of the opened file.
        writeFile(listPath, sampleList() + "More video text\r\n");
    }
    showPane();
    type("video");
    // No hits at all rather than some at wrong places: positions from the old table would point
    // into the middle of other text.
    QCOMPARE(results().rowCount(), 0);
    QVERIFY2(pane().SearchAllStatus->text().contains("changed on disk"), qPrintable(pane().SearchAllStatus->text()));
}

// The note about a changed list names it: a list deep in folders of long
// names must not widen the pane past the window.
void SearchAllWindowTest::longNoteWidensNothing()
{
    QString folder = s->listDir();
    // Ten nested folders with names of 200 letters, from a to j: a path of more than 2000
    // characters.
    for (int i = 0; i < 10; ++i)
        folder += '/' + QString(200, QChar('a' + i));
    QVERIFY(QDir().mkpath(folder));
    // Set before openList(), which writes and opens whatever this names.
    listPath = folder + "/TESTLIST.LST";
    TMainForm& form = openList();
    // Changed after it was opened, to bring up the note with the long path.
    writeFile(listPath, sampleList() + "More video text\r\n");
    showPane();
    // Taken with the pane already shown, so that only the note could change it.
    const int before = form.width();
    type("video");
    // The label's text holds the full path; it is the widths that have to stay small.
    QVERIFY2(pane().SearchAllStatus->text().contains(listPath + "\" changed on disk"),
        qPrintable(pane().SearchAllStatus->text()));
    // A wide minimum would spread from the pane to the window, which can't be narrower than its
    // docks. Both are checked, and then that the window didn't grow.
    QVERIFY2(pane().minimumSizeHint().width() < 600, qPrintable(QString::number(pane().minimumSizeHint().width())));
    QVERIFY(form.minimumSizeHint().width() < 800);
    QCOMPARE(form.width(), before);
}

void SearchAllWindowTest::historyAndPlaceAreKept()
{
    openList();
    showPane();
    type("video");
    // Enter is what puts a text into the history; typing alone starts searches but leaves no
    // entry.
    QTest::keyClick(pane().SearchAllText->lineEdit(), Qt::Key_Return);
    type("cursor");
    QTest::keyClick(pane().SearchAllText->lineEdit(), Qt::Key_Return);
    s->form().removeDockWidget(searchAll().dock());
    // Moves the dock away from its first place, so that a restored place can be told from the
    // default one.
    s->form().addDockWidget(Qt::RightDockWidgetArea, searchAll().dock());
    // removeDockWidget() hides the dock and adding it again doesn't show it.
    searchAll().dock()->show();
    // The settings are written when the window closes, so the ini file is read after this.
    s->form().close();
    // The newest text comes first.
    QCOMPARE(s->iniValue("SearchAll/history0").toString(), QString("cursor"));
    QCOMPARE(s->iniValue("SearchAll/history1").toString(), QString("video"));

    // The old window has to be gone before the next one starts from the same ini file.
    s->windows.reset();
    TMainForm& again = s->start();
    // Two entries, with none of the half-typed texts such as "vid" among them.
    QCOMPARE(pane().SearchAllText->count(), 2);
    QCOMPARE(pane().SearchAllText->itemText(0), QString("cursor"));
    // Shown without the shortcut: the dock was open at the close, so it opens again, and on the
    // right.
    QVERIFY(searchAll().dock()->isVisible());
    QCOMPARE(again.dockWidgetArea(searchAll().dock()), Qt::RightDockWidgetArea);
}

QTEST_MAIN(SearchAllWindowTest)
#include "search_all_window_test.moc"
