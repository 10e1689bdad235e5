// The find dialog and its search, driven through a stand-in for the main window.

#include "forms/find_window.h"
#include "find/find_history.h"
#include "find/find_host.h"
#include "find/find_window_host.h"
#include "support/scripted_dialogs.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "text/list_text_qstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// Runs the real find dialog over small tables of these rows and over short topic texts, while
// FakeHost takes the main window's place and logs what the dialog asks of it. Most of the work
// goes through find(), which opens the dialog, fills it in and presses "Find"; RunSearch() then
// goes on from searchStart(). The results are read from the host's log, the pane's selection and
// the scripted messages. The host also checks the order of calls, such as the marker being set
// before a row is selected. The last test replaces the fake with the real FindWindowHost.
struct Row {
    std::string identifier;
    std::string title;
};
using Rows = std::vector<Row>;

// Remembers, with each message, whether the window was busy while it showed.
class BusyAwareDialogs : public ScriptedDialogs {
public:
    // Points at the host's flag, so the value is read at the moment of the message. While it is
    // null, messages are logged as not busy.
    const bool* busy = nullptr;
    QList<bool> busyDuringMessage;

    void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) override
    {
        busyDuringMessage << (busy && *busy);
        ScriptedDialogs::showMessage(parent, kind, caption, text);
    }
};

class FakeHost : public tavo::FindHost {
public:
    // The view is built on the member rows and reads through to it: init() and single tests assign
    // new rows later, and the search finds those. rows must stay declared before m_view.
    FakeHost()
        : m_view(rows)
    {
        // Only the address is taken here, so it does not matter that busy is declared after
        // dialogs_ and gets its value later.
        dialogs_.busy = &busy;
    }

    Rows rows;
    int current = 0;
    QWidget window;
    // Declared after its parent window on purpose: members are destroyed in reverse order, so the
    // pane is gone before the window would delete its children.
    tavo::TopicPane pane { &window };
    bool shown = true;
    BusyAwareDialogs dialogs_;

    // A hit on the row that is already current leaves no entry here, since the dialog then does
    // not ask for a selection.
    QList<int> selected; // rows made current through the click path
    bool marker = false;
    QStringList hints;
    bool busy = false;
    QList<bool> busyLog;
    int gridFocusRequests = 0;

    const tavo::TopicRows& topicViewRows() const override { return m_view; }
    int currentTopicRow() const override { return current; }
    // The interface has const getters that return objects to be changed, hence the casts here and
    // in the two like it below. The members themselves are not const, so changing them is allowed.
    tavo::TopicPane* topicPane() const override { return const_cast<tavo::TopicPane*>(&pane); }
    bool topicShown() const override { return shown; }
    tavo::Dialogs& dialogs() const override { return const_cast<BusyAwareDialogs&>(dialogs_); }
    QWidget* messageParent() const override { return const_cast<QWidget*>(&window); }

    void focusTopicsGrid() override
    {
        QVERIFY(!busy); // a disabled window would refuse the focus
        ++gridFocusRequests;
    }
    void selectTopicRow(int row) override
    {
        QVERIFY(marker); // the grid must paint the new row in the hit colours
        selected << row;
        // Follows the hit as the real grid would, so the next search sees the new current row.
        current = row;
    }
    void setFindHitMarker(bool on) override { marker = on; }
    void setStatusHint(const QString& text) override { hints << text; }
    void setSearchBusy(bool on) override
    {
        busy = on;
        // Disables the window as well as setting the flag, so a focus request made during the
        // search would fail here as it would in the real window.
        window.setEnabled(!on);
        busyLog << on;
    }

    // Gives start and length, not start and end: a hit on "aa" at 1 is (1, 2). No selection with
    // the caret at the top is (0, 0).
    QPair<int, int> paneSelection() const { return { pane.selectionStart(), pane.selectionEnd() - pane.selectionStart() }; }

    // The text as a topic of those bytes.
    void show(const QString& text)
    {
        // One byte for each character, so positions in the text and in the bytes agree. Characters
        // outside Latin-1 would turn into '?', so the texts passed in must stay within it.
        const QByteArray bytes = text.toLatin1();
        pane.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), false);
    }

private:
    tavo::RecordRows<Rows> m_view;
};

