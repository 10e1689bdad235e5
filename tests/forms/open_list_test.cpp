// Opening a list in the real main window: what the window shows after the
// road of one opening, the category selector, and the failures reported.

#include "support/main_window_fixture.h"

#include <sys/stat.h>
#include <QScopeGuard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace forms;

namespace {

// Each pair is a button's object name and the tooltip it carries while enabled. buttonStates() and
// expectedButtons() both walk this table, so their lists line up entry by entry and a new button
// has to be added only here, unless it belongs to the navigation group.
const char* const kButtons[][2] = {
    { "SaveSpeedButton", "Save (Ctrl+S)" },
    { "CopySpeedButton", "Copy (Ctrl+Shift+C)" },
    { "PrintSpeedButton", "Print (Ctrl+P)" },
    { "FindSpeedButton", "Find (Ctrl+F)" },
    { "ZoomSpeedButton", "Zoom (F5)" },
    { "PrevSpeedButton", "Previous" },
    { "NextSpeedButton", "Next" },
};

// "name on 'tooltip'" or "name off ''" for every tool bar button.
QStringList buttonStates(TMainForm& form)
{
    QStringList states;
    for (const auto& button : kButtons) {
        // A button that can't be found becomes an entry of its own, so the comparison fails with
        // the button's name in the output instead of the test crashing on a null pointer.
        QToolButton* b = control<QToolButton>(form, button[0]);
        if (!b) {
            states << QString::fromLatin1(button[0]) + " missing";
            continue;
        }
        states << QStringLiteral("%1 %2 '%3'").arg(button[0], b->isEnabled() ? "on" : "off", b->toolTip());
    }
    return states;
}

// Find, Prev and Next follow listOpen; Save, Copy, Print and Zoom follow topicShown. A disabled
// button is expected to have no tooltip: for (true, false) the list holds "FindSpeedButton on
// 'Find (Ctrl+F)'" but "SaveSpeedButton off ''".
QStringList expectedButtons(bool listOpen, bool topicShown)
{
    QStringList states;
    for (const auto& button : kButtons) {
        const QString name = QString::fromLatin1(button[0]);
        const bool navigation = name.startsWith("Find") || name.startsWith("Prev") || name.startsWith("Next");
        const bool on = navigation ? listOpen : topicShown;
        states << QStringLiteral("%1 %2 '%3'").arg(name, on ? "on" : "off", on ? button[1] : "");
    }
    return states;
}

QComboBox* selector(TMainForm& form)
{
    return control<QComboBox>(form, "CategoryComboBox");
}

QStringList selectorEntries(TMainForm& form)
{
    QStringList entries;
    QComboBox* combo = selector(form);
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// As the user does it: a click opens the drop-down (the selector takes the
// focus), the entry is highlighted and Enter chooses it.
void chooseCategory(TMainForm& form, const QString& text)
{
    QComboBox* combo = selector(form);
    // QVERIFY and its kin return from the function they stand in. A failure here marks the test as
    // failed and ends this helper, but the calling test goes on with its next line.
    QVERIFY(combo);
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    reactivate(form);
    // The spy must exist before the click. It listens to activated, not to a change of index,
    // because activated is also emitted when the user picks the entry that is already current;
    // choosingTheSameEntryDoesNothing() relies on that.
    QSignalSpy activated(combo, &QComboBox::activated);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // This only highlights the row in the drop-down; the selector's own index stays as it was
    // until Return commits the choice. The wait above ensures that the list is there to take the
    // key.
    list->setCurrentIndex(list->model()->index(i, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    // Exactly one activation, carrying the row that was highlighted: a choice that fires twice or
    // lands on a neighbouring entry fails here, not later in the caller's checks.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), i);
}

// What the busy window showed each time it appeared: its caption and action
// text when shown, and again when first painted, with whether the main
// window could take input then.
class BusyWatcher : public QObject {
public:
    // Neither widget is owned. The filter sits on the busy window alone, and Qt drops it when the
    // watcher is destroyed, so a watcher local to a test may go before the window does.
    BusyWatcher(QWidget* busy, QWidget* main)
        : m_busy(busy)
        , m_main(main)
    {
        busy->installEventFilter(this);
    }
    // Entries have the form "caption|action text", in order of appearance. If each appearance was
    // painted while the main window was blocked, shown and painted end up equal.
    QStringList shown;
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_busy)
            return false;
        if (event->type() == QEvent::Show) {
            shown << texts();
            m_pending = true;
        }
        // No event loop runs during the work: unless the window is painted
        // while it is up, the user sees nothing of it.
        if (event->type() == QEvent::Paint && m_pending) {
            // Only the first paint after a Show is recorded; later repaints of the same appearance
            // find the flag cleared and add nothing.
            m_pending = false;
            // The main window counts as blocked if it is disabled or if the busy window is the
            // active modal one; either is enough. Otherwise the suffix makes the entry differ from
            // the expected text and the comparison fails.
            painted << texts()
                    + (m_main->isEnabled() && QApplication::activeModalWidget() != m_busy ? " (main takes input)" : "");
        }
        // A window hidden before it was painted leaves an entry in shown with no partner in
        // painted. Clearing the flag keeps a later paint from being counted for that appearance.
        if (event->type() == QEvent::Hide)
            m_pending = false;
        // False passes the event on, so the busy window still shows, paints and hides as it would
        // without the watcher.
        return false;
    }

private:
    QString texts() const
    {
        QLabel* action = m_busy->findChild<QLabel*>("ActionLabel");
        return m_busy->windowTitle() + '|' + (action ? action->text() : QString("?"));
    }

    QWidget* m_busy;
    QWidget* m_main;
    // True from a Show until the first Paint or the Hide that follows it.
    bool m_pending = false;
};

// After any opening, successful or not, nothing of the busy state is left.
void verifyNotBusy(Session& s)
{
    // Four separate traces are checked, since each could be left behind alone: the window itself,
    // a disabled main window, a modal widget and the cursor. overrideCursor() is null only when
    // every override has been restored, so one unmatched set is caught.
    QVERIFY(!s.windows->MessageForm->isVisible());
    QVERIFY(s.form().isEnabled());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The middle dot is given by its code point, so the text does not depend on the encoding in which
// the source is read. The entry must match the selector's text exactly, as chooseCategory() looks
// it up by text.
const QString kAll = QString(QChar(0x00B7)) + " All categories";

} // namespace

class OpenListTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these slots. initTestCase() runs once, init() and cleanup()
    // around every test and every data row, and a slot ending in _data supplies the rows for the
    // slot of the same name without the ending.
    void initTestCase();
    void init();
    void cleanup();
    void noListPanelOpensAList();

    void windowBeforeFirstOpening();
    void roadOfOneOpening();
    void autoFirstTopicLoadOff();
    void categoryChangeFiltersRows();
    void choosingTheSameEntryDoesNothing();
    void reopeningResetsSelector();
    void listWithoutSeparators();
    void missingFileChangesNothing();
    void damagedIndexIsUnableToOpen();
    void unreadableListIsError1();
    void readOnlyListAndError2();
    void staleIndexIsRewritten();
    void forcedRebuildRewritesIndex();
    void busyWindow_data();
    void busyWindow();
    void unreadableIndexStopsTheOpening();
    void emptyIndexLeavesNoEarlierRecord();
    void selectorDrawsTheCategoryBox();
    void listInfoRowIsBold_data();
    void listInfoRowIsBold();
    void titleColumnTakesTheRest_data();
    void titleColumnTakesTheRest();

private:
    std::unique_ptr<Session> s;
    QString listPath;
    QString indexPath;
    // Tests give this time to the list and to hand-made indexes alike, because an index counts as
    // current when its time matches the list's. Adding 10 or 3600 seconds to the list's time makes
    // the index stale.
    static constexpr time_t kListTime = 1700000000; // an even second
};

void OpenListTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

// The paths come from the session, so it is created first. The window is not started here: a test
// can still replace the settings, the list or the index before it calls s->start().
void OpenListTest::init()
{
    s = std::make_unique<Session>();
    listPath = s->listPath("TESTLIST.LST");
    indexPath = s->listPath("TESTLIST.tavov");
    writeFile(listPath, sampleList());
    QVERIFY(setMtime(listPath, kListTime));
    s->writeIni("[Config]\naskexit=0\n");
}

// Runs after a failed test too, so a window left in an odd state never reaches the next one.
void OpenListTest::cleanup()
{
    s.reset();
}

void OpenListTest::windowBeforeFirstOpening()
{
    TMainForm& form = s->start();
    QCOMPARE(buttonStates(form), expectedButtons(false, false));
    QVERIFY(!pane(form)->isEnabled());
    QVERIFY(!selector(form)->isEnabled());
    QVERIFY(!control<QLabel>(form, "CategoryLabel")->isEnabled());
    QVERIFY(!control<QAction>(form, "OptionsCreateindexfile")->isVisible());
    QCOMPARE(selector(form)->count(), 0);
    QCOMPARE(form.statusPanelText(0), QString());
    QCOMPARE(form.statusPanelText(1), QString());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::roadOfOneOpening()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    // Writes of the index are waited for before the dialogs and the index file are looked at;
    // without the wait those checks could run ahead of the write and its possible warning.
    form.session().waitForIndexWrites();

    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.statusPanelText(0), QString("TESTLIST.LST"));
    QCOMPARE(form.statusPanelText(1), QString("Topics: 5  (5 in current category)"));
    QCOMPARE(form.statusPanelText(2), QString("Loading topic..."));