// In the form in which the scripted dialogs log a message; arg() puts the searched text in the
// place of %1.
const QString kNotFound = QStringLiteral("Information|Information|Search string '%1' not found");

} // namespace

class FindDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void firstOpening();
    void findStartsAtTheFirstRow();
    void searchAgainWalksAndStartsOver();
    void hitOnTheCurrentRowLoadsNothing();
    void busyWhileSearching();
    void markerClearedByTheMainWindow();
    void emptyTextDoesNothing();
    void textOutsideTheCodePage_data();
    void textOutsideTheCodePage();
    void enterRunsTheSearch();
    void paneOverlappingHits();
    void paneHitTakesTheFocus();
    void paneOptions_data();
    void paneOptions();
    void paneWithoutTopic();
    void paneStartBeyondTheText();
    void history_data();
    void history();
    void historyThroughTheDialog();
    void typedTextIsSearched_data();
    void typedTextIsSearched();
    void longPastedText();
    void closingRestores_data();
    void closingRestores();
    void findKeepsTheNewValues();
    void helpHook();
    void windowHostFocusesAGridThatCanTakeIt_data();
    void windowHostFocusesAGridThatCanTakeIt();

private:
    // These accessors find the controls by object name, so renaming one in the dialog gives a null
    // pointer here.
    QComboBox* text() const { return m_form->findChild<QComboBox*>("FindTextEdit"); }
    QComboBox* scope() const { return m_form->findChild<QComboBox*>("SearchInComboBox"); }
    QCheckBox* matchCase() const { return m_form->findChild<QCheckBox*>("FindMatchCase"); }
    QCheckBox* wholeWords() const { return m_form->findChild<QCheckBox*>("FindWholeWords"); }
    QPushButton* button(const char* name) const { return m_form->findChild<QPushButton*>(name); }
    // Opens the dialog, fills it in and presses "Find".
    void find(const QString& what, int searchIn = 0, bool caseSensitive = false, bool words = false);
    QStringList historyItems() const;

    FakeHost* m_host = nullptr;
    TFindForm* m_form = nullptr;
};

void FindDialogTest::init()
{
    m_host = new FakeHost;
    // Chosen so that "dos" hits rows 1 and 3 when case is ignored but only row 3 when it counts,
    // "plex" hits row 2 and "mouse" row 3. Rows are counted from 0.
    m_host->rows = { { "10", "Video" }, { "21", "DOS open" }, { "2F", "Multiplex" }, { "33", "dos mouse" } };
    // The host's window becomes the parent, so the dialog dies with the host and must not be
    // deleted separately.
    m_form = new TFindForm(&m_host->window);
    m_form->setHost(m_host);
    m_host->window.show();
}

void FindDialogTest::cleanup()
{
    delete m_host; // owns the dialog through its window
    m_host = nullptr;
    m_form = nullptr;
}

void FindDialogTest::find(const QString& what, int searchIn, bool caseSensitive, bool words)
{
    // Shown before it is filled in, because opening prepares the fields: the scope, for one, goes
    // from -1 to 0.
    m_form->show();
    text()->setEditText(what);
    scope()->setCurrentIndex(searchIn);
    matchCase()->setChecked(caseSensitive);
    wholeWords()->setChecked(words);
    // The click returns after the search is over, so callers can check the results directly.
    button("FindButton")->click();
}

QStringList FindDialogTest::historyItems() const
{
    QStringList items;
    for (int i = 0; i < text()->count(); ++i)
        items << text()->itemText(i);
    return items;
}

void FindDialogTest::layout()
{
    QCOMPARE(m_form->objectName(), QString("FindForm"));
    QCOMPARE(m_form->windowTitle(), QString("Find"));
    QVERIFY(m_form->isModal());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(text()->isEditable());
    QCOMPARE(matchCase()->text(), QString("Case &sensitive"));
    QCOMPARE(wholeWords()->text(), QString("&Whole words only"));
    QCOMPARE(scope()->count(), 2);
    QCOMPARE(scope()->itemText(0), QString("Topic IDs and Topic Titles"));
    QCOMPARE(scope()->itemText(1), QString("Current Topic"));
    QCOMPARE(button("FindButton")->text(), QString("&Find"));
    QVERIFY(button("FindButton")->isDefault());
    QCOMPARE(button("CloseButton")->text(), QString("&Cancel"));
    QStringList groups;
    for (QGroupBox* g : m_form->findChildren<QGroupBox*>())
        groups << g->title();
    // Sorted because the order of findChildren() is not what is tested; '&' sorts before 'S'.
    groups.sort();
    QCOMPARE(groups, QStringList({ "&Text to find", "Search &in" }));
    // The two options belong in the "Text to find" group, next to the field they apply to.
    QVERIFY(matchCase()->parentWidget() == text()->parentWidget());
    QVERIFY(wholeWords()->parentWidget() == text()->parentWidget());
}