    // After the entry for all categories come only those that occur in the list, each as its
    // letter and name. The later filters account for all five topics: two under B, one under D and
    // two under "!".
    QCOMPARE(selectorEntries(form), QStringList({ kAll, "B BIOS", "D DOS kernel", "! Information" }));
    QCOMPARE(selector(form)->currentIndex(), 0);
    QVERIFY(selector(form)->isEnabled());
    QVERIFY(control<QLabel>(form, "CategoryLabel")->isEnabled());

    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(grid(form)->model()->index(2, 1).data().toString(), QString("INT 10 - VIDEO - SET MODE"));
    QCOMPARE(grid(form)->currentIndex().row(), 0);
    QVERIFY(grid(form)->isEnabled());
    QCOMPARE(form.focusWidget(), grid(form));

    // The first row is shown at once: the list's header, without formats.
    QCOMPARE(pane(form)->shownText(), QString("Header line of the list\n"));
    QCOMPARE(formatMasks(*pane(form)), plainMasks(pane(form)->shownText()));
    QVERIFY(pane(form)->isEnabled());
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(form.currentTopicOffset(), QString("0"));
    QCOMPARE(buttonStates(form), expectedButtons(true, true));
    QVERIFY(control<QAction>(form, "OptionsCreateindexfile")->isVisible());