void FindDialogTest::firstOpening()
{
    // Before the first opening no scope is chosen at all; show() picks the first one.
    QCOMPARE(scope()->currentIndex(), -1);
    m_form->show();
    QCOMPARE(text()->currentText(), QString());
    QVERIFY(!matchCase()->isChecked());
    QVERIFY(!wholeWords()->isChecked());
    QCOMPARE(scope()->currentIndex(), 0);
    m_form->reject();

    // The next opening selects the whole text.
    find("dos");
    m_form->show();
    // With the old text selected, typing replaces it at once.
    QCOMPARE(text()->lineEdit()->selectedText(), QString("dos"));
}

void FindDialogTest::findStartsAtTheFirstRow()
{
    // The last row is current, so a search that started from there would not reach row 1 first.
    m_host->current = 3;
    find("dos");
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_host->selected, QList<int>({ 1 }));
    // The next search begins one past the hit: row 1 was found, so 2.
    QCOMPARE(m_form->searchStart(), 2);
    QCOMPARE(m_host->gridFocusRequests, 1);

    // Goes on from row 2 with the same text and reaches row 3, without opening the dialog.
    m_form->RunSearch();
    QCOMPARE(m_host->selected, QList<int>({ 1, 3 }));
    // "Find" begins again at the top, whatever row is current.
    find("dos");
    QCOMPARE(m_host->selected, QList<int>({ 1, 3, 1 }));
    QVERIFY(m_host->dialogs_.calls.isEmpty());
}

void FindDialogTest::searchAgainWalksAndStartsOver()
{
    find("DOS");
    m_form->RunSearch();
    QCOMPARE(m_host->selected, QList<int>({ 1, 3 }));
    // The hit was in row 3, the last of four, so the start now lies one past the end.
    QCOMPARE(m_form->searchStart(), 4);

    // After the hit on the last row nothing is left to examine.
    m_form->RunSearch();
    QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg("DOS") }));
    QCOMPARE(m_host->selected, QList<int>({ 1, 3 }));
    // A miss sets the start back to 0. That is why the next call finds row 1 again instead of
    // reporting another miss.
    QCOMPARE(m_form->searchStart(), 0);

    m_form->RunSearch();
    QCOMPARE(m_host->selected, QList<int>({ 1, 3, 1 }));
    QCOMPARE(m_host->dialogs_.calls.size(), 1);
}

void FindDialogTest::hitOnTheCurrentRowLoadsNothing()
{
    // Row 1 is both current and the first hit. Selecting it again would load its topic a second
    // time, so the dialog just sets the marker and moves the start on.
    m_host->current = 1;
    find("dos");
    QVERIFY(m_host->selected.isEmpty());
    QVERIFY(m_form->findHitMarker());
    QCOMPARE(m_form->searchStart(), 2);
}

void FindDialogTest::busyWhileSearching()
{
    find("nowhere");
    // Switched on once and off once, even though nothing was found; a missing second entry would
    // leave the window disabled.
    QCOMPARE(m_host->busyLog, QList<bool>({ true, false }));
    QCOMPARE(m_host->hints, QStringList({ "Searching...", "" }));
    // The message comes while the window is still busy, that is, before the end of the search
    // enables it again.
    QCOMPARE(m_host->dialogs_.busyDuringMessage, QList<bool>({ true }));
    QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg("nowhere") }));
    QVERIFY(!m_form->findHitMarker());
}

void FindDialogTest::markerClearedByTheMainWindow()
{
    find("mouse");
    QVERIFY(m_form->findHitMarker());
    QVERIFY(m_host->marker);
    // The dialog keeps its own flag and tells the host, so both have to change together.
    m_form->clearFindHitMarker();
    QVERIFY(!m_form->findHitMarker());
    QVERIFY(!m_host->marker);
}

void FindDialogTest::emptyTextDoesNothing()
{
    find("");
    // Without a text the dialog stays open, nothing is searched and nothing enters the history.
    QVERIFY(m_form->isVisible());
    QVERIFY(m_host->busyLog.isEmpty());
    QCOMPARE(text()->count(), 0);
    m_form->reject();
}

void FindDialogTest::textOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("codePage");

    // In 1252 the euro sign is byte 0x80. The text "5 €" runs across both columns of row 2, "5"
    // and "\x80 rate", so a row is searched as its identifier, a space and its title.
    QTest::newRow("euro sign is in it") << QString::fromUtf8("5 \u20AC") << QList<int> { 2 } << 1252;
    QTest::newRow("accented letter is in it") << QString::fromUtf8("caf\u00E9") << QList<int> { 3 } << 1252;
    // 1252 has no omega, so the search must miss, not fail in some other way or look for a
    // replacement.
    QTest::newRow("omega is not") << QString::fromUtf8("\u03A9") << QList<int> {} << 1252;
    // Omega's stand-in would hit here, on a row other than the current one.
    QTest::newRow("question mark is in it") << QString("?") << QList<int> { 1 } << 1252;
    // Were omega replaced by '?', this would become "What?" and hit row 1.
    QTest::newRow("omega among letters is not") << QString::fromUtf8("What\u03A9") << QList<int> {} << 1252;
    // The same kind of text under another code page: in 437 the accented i is byte 0xA1, which is
    // how row 4 has it.
    QTest::newRow("437: accented letter") << QString::fromUtf8("Garc\u00EDa") << QList<int> { 4 } << 437;
    // Byte 0xEA in 437, found in row 5; the same character is a miss under 1252 above.
    QTest::newRow("437: omega is in it") << QString::fromUtf8("\u03A9") << QList<int> { 5 } << 437;
    QTest::newRow("437: euro sign is not") << QString::fromUtf8("5 \u20AC") << QList<int> {} << 437;
}

// Rows are bytes of the lists' code page, and so is the text once encoded;
// a character outside it is not turned into '?'.
void FindDialogTest::textOutsideTheCodePage()
{
    QFETCH(QString, what);
    QFETCH(QList<int>, selected);
    QFETCH(int, codePage);

    // Has to be set before the search, since the typed text is turned into bytes of this code page
    // to be compared with the rows.
    tavo::setListCodePage(*tavo::codePageFromNumber(codePage));
    // The name in row 4 is split into two literals because the 'a' after \xA1 is a hex digit and
    // would otherwise be read as part of the escape. Row 0 is the current one and matches none of
    // the texts, so any hit shows up in selected.
    m_host->rows = { { "2", "x" }, { "1", "What?" }, { "5", "\x80 rate" }, { "6", "caf\xE9" },
        { "7",
            "Garc\xA1"
            "a" },
        { "8", "10 \xEA" } };
    find(what);
    QCOMPARE(m_host->selected, selected);
}

void FindDialogTest::enterRunsTheSearch()
{
    m_form->show();
    // Typed keys need an active window with the focus in the field, so the test waits for that
    // first.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    QTest::keyClicks(text()->lineEdit(), "plex");
    // Return in the text field presses the default button, which runs the search, closes the
    // dialog and records the text.
    QTest::keyClick(text()->lineEdit(), Qt::Key_Return);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_host->selected, QList<int>({ 2 }));
    QCOMPARE(historyItems(), QStringList({ "plex" }));
}

void FindDialogTest::paneOverlappingHits()
{
    m_host->show("aaaa");
    // The next start is one past the beginning of the hit, not past its end, so "aa" in "aaaa" is
    // found at 0, 1 and 2. From 3 on a single character is left and the fourth search misses.
    find("aa", 1);
    QCOMPARE(m_host->paneSelection(), qMakePair(0, 2));
    m_form->RunSearch();
    QCOMPARE(m_host->paneSelection(), qMakePair(1, 2));
    m_form->RunSearch();
    QCOMPARE(m_host->paneSelection(), qMakePair(2, 2));
    QVERIFY(m_host->dialogs_.calls.isEmpty());
    m_form->RunSearch();
    QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg("aa") }));
    // A miss also takes the old selection away and puts the caret at the top, where the search
    // will start again.
    QCOMPARE(m_host->paneSelection(), qMakePair(0, 0));
    QCOMPARE(m_host->pane.caretPosition(), 0);
    QCOMPARE(m_form->searchStart(), 0);
    m_form->RunSearch();
    QCOMPARE(m_host->paneSelection(), qMakePair(0, 2));
    // Searching the topic touches neither the grid's row nor its hit marker.
    QVERIFY(m_host->selected.isEmpty());
    QVERIFY(!m_form->findHitMarker());
}