    // The scan left an index beside the list, stamped with the list's time.
    QVERIFY(QFileInfo::exists(indexPath));
    // One record per topic, each ended by CR LF, hence five for the sample list.
    QCOMPARE(readFile(indexPath).count("\r\n"), 5);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, "\x150" would be a single escape instead of the byte 0x15 and the digit 0. The
    // record starts with the identifier, the category letter and the offset, each followed by its
    // own control byte.
    QVERIFY(readFile(indexPath).startsWith(QByteArray("[List Info]\x14!\x15"
                                                      "0\x16")));
    QCOMPARE(mtimeOf(indexPath), kListTime);

    clickRow(form, 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QVERIFY(pane(form)->shownText().startsWith("INT 10 - VIDEO - SET MODE\n\tAH = 00h\n"));
    // 25 is the length of "INT 10 - VIDEO - SET MODE", the first line of the topic, so the mask
    // covers the whole title line.
    QCOMPARE(formatMasks(*pane(form)).first(), mask(25, 0, 0));
}

void OpenListTest::autoFirstTopicLoadOff()
{
    // Replaces the settings written by init(); this has to happen before s->start().
    s->writeIni("[Config]\naskexit=0\nautofirsttopicload=0\n");
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    QCOMPARE(gridIdentifiers(form), kSampleIds);
    // The first row is current although nothing was loaded: the setting holds back the loading,
    // not the selection.
    QCOMPARE(grid(form)->currentIndex().row(), 0);
    QCOMPARE(pane(form)->shownText(), QString());
    QVERIFY(!pane(form)->isEnabled());
    QVERIFY(!form.topicIsShown());
    QCOMPARE(buttonStates(form), expectedButtons(true, false));
    // The text from opening the list is still there, as no topic load has replaced it with
    // "Loading topic...".
    QCOMPARE(form.statusPanelText(2), "Loading " + listPath + "...");

    // A category change does not load either.
    chooseCategory(form, "D DOS kernel");
    QCOMPARE(gridIdentifiers(form), QStringList({ "2100" }));
    QCOMPARE(pane(form)->shownText(), QString());
    QVERIFY(!form.topicIsShown());

    // The row is already current after the category change, yet a click on it loads the topic.
    clickRow(form, 0);
    QCOMPARE(form.currentTopicId(), QString("2100"));
    QCOMPARE(buttonStates(form), expectedButtons(true, true));
}

void OpenListTest::categoryChangeFiltersRows()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    chooseCategory(form, "B BIOS");
    QCOMPARE(gridIdentifiers(form), QStringList({ "1000", "1001" }));
    // The first number stays the total of the list; only the number in brackets follows the
    // category.
    QCOMPARE(form.statusPanelText(1), QString("Topics: 5  (2 in current category)"));
    QCOMPARE(grid(form)->currentIndex().row(), 0);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    QCOMPARE(form.focusWidget(), grid(form));