void FindDialogTest::paneHitTakesTheFocus()
{
    // Without an active window QApplication::focusWidget() would not give the pane, whatever the
    // search did.
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    m_host->show("one two");
    find("two", 1);
    // The window has to be enabled again by the time the pane asks for the focus, as a disabled
    // one would refuse it.
    QVERIFY(m_host->window.isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), &m_host->pane);
}

void FindDialogTest::paneOptions_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("words");
    QTest::addColumn<int>("hit"); // -1: not found

    // clang-format off
    QTest::newRow("case ignored") << "INT 21 dos\nDOS call" << "Dos" << false << false << 7;
    // The first line has 10 characters and the line break counts as one, so the second line begins
    // at 11. The lower-case "dos" at 7 is passed over.
    QTest::newRow("case sensitive") << "INT 21 dos\nDOS call" << "DOS" << true << false << 11;
    QTest::newRow("case sensitive miss") << "INT 21 dos\nDOS call" << "Dos" << true << false << -1;
    // "AX" also occurs at 5, inside "EAX", and is skipped there because a letter stands before it.
    // The second line begins at 10 and its "AX" is at 14.
    QTest::newRow("whole words") << "MOV EAX,1\nMOV AX,2" << "AX" << false << true << 14;
    QTest::newRow("whole words miss") << "MOV EAX,1" << "AX" << false << true << -1;
    QTest::newRow("second line") << "one\ntwo\nthree" << "three" << false << false << 8;
    // The topic is plain text to the search, so "<b>" is found as three characters at 2.
    QTest::newRow("markup stays text") << "a <b>bold</b>" << "<b>" << false << false << 2;
    // clang-format on
}

void FindDialogTest::paneOptions()
{
    QFETCH(QString, pane);
    QFETCH(QString, what);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, words);
    QFETCH(int, hit);

    m_host->show(pane);
    find(what, 1, caseSensitive, words);
    if (hit < 0) {
        QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg(what) }));
        QCOMPARE(m_host->paneSelection(), qMakePair(0, 0));
    } else {
        QVERIFY(m_host->dialogs_.calls.isEmpty());
        QCOMPARE(m_host->paneSelection(), qMakePair(hit, int(what.size())));
        QCOMPARE(m_host->pane.selectedText(), pane.mid(hit, what.size()));
        // One past the start of the hit, however long the text is.
        QCOMPARE(m_form->searchStart(), hit + 1);
    }
}

void FindDialogTest::paneWithoutTopic()
{
    // With no topic shown a search in the current topic is an ordinary miss, with the usual
    // message.
    m_host->shown = false;
    find("dos", 1);
    QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg("dos") }));
}

// A hit in a long topic, then a short one shown: nothing lies past its end.
void FindDialogTest::paneStartBeyondTheText()
{
    m_host->show(QString(50, QChar('x')) + "needle");
    find("needle", 1);
    // 50 characters come before the word, so the hit is at 50 and the next start at 51.
    QCOMPARE(m_form->searchStart(), 51);
    m_host->show("needle");
    // The start is still 51 while the new topic has 6 characters. This has to end as a miss that
    // sets the start back to 0, not as a read past the end; the search after it finds the word at
    // 0.
    m_form->RunSearch();
    QCOMPARE(m_host->dialogs_.shown(), QStringList({ kNotFound.arg("needle") }));
    QCOMPARE(m_form->searchStart(), 0);
    m_form->RunSearch();
    QCOMPARE(m_host->paneSelection(), qMakePair(0, 6));
}