    chooseCategory(form, "! Information");
    QCOMPARE(gridIdentifiers(form), QStringList({ "[List Info]", "Admin" }));
    QCOMPARE(form.statusPanelText(1), QString("Topics: 5  (2 in current category)"));
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));

    chooseCategory(form, kAll);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(form.statusPanelText(1), QString("Topics: 5  (5 in current category)"));
}

void OpenListTest::choosingTheSameEntryDoesNothing()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    chooseCategory(form, "B BIOS");
    // Moves away from the first row on purpose. A rebuilt view would jump back to row 0 and topic
    // 1000, which could not be told apart from no change if row 0 were still current.
    clickRow(form, 1);
    QCOMPARE(form.currentTopicId(), QString("1001"));
    const QString shown = pane(form)->shownText();

    // Choosing B again would rebuild the view and show its first topic.
    chooseCategory(form, "B BIOS");
    QCOMPARE(grid(form)->currentIndex().row(), 1);
    QCOMPARE(form.currentTopicId(), QString("1001"));
    QCOMPARE(pane(form)->shownText(), shown);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::reopeningResetsSelector()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    // Leaves the selector on an entry other than the first, so that the return to index 0 after
    // the second opening proves a reset.
    chooseCategory(form, "D DOS kernel");
    QCOMPARE(gridIdentifiers(form), QStringList({ "2100" }));

    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    QCOMPARE(selector(form)->currentIndex(), 0);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::listWithoutSeparators()
{
    const QString plain = s->listPath("plain.lst");
    writeFile(plain, "just text\r\nand more\r\n");
    TMainForm& form = s->start();
    form.OpenList(plain);
    form.session().waitForIndexWrites();

    // Without separators the whole file is one topic, named after the file in capitals
    // ("plain.lst" gives "PLAIN.LST"). The selector then has no entry for all categories, and
    // index 0 is the single category.
    QCOMPARE(selectorEntries(form), QStringList({ "- Uncategorized" }));
    QCOMPARE(selector(form)->currentIndex(), 0);
    QCOMPARE(gridIdentifiers(form), QStringList({ "PLAIN.LST" }));
    // The line end between the two lines becomes a single newline, and the one at the end of the
    // file is not shown.
    QCOMPARE(pane(form)->shownText(), QString("just text\nand more"));
    QCOMPARE(form.statusPanelText(1), QString("Topics: 1  (1 in current category)"));
}

void OpenListTest::missingFileChangesNothing()
{
    TMainForm& form = s->start();
    const QString missing = s->listPath("NOPE.LST");

    form.OpenList(missing);
    form.session().waitForIndexWrites();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Information|Information|Unable to find \"NOPE.LST\" !" }));
    QVERIFY(!selector(form)->isEnabled());
    QCOMPARE(buttonStates(form), expectedButtons(false, false));

    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    // Row 3 is not where an opening leaves the grid, so a failed opening that reset the selection
    // or reloaded the first topic would be noticed.
    clickRow(form, 3);
    s->dialogs.clear();
    // The state before the failed opening is kept and compared afterwards, panel by panel. The
    // missing file must not touch the status texts, the catalogue, the rows or the shown topic.
    const QStringList panels { form.statusPanelText(0), form.statusPanelText(1), form.statusPanelText(2) };
    const QString shown = pane(form)->shownText();

    form.OpenList(missing);
    form.session().waitForIndexWrites();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Information|Information|Unable to find \"NOPE.LST\" !" }));
    QCOMPARE(QStringList({ form.statusPanelText(0), form.statusPanelText(1), form.statusPanelText(2) }), panels);
    QCOMPARE(form.catalogue().listPath(), listPath.toStdString());
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(grid(form)->currentIndex().row(), 3);
    QCOMPARE(pane(form)->shownText(), shown);
    QCOMPARE(buttonStates(form), expectedButtons(true, true));
}

void OpenListTest::damagedIndexIsUnableToOpen()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    QVERIFY(QFileInfo::exists(indexPath));

    // A current index whose first record's length is no number (one that
    // ran past the end of the list would not fit it: that index is stale).
    writeFile(indexPath,
        support::rawIndexLine("[List Info]", '!', "0", "99x", "")
            + indexLine("1000", 'B', 67, sampleList().size() - 67, "Title"));
    // Writing the file gave it the present time. With the list's time it counts as current and the
    // damaged record is read; otherwise the list would be scanned anew and the damage never met.
    QVERIFY(setMtime(indexPath, kListTime));
    s->dialogs.clear();

    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Information|Information|Unable to open \"" + listPath + "\" !" }));
    // Both records still make rows, since the bad length matters only when the topic itself is
    // loaded. The opening loads the first row, which fails and leaves the pane empty.
    QCOMPARE(gridIdentifiers(form), QStringList({ "[List Info]", "1000" }));
    QCOMPARE(pane(form)->shownText(), QString());
    QVERIFY(!form.topicIsShown());
    verifyNotBusy(*s);
}

void OpenListTest::unreadableListIsError1()
{
    // Too large for the index's offsets: the scan refuses to read it.
    const QString big = s->listPath("BIG.LST");
    {
        // The inner block closes the file before the window opens it.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 0x80000000 is 2147483648 bytes, exactly 2 GiB and one more than a signed 32-bit number
        // can hold, so this is the smallest size that the message speaks of. resize() sets the
        // length without the test writing the content.
        QVERIFY(file.resize(qint64(0x80000000)));
    }
    TMainForm& form = s->start();
    form.OpenList(big);
    form.session().waitForIndexWrites();

    // Said before any scan, and in so many words.
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "Information|Information|Unable to open \"" + big + "\": it is 2 GiB or more, too large for a list !" }));
    QVERIFY(!QFileInfo::exists(s->listPath("BIG.tavov")));
    QCOMPARE(form.statusPanelText(0), QString());
    QCOMPARE(form.viewCount(), 0);
    QVERIFY(!form.topicIsShown());
    verifyNotBusy(*s);
    QFile::remove(big);
}

// Before any list, the window says where the lists come from and offers
// to open one; the opened list takes its place.
void OpenListTest::noListPanelOpensAList()
{
    TMainForm& form = s->start();
    auto* panel = form.findChild<QWidget*>("NoListPanel");
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QVERIFY(form.findChild<QLabel*>("NoListText")->text().contains("release 61, is from 2000"));
    auto* button = form.findChild<QPushButton*>("NoListOpenButton");
    QCOMPARE(button->text(), QString("&Open list..."));
    // The answer for the file dialog has to be in place before the click, because the click asks
    // for it.
    s->dialogs.openFileAnswers = QStringList { listPath };
    button->click();
    QCOMPARE(form.catalogue().listPath(), support::toPath(listPath));
    QVERIFY(!panel->isVisible());
}