void FindDialogTest::history_data()
{
    QTest::addColumn<QStringList>("searches");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("first") << QStringList { "a" } << QStringList { "a" };
    QTest::newRow("same twice") << QStringList { "a", "a" } << QStringList { "a" };
    QTest::newRow("newest first") << QStringList { "a", "b", "c" } << QStringList { "c", "b", "a" };
    QTest::newRow("case counts") << QStringList { "a", "A" } << QStringList { "A", "a" };
    // "a" is not the newest entry when it comes again, so it is added a second time and the older
    // one stays.
    QTest::newRow("only the newest compared") << QStringList { "a", "b", "a" } << QStringList { "a", "b", "a" };
    QStringList twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QString::number(i);
    QStringList newest19;
    for (int i = 20; i >= 2; --i)
        newest19 << QString::number(i);
    // The history holds 19 entries: after twenty searches "20" to "2" are left and "1" is gone.
    QTest::newRow("twentieth pushes the oldest out") << twenty << newest19;
}

void FindDialogTest::history()
{
    QFETCH(QStringList, searches);
    QFETCH(QStringList, history);

    QStringList items;
    // withSearchText() returns the new history, which is passed back in for the next search.
    for (const QString& s : searches)
        items = tavo::withSearchText(items, s);
    QCOMPARE(items, history);
}

void FindDialogTest::historyThroughTheDialog()
{
    // Of 21 different texts the newest 19 stay, "text 21" down to "text 3". Searching "text 21"
    // again adds nothing, as it is already on top.
    for (int i = 1; i <= 21; ++i)
        find(QString("text %1").arg(i));
    find("text 21");
    QCOMPARE(text()->count(), 19);
    QCOMPARE(text()->itemText(0), QString("text 21"));
    QCOMPARE(text()->itemText(18), QString("text 3"));
    QCOMPARE(text()->currentText(), QString("text 21"));

    // Picking an older entry and searching puts it on top once more.
    m_form->show();
    // Index 5 is "text 16", since "text 21" is at 0. Searching it puts a copy on top and pushes
    // the old one to index 6, while the oldest entry drops out and keeps the count at 19.
    text()->setCurrentIndex(5);
    button("FindButton")->click();
    QCOMPARE(text()->count(), 19);
    QCOMPARE(text()->itemText(0), QString("text 16"));
    QCOMPARE(text()->itemText(6), QString("text 16"));
}

// What is typed is what is searched: an earlier search that the typed text
// begins, or matches but for case, is not completed into the field.
void FindDialogTest::typedTextIsSearched_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("typed");
    // clang-format off
    QTest::newRow("other case") << "ax" << "AX";
    // Completion would turn the typed "INT 2" back into "INT 21".
    QTest::newRow("a prefix") << "INT 21" << "INT 2";
    QTest::newRow("a prefix in other case") << "Multiplex" << "multi";
    // clang-format on
}