void OpenListTest::readOnlyListAndError2()
{
    // With this mask a new file created as 0666 gets 0644, the mode checked below, whatever mask
    // the tests were started with. The mask belongs to the whole process, so the guard restores it
    // on every way out, a failed check included.
    const mode_t mask = ::umask(022);
    auto restore = qScopeGuard([mask] { ::umask(mask); });
    s->blockCacheFolder(); // the index can be kept nowhere else either
    QVERIFY(QFile::setPermissions(listPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(pane(form)->shownText(), QString("Header line of the list\n"));
    // A new file's mode, not the list's.
    QCOMPARE(modeOf(indexPath), 0644u);
    const QByteArray index = readFile(indexPath);

    // The list changes, and an index made read-only cannot be recreated.
    QVERIFY(QFile::setPermissions(indexPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Only the time changes, not the content. That makes the index stale and forces a rewrite,
    // which the read-only file refuses, while the scan still finds the same topics.
    QVERIFY(setMtime(listPath, kListTime + 3600));
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Warning|Warning|Unable to create indexfile !" }));
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    // The failed write leaves the earlier index whole, with its bytes and its old time. Being
    // older than the list it stays stale, so the list and not this index is the source of the
    // rows.
    QCOMPARE(readFile(indexPath), index);
    QCOMPARE(mtimeOf(indexPath), kListTime);

    s->dialogs.clear();
    // The menu's rebuild meets the same obstacle and must report it in the same way, keeping the
    // rows.
    control<QAction>(form, "OptionsCreateindexfile")->trigger();
    form.session().waitForIndexWrites();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Warning|Warning|Unable to create indexfile !" }));
    QCOMPARE(gridIdentifiers(form), kSampleIds);
}

void OpenListTest::staleIndexIsRewritten()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    writeFile(listPath, sampleList() + joinLines({ separator('D', "2101"), "INT 21 - DOS - MORE" }));
    QVERIFY(setMtime(listPath, kListTime + 10));
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    QCOMPARE(gridIdentifiers(form), kSampleIds + QStringList({ "2101" }));
    // Five records from the first scan and one for the added topic 2101.
    QCOMPARE(readFile(indexPath).count("\r\n"), 6);
    QCOMPARE(mtimeOf(indexPath), kListTime + 10);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::forcedRebuildRewritesIndex()
{
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    const QByteArray scanned = readFile(indexPath);
    const QByteArray list = readFile(listPath);

    // A current index is trusted: a changed title in it is what the grid shows.
    QByteArray tampered = scanned;
    tampered.replace("INT 10 - VIDEO - SET MODE", "TAMPERED");
    writeFile(indexPath, tampered);
    // Without the list's time the altered index would be stale, and a new scan would replace it
    // before its title reached the grid.
    QVERIFY(setMtime(indexPath, kListTime));
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    QCOMPARE(grid(form)->model()->index(2, 1).data().toString(), QString("TAMPERED"));

    // Sets the selector off its first entry, so the check for index 0 below shows that a rebuild
    // resets it as an opening does.
    chooseCategory(form, "D DOS kernel");
    control<QAction>(form, "OptionsCreateindexfile")->trigger();
    form.session().waitForIndexWrites();

    // The rebuild must give the very bytes of the first scan, which also shows that nothing of the
    // altered index was carried over.
    QCOMPARE(readFile(indexPath), scanned);
    QCOMPARE(mtimeOf(indexPath), kListTime);
    QCOMPARE(grid(form)->model()->index(2, 1).data().toString(), QString("INT 10 - VIDEO - SET MODE"));
    QCOMPARE(selector(form)->currentIndex(), 0);
    // A rebuild writes the index only; the list keeps its content and its time.
    QCOMPARE(readFile(listPath), list);
    QCOMPARE(mtimeOf(listPath), kListTime);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::busyWindow_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("currentIndex");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<bool>("atOnce"); // the window is shown without the delay

    // Four kinds of opening, each with and without the delay, make eight rows. The suffix keeps
    // the row names apart.
    for (const bool atOnce : { true, false }) {
        const char* when = atOnce ? "" : ", quick work shows nothing";
        QTest::addRow("scan writing the index%s", when)
            << QByteArray() << false << "Creating new indexfile for list..." << atOnce;
        QTest::addRow("scan without index%s", when)
            << QByteArray("dontuseindexfile=1\n") << false << "Loading topic titles from list..." << atOnce;
        QTest::addRow("current index%s", when) << QByteArray() << true << "Loading topic titles..." << atOnce;
        // The setting stops an index from being written, but a current one is still read: the
        // expected text is that of reading titles, not of scanning the list.
        QTest::addRow("current index, index off%s", when)
            << QByteArray("dontuseindexfile=1\n") << true << "Loading topic titles..." << atOnce;
    }
}

void OpenListTest::busyWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, currentIndex);
    QFETCH(QString, loading);

    s->writeIni("[Config]\naskexit=0\n" + ini);
    // In the hand-made index 23 is the length of "Header line of the list", and the second record
    // runs from offset 67 to the end of the file. It has two records where a scan finds five
    // topics.
    if (currentIndex) {
        // 67 follows the first separator; the record ends with the list.
        writeFile(indexPath,
            indexLine("[List Info]", '!', 0, 23, "") + indexLine("1000", 'B', 67, sampleList().size() - 67, "T"));
        QVERIFY(setMtime(indexPath, kListTime));
    }
    QFETCH(bool, atOnce);
    TMainForm& form = s->start();
    BusyWatcher watcher(s->windows->MessageForm, &form);
    // Otherwise the delay stays as the window has it, and work on this small list is over before
    // it runs out, so the window is expected not to appear at all.
    if (atOnce)
        s->windows->MessageForm->setShowDelay(0);
    // The hourglass comes at once, whether or not the window follows: the
    // grid's rows are filled in while the work is busy.
    QList<bool> hourglassAtCategories;
    connect(grid(form)->model(), &QAbstractItemModel::modelReset, this,
        [&] { hourglassAtCategories << (QApplication::overrideCursor() != nullptr); });
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    // One opening shows the window twice, first for the titles and then for the rows of the
    // category. The caption is the list's name both times.
    const QStringList expected = atOnce
        ? QStringList { "TESTLIST.LST|" + loading, "TESTLIST.LST|Getting topics of current category..." }
        : QStringList {};
    QCOMPARE(watcher.shown, expected);
    verifyNotBusy(*s);
    // Tells the source of the topics: 2 can only come from the hand-made index, 5 only from a
    // scan.
    QCOMPARE(form.catalogue().topicCount(), currentIndex ? 2 : 5);
    QCOMPARE(watcher.painted, expected);
    // Makes sure that the model was reset at least once; with an empty list the next check would
    // pass without having seen anything.
    QVERIFY(!hourglassAtCategories.isEmpty());
    QVERIFY(!hourglassAtCategories.contains(false));
}

void OpenListTest::unreadableIndexStopsTheOpening()
{
    // A folder where the index should be, carrying the list's time, is no
    // index: the list is scanned, and the folder cannot be replaced; nor
    // can the index be kept in the cache folder.
    s->blockCacheFolder();
    QVERIFY(QDir().mkdir(indexPath));
    QVERIFY(setMtime(indexPath, kListTime));
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    QCOMPARE(s->dialogs.shown(), QStringList({ "Warning|Warning|Unable to create indexfile !" }));
    verifyNotBusy(*s);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    // The folder must still be there: the failed write may not remove or replace what stands at
    // the index's path.
    QVERIFY(QFileInfo(indexPath).isDir());
}

void OpenListTest::emptyIndexLeavesNoEarlierRecord()
{
    const QString empty = s->listPath("EMPTY.LST");
    writeFile(empty, QByteArray());
    QVERIFY(setMtime(empty, kListTime));
    // An empty index with the time of the empty list is current and simply has no records, so this
    // opening must end without a message.
    writeFile(s->listPath("EMPTY.tavov"), QByteArray());
    QVERIFY(setMtime(s->listPath("EMPTY.tavov"), kListTime));

    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    // Leaves rows, a chosen category and a shown topic behind from the first list, so that
    // anything surviving into the empty list shows up below.
    chooseCategory(form, "B BIOS");
    form.OpenList(empty);
    form.session().waitForIndexWrites();

    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.statusPanelText(0), QString("EMPTY.LST"));
    QCOMPARE(form.statusPanelText(1), QString("Topics: 0  (0 in current category)"));
    QCOMPARE(selectorEntries(form), QStringList({ QString(QChar(0x00B7)) + " No categories available" }));
    QCOMPARE(selector(form)->currentIndex(), 0);
    QCOMPARE(form.viewCount(), 0);
    // The view has no topics, yet the grid keeps one blank row. Code that goes by the grid's row
    // count would see a topic here; viewCount() is what says there is none.
    QCOMPARE(gridIdentifiers(form), QStringList({ "" }));
    QCOMPARE(grid(form)->model()->index(0, 1).data().toString(), QString());
    QCOMPARE(pane(form)->shownText(), QString());
    QVERIFY(!form.topicIsShown());
    // The navigation buttons are on because a list is open, even one without topics; the others
    // wait for a topic.
    QCOMPARE(buttonStates(form), expectedButtons(true, false));

    // Loading from an empty view changes nothing, not even the status text.
    const QString hint = form.statusPanelText(2);
    QCOMPARE(hint, "Loading " + empty + "...");
    clickRow(form, 0);
    QCOMPARE(form.statusPanelText(2), hint);
    QVERIFY(!form.topicIsShown());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

namespace {
// Looks for an exact match and stops at the first one. A blend of two colours, as on a smoothed
// edge, does not count.
bool hasPixel(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

void OpenListTest::selectorDrawsTheCategoryBox()
{
    const QColor teal(0, 128, 128);
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();

    // All categories: an empty teal box; a category: a white letter on black.
    QImage shown = selector(form)->grab().toImage();
    // The picture is taken of the closed selector, so it shows the box of the current entry and
    // not those in the drop-down.
    QVERIFY(hasPixel(shown, teal));
    chooseCategory(form, "B BIOS");
    shown = selector(form)->grab().toImage();
    QVERIFY(!hasPixel(shown, teal));
    QVERIFY(hasPixel(shown, Qt::black));
    QVERIFY(hasPixel(shown, Qt::white));
}

void OpenListTest::listInfoRowIsBold_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("boldIds");

    QTest::newRow("all categories") << sampleList() << kAll << QStringList { "[List Info]" };
    QTest::newRow("information") << sampleList() << "! Information" << QStringList { "[List Info]" };
    QTest::newRow("without the list info") << sampleList() << "B BIOS" << QStringList();
    // The header gives one topic called "[List Info]" and the separator a second one of the same
    // name in category B, so the name alone can't decide which row is bold.
    const QByteArray again = joinLines({ "Header", separator('B', "[List Info]"), "INT 10 - AGAIN" });
    // Two rows carry the name in this view but one bold entry is expected. In the next case the B
    // topic is the first row, and there it is bold.
    QTest::newRow("a later row of that name") << again << kAll << QStringList { "[List Info]" };
    QTest::newRow("a first row of that name") << again << "B BIOS" << QStringList { "[List Info]" };
}

void OpenListTest::listInfoRowIsBold()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, category);
    QFETCH(QStringList, boldIds);

    writeFile(listPath, list);
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    // An opening already leaves the selector on all categories, so that case needs no choice.
    if (category != kAll)
        chooseCategory(form, category);

    // The font of both cells of each row, "row:id" where bold.
    QAbstractItemModel* model = grid(form)->model();
    QStringList bold;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool id = model->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
        const bool title = model->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
        // Both cells of a row must agree, so a font applied to one column only fails at the row
        // concerned.
        QCOMPARE(title, id);
        if (id)
            bold << model->index(row, 0).data().toString();
    }
    QCOMPARE(bold, boldIds);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void OpenListTest::titleColumnTakesTheRest_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("headerSection"); // 0: left as designed

    QTest::newRow("designed size") << QSize(608, 408) << 0;
    QTest::newRow("wider") << QSize(900, 500) << 0;
    QTest::newRow("narrowest") << QSize(344, 300) << 0;
    QTest::newRow("identifier header widened") << QSize(700, 400) << 250;
    QTest::newRow("identifier header narrowed") << QSize(608, 408) << 60;
}