void FindDialogTest::typedTextIsSearched()
{
    QFETCH(QString, earlier);
    QFETCH(QString, typed);
    find(earlier, 0, true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QLineEdit* edit = text()->lineEdit();
    edit->setFocus();
    // With everything selected the first key replaces the earlier text. The keys are sent one by
    // one because completion happens on typing, not on setEditText().
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(text()->currentText(), typed);
    // Checked before Return as well, since the request is what the search will be run with.
    QCOMPARE(m_form->request().text, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(text()->itemText(0), typed);
    QCOMPARE(text()->currentText(), typed);
}

// A pasted text is kept whole, well past a line edit's usual limit.
void FindDialogTest::longPastedText()
{
    // QLineEdit takes 32767 characters unless told otherwise, so 40000 would be cut without a
    // higher limit.
    const QString pasted(40000, 'q');
    m_form->show();
    QApplication::clipboard()->setText(pasted);
    QLineEdit* edit = text()->lineEdit();
    edit->setFocus();
    edit->paste();
    QCOMPARE(m_form->findText().size(), pasted.size());
}

void FindDialogTest::closingRestores_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void FindDialogTest::closingRestores()
{
    QFETCH(QString, how);

    // A completed search comes first, so there are values to go back to. All four controls are
    // then changed, to show that each is restored.
    find("dos");
    m_form->show();
    text()->setEditText("mouse");
    scope()->setCurrentIndex(1);
    matchCase()->setChecked(true);
    wholeWords()->setChecked(true);
    if (how == "Cancel")
        button("CloseButton")->click();
    else if (how == "Escape")
        QTest::keyClick(m_form, Qt::Key_Escape);
    else
        m_form->close();
    QVERIFY(!m_form->isVisible());

    QCOMPARE(text()->currentText(), QString("dos"));
    QCOMPARE(scope()->currentIndex(), 0);
    QVERIFY(!matchCase()->isChecked());
    QVERIFY(!wholeWords()->isChecked());
    // The abandoned "mouse" must not enter the history; a text is recorded by searching, not by
    // typing.
    QCOMPARE(historyItems(), QStringList({ "dos" }));

    // "Search again" goes on with the old values.
    m_form->RunSearch();
    // The first hit was row 1 and the start is still 2, so going on with "dos" reaches row 3. With
    // the abandoned values the search would have gone to the topic instead.
    QCOMPARE(m_host->selected, QList<int>({ 1, 3 }));
}

void FindDialogTest::findKeepsTheNewValues()
{
    find("dos", 0, true, false);
    QVERIFY(m_host->dialogs_.calls.isEmpty());
    // With case counting, "DOS open" in row 1 is passed over and "dos mouse" in row 3 is the first
    // hit.
    QCOMPARE(m_host->selected, QList<int>({ 3 }));
    m_form->show();
    QCOMPARE(text()->currentText(), QString("dos"));
    QVERIFY(matchCase()->isChecked());
    m_form->reject();
    // Closing goes back to the values of the last "Find", not to those of a new dialog, so the box
    // stays checked.
    QVERIFY(matchCase()->isChecked());
}

void FindDialogTest::helpHook()
{
    int asked = 0;
    QObject::connect(m_form, &TFindForm::helpRequested, m_form, [&asked] { ++asked; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // The key is pressed in the text field, where the focus usually is; the request must still
    // come out of the dialog, and exactly once.
    QTest::keyClick(text()->lineEdit(), Qt::Key_F1);
    QCOMPARE(asked, 1);
    m_form->reject();
}

void FindDialogTest::windowHostFocusesAGridThatCanTakeIt_data()
{
    QTest::addColumn<bool>("gridShown");
    QTest::addColumn<bool>("gridEnabled");
    QTest::addColumn<bool>("gridFocused");

    QTest::newRow("shown and enabled") << true << true << true;
    QTest::newRow("hidden, as while zoomed") << false << true << false;
    QTest::newRow("disabled, as before a list") << true << false << false;
}

// The main window's host gives a hit's focus to the grid only when the grid
// can take it; a hidden grid asked for it would snatch it once shown again.
void FindDialogTest::windowHostFocusesAGridThatCanTakeIt()
{
    QFETCH(bool, gridShown);
    QFETCH(bool, gridEnabled);
    QFETCH(bool, gridFocused);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableView(&window);
    auto* pane = new tavo::TopicPane(&window);
    layout->addWidget(grid);
    layout->addWidget(pane);
    tavo::TopicViewModel view;
    grid->setModel(&view);
    ScriptedDialogs dialogs;
    // The least that FindWindowHost needs from a main window. The methods do nothing, as this test
    // is about the focus alone.
    struct : tavo::FindWindow {
        bool topicIsShown() const override { return true; }
        void selectTopicRowAsClicked(int) override {}
        void setFindHitMarker(bool) override {}
        void setStatusHint(const QString&) override {}
    } windowPart;
    tavo::FindWindowHost host(window, windowPart, *grid, view, *pane, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The focus can be compared only in an active window, so the test waits for it before changing
    // the grid.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setVisible(gridShown);
    grid->setEnabled(gridEnabled);
    // The pane gets the focus first, so that the end of the test can tell whether it was moved or
    // left alone.
    pane->setFocus();
    QTRY_VERIFY(pane->hasFocus());

    host.focusTopicsGrid();
    // The grid is made usable again before the check. A request made while it was hidden would
    // take effect at this point, so a grid that was rightly left alone shows itself by the pane
    // keeping the focus.
    grid->setEnabled(true);
    grid->setVisible(true);
    QCOMPARE(grid->hasFocus(), gridFocused);
    QCOMPARE(pane->hasFocus(), !gridFocused);
}

QTEST_MAIN(FindDialogTest)
#include "find_dialog_test.moc"