void OpenListTest::titleColumnTakesTheRest()
{
    QFETCH(QSize, size);
    QFETCH(int, headerSection);

    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites();
    form.resize(size);
    QTableView* view = grid(form);
    // The grid's identifier column carries the column line in one more
    // pixel, and its title column the pixel by which a title cell is widened.
    const auto identifierWidth = [view] { return view->columnWidth(0) - 1; };
    const auto titleWidth = [view] { return view->columnWidth(1) - 1; };
    if (headerSection > 0) {
        // Dragging the header is what moves the column: a section of 250 gives an identifier width
        // of 248, one of 60 gives 58.
        control<QHeaderView>(form, "TopicsHeader")->resizeSection(0, headerSection);
        // Each header section is two pixels wider than its column.
        QCOMPARE(identifierWidth(), headerSection - 2);
    } else {
        QCOMPARE(identifierWidth(), 130);
    }
    // The layout may follow the resize only once events are processed, so the width is polled
    // before the title column is measured.
    QTRY_COMPARE(view->width(), form.centralWidget()->width());
    // For a view 608 wide with the designed identifier width of 130, the title width is 608 - 130
    // - 6 = 472. For one 700 wide with the header at 250, it is 700 - 248 - 6 = 446.
    QCOMPARE(titleWidth(), view->width() - identifierWidth() - 6);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(OpenListTest)
#include "open_list_test.moc"
