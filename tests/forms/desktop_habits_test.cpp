// What a desktop user expects of the main window: a list named on the
// command line, File > "Open list...", the recent lists, a list dropped onto
// the window, a title that says what is shown, and saving where one saved last.

#include "support/main_window_fixture.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QWheelEvent>

#include "view/topic_pane.h"
#include "view/topics_grid.h"

using namespace forms;

// Starts a main form against a private Session, acts on it as a user would, and compares what the
// form, its recent menu, the scripted dialogs and the stored ini then show. init() makes the
// Session and cleanup() drops it, so tests share no state through it. Inside a test the order
// matters: lists are written first, then startWith() writes the ini and starts the form, which
// reads its settings from there. Dialog answers must be queued before the action that asks for
// them. Restart tests reset the session's windows and start again on the same files.
class DesktopHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listOnTheCommandLine_data();
    void listOnTheCommandLine();
    void missingListOnTheCommandLineIsReported();
    void title_data();
    void title();
    void titleSaysTheListOnce();
    void backAndForwardInAMenu();
    void zoomKeys_data();
    void zoomKeys();
    void openListAsksAsOtherDoes();
    void recentListsNewestFirst();
    void recentListsOutliveTheRun();
    void missingRecentListIsGreyed();
    void longRecentNameIsCutInTheMiddle();
    void vanishedRecentListKeepsTheCheckMark();
    void recentListsUnderNoRegistry();
    void clearRecentLists();
    void dropOpensTheList_data();
    void dropOpensTheList();
    void dropOfNothingOpenable();
    void savingStartsWhereOneSavedLast();
    void savingStartsInDocumentsWhenTheFolderWent();

private:
    TMainForm& startWith(const QStringList& arguments = {}, const QByteArray& ini = "");
    QString writeList(const QString& name);
    // Looks the menu up by object name at each call instead of keeping a pointer, so it still
    // finds the right menu after a test has reset the windows and started a second form.
    QMenu* recentMenu() { return control<QMenu>(s->form(), "FileRecentlists"); }
    QStringList recentCaptions();
    void showFirstTopic(TMainForm& form);

    // Exists from init() to cleanup(); the helpers above use it without a null check, so they may
    // be called from test functions but not from initTestCase().
    std::unique_ptr<Session> s;
};

void DesktopHabitsTest::initTestCase()
{
    // Set once, before the first session builds a form. The titles expected by title_data() end in
    // the same words.
    QApplication::setApplicationName("TAVO Viewer");
}

void DesktopHabitsTest::init()
{
    // Qt Test calls this before each data row too, so the rows of a data-driven test do not see
    // each other's lists or settings.
    s = std::make_unique<Session>();
}

void DesktopHabitsTest::cleanup()
{
    s.reset();
}

TMainForm& DesktopHabitsTest::startWith(const QStringList& arguments, const QByteArray& ini)
{
    // The extra text lands directly behind [Config]. Bare lines such as "topicfontsize=10\n"
    // therefore belong to that section, while a text that begins with "[Recent]" opens its own.
    // Settings for both sections must come in that order, and the last line should bring its
    // newline.
    s->writeIni("[Config]\naskexit=0\n" + ini);
    TMainForm& form = s->start(arguments);
    s->reactivate();
    return form;
}

QString DesktopHabitsTest::writeList(const QString& name)
{
    // The name may hold a subfolder, as in "sub/PORTS.LST". The content is the same for any name,
    // which is why kSampleIds fits whichever list a test opens; lists are told apart by file name
    // alone.
    const QString path = s->listPath(name);
    writeFile(path, sampleList());
    return path;
}

QStringList DesktopHabitsTest::recentCaptions()
{
    QStringList captions;
    // Separators become "-", so one comparison of string lists checks order, numbering and where
    // the separator stands. The ampersands stay in, both the mnemonic ones and the doubled ones.
    for (QAction* action : recentMenu()->actions())
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

void DesktopHabitsTest::showFirstTopic(TMainForm& form)
{
    // Row 2 is the topic for which the save dialog later offers 1000.txt; title_data() clicks row
    // 3 and gets 2100.
    clickRow(form, 2);
    // A failing QVERIFY returns from this helper, not from the calling test: the failure is
    // recorded, but the caller runs on.
    QVERIFY(form.topicIsShown());
}

void DesktopHabitsTest::listOnTheCommandLine_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute") << false;
    QTest::newRow("relative to the working folder") << true;
}

void DesktopHabitsTest::listOnTheCommandLine()
{
    QFETCH(bool, relative);
    // Two lists with the same topics are needed here: the start-up list really exists, so the
    // status panel can show which of the two was opened.
    const QString startup = writeList("INTERRUP.LST");
    const QString named = writeList("sub/PORTS.LST");
    // The working folder has to change before the start, because the relative name on the command
    // line is resolved against it.
    if (relative)
        QVERIFY(QDir::setCurrent(s->listDir()));
    // A switch stands before the file name to show that both are understood together and that the
    // switch is not taken for the list.
    TMainForm& form = startWith({ "-NOINDEX", relative ? QString("sub/PORTS.LST") : named },
        "defstartuplist=" + QFile::encodeName(startup) + "\n");
    QCOMPARE(s->dialogs.shown(), QStringList());
    // Opened instead of the start-up list.
    QCOMPARE(form.statusPanelText(0), QString("PORTS.LST"));
    // The catalogue holds the absolute path even when the command line gave "sub/PORTS.LST".
    QCOMPARE(QString::fromStdString(form.catalogue().listPath()), named);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    // Shows that -NOINDEX reached the settings although a list name followed it.
    QCOMPARE(form.settings().dontuseindexfile, true);
}

void DesktopHabitsTest::missingListOnTheCommandLineIsReported()
{
    // This list exists and is set as the start-up list, so the topic count of 0 below proves that
    // the form does not fall back to it when the named list is missing.
    const QString startup = writeList("INTERRUP.LST");
    TMainForm& form = startWith({ s->listPath("GONE.LST") }, "defstartuplist=" + QFile::encodeName(startup) + "\n");
    // Comparing the whole log also proves that there was one message and no more. It gives the
    // file name without its folder.
    QCOMPARE(s->dialogs.shown(), QStringList({ "Information|Information|Unable to find \"GONE.LST\" !" }));
    QCOMPARE(form.catalogue().topicCount(), 0);
}

void DesktopHabitsTest::title_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("open");
    // -1 stands for no click; title() clicks for values from 0 up.
    QTest::addColumn<int>("clickedRow");
    QTest::addColumn<QString>("title");

    // clang-format off
    QTest::newRow("no list") << QByteArray() << false << -1 << "TAVO Viewer";
    // With autofirsttopicload=0 the list opens without a topic, so the title has two parts instead
    // of three.
    QTest::newRow("list, no topic yet") << QByteArray("autofirsttopicload=0\n") << true << -1 << "TITLES.LST - TAVO Viewer";
    // Here the setting is left out, and opening the list alone already puts a topic into the
    // title.
    QTest::newRow("first topic loaded with the list") << QByteArray() << true << -1
                                                      << "TITLES.LST - [List Info] - TAVO Viewer";
    // Automatic loading is off, so the topic in the title can only come from the click.
    QTest::newRow("topic clicked") << QByteArray("autofirsttopicload=0\n") << true << 3
                                   << "TITLES.LST - 2100 - TAVO Viewer";
    // clang-format on
}

void DesktopHabitsTest::title()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, open);
    QFETCH(int, clickedRow);
    QFETCH(QString, title);

    const QString list = writeList("TITLES.LST");
    TMainForm& form = startWith({}, ini);
    // For the "no list" row the file is written but not opened, which leaves the bare program name
    // as the title.
    if (open)
        form.OpenList(list);
    if (clickedRow >= 0)
        clickRow(form, clickedRow);
    QCOMPARE(form.windowTitle(), title);
}

void DesktopHabitsTest::titleSaysTheListOnce()
{
    // A list without separator lines is one topic named after the file.
    const QString list = s->listPath("86BUGS.LST");
    // The topic would bear the same name as the list, so a title built from both parts would read
    // "86BUGS.LST - 86BUGS.LST - TAVO Viewer". The test expects the name once.
    writeFile(list, "Processor errata\r\nwritten for this test\r\n");
    TMainForm& form = startWith({}, QByteArray());
    form.OpenList(list);
    // QTRY_COMPARE keeps the event loop running and tries again until the panel matches or the
    // time is up, so the title is read after the list has arrived.
    QTRY_COMPARE(form.statusPanelText(0), QString("86BUGS.LST"));
    QCOMPARE(form.windowTitle(), QString("86BUGS.LST - TAVO Viewer"));
}

void DesktopHabitsTest::backAndForwardInAMenu()
{
    TMainForm& form = startWith({}, QByteArray());
    auto* menu = control<QMenu>(form, "SearchMenu");
    QVERIFY(menu);
    QStringList items;
    // Object name and shortcut are joined into one string, so a pair is matched as a whole. Other
    // items and their order do not matter, and a failure prints all that was found.
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            items << item->objectName() + " " + item->shortcut().toString();
    QVERIFY2(items.contains("HistoryBack Alt+Left"), qPrintable(items.join(", ")));
    QVERIFY2(items.contains("HistoryForward Alt+Right"), qPrintable(items.join(", ")));
}

void DesktopHabitsTest::zoomKeys_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("keys"); // a key after Ctrl, or a wheel's notch
    QTest::addColumn<int>("size");
    QTest::newRow("Ctrl++") << 8 << "Ctrl++" << 9;
    // The same step as Ctrl++, for keyboards where the plus sign needs Shift and the key alone
    // gives "=".
    QTest::newRow("Ctrl+=") << 10 << "Ctrl+=" << 11;
    QTest::newRow("Ctrl+-") << 12 << "Ctrl+-" << 11;
    // From 12 straight to 8, not one step down to 11.
    QTest::newRow("Ctrl+0: the normal size") << 12 << "Ctrl+0" << 8;
    // 14 is the upper end and 8, in the next row, the lower one; a step beyond either leaves the
    // size as it is. The normal size is thus also the smallest.
    QTest::newRow("not past the largest") << 14 << "Ctrl++" << 14;
    QTest::newRow("not below the smallest") << 8 << "Ctrl+-" << 8;
    QTest::newRow("Ctrl+wheel up over the text") << 10 << "wheel+" << 11;
    QTest::newRow("Ctrl+wheel down over the grid") << 10 << "gridwheel-" << 9;
}

void DesktopHabitsTest::zoomKeys()
{
    QFETCH(int, stored);
    QFETCH(QString, keys);
    QFETCH(int, size);
    TMainForm& form = startWith({}, "topicfontsize=" + QByteArray::number(stored) + "\n");
    // The keys go to the grid, which shows that zooming works without the focus being in the topic
    // text.
    form.TopicsStringGrid->setFocus();
    if (keys.contains("wheel")) {
        // Scroll areas receive wheel events on their viewport, so that is the target for both the
        // grid and the pane. "gridwheel-" picks the grid by its beginning and the direction by its
        // end.
        QWidget* over = keys.startsWith("grid") ? form.TopicsStringGrid->viewport() : form.CurrentTopic->viewport();
        const QPoint at = over->rect().center();
        // An angle delta of 120 is one notch of a usual wheel, and its sign gives the direction.
        // The pixel delta stays empty, as with a plain mouse.
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, keys.endsWith('+') ? 120 : -120), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    } else {
        const QKeySequence sequence(keys);
        // QKeySequence is used to turn a text such as "Ctrl++" into a key code; the Ctrl modifier
        // is passed separately, because key() leaves it out.
        QTest::keyClick(form.TopicsStringGrid, Qt::Key(sequence[0].key()), Qt::ControlModifier);
    }
    // The setting and the font are checked separately: one is what gets stored, the other what the
    // user sees.
    QCOMPARE(form.settings().topicfontsize, size);
    QCOMPARE(form.CurrentTopic->font().pointSize(), size);
}

void DesktopHabitsTest::openListAsksAsOtherDoes()
{
    const QString list = writeList("ELSEWHERE.LST");
    TMainForm& form = startWith();
    // One answer is queued, and it must be there before the trigger, since the scripted dialog
    // replies at once. The second trigger below finds none, which counts as Cancel.
    s->dialogs.openFileAnswers = { list };
    control<QAction>(form, "FileOpenlist")->trigger();
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip" }));
    QCOMPARE(form.statusPanelText(0), QString("ELSEWHERE.LST"));
    QCOMPARE(control<QAction>(form, "FileOpenlist")->shortcut(), QKeySequence(QKeySequence::Open));

    // Cancelled, it changes nothing.
    s->dialogs.clear();
    control<QAction>(form, "FileOpenlist")->trigger();
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip" }));
    QCOMPARE(form.statusPanelText(0), QString("ELSEWHERE.LST"));
}

void DesktopHabitsTest::recentListsNewestFirst()
{
    const QString a = writeList("A.LST"), b = writeList("B&C.LST");
    TMainForm& form = startWith();
    // With no list opened yet there is nothing to offer, so the entry for the whole submenu is
    // disabled.
    QVERIFY(!recentMenu()->menuAction()->isEnabled());
    // Opening A, B and A again gives A, B: a list opened once more moves to the top instead of
    // appearing twice.
    form.OpenList(a);
    form.OpenList(b);
    form.OpenList(a);
    // The ampersand of a name is shown, not taken as a mnemonic.
    QCOMPARE(recentCaptions(), QStringList({ "&1 A.LST", "&2 B&&C.LST", "-", "&Clear list" }));
    QVERIFY(recentMenu()->menuAction()->isEnabled());
    // The caption has the file name only, so the tip is where the full path can be read.
    QCOMPARE(recentMenu()->actions().at(1)->toolTip(), b);

    // Choosing a recent list opens it like any other way of opening does, and so moves it to slot
    // 1; A.LST goes down to slot 2.
    recentMenu()->actions().at(1)->trigger();
    QCOMPARE(form.statusPanelText(0), QString("B&C.LST"));
    QCOMPARE(recentCaptions().mid(0, 2), QStringList({ "&1 B&&C.LST", "&2 A.LST" }));
}

void DesktopHabitsTest::recentListsOutliveTheRun()
{
    QStringList lists;
    // Ten lists, L0.LST to L9.LST, are two more than the menu keeps.
    for (int i = 0; i < 10; ++i)
        lists << writeList(QStringLiteral("L%1.LST").arg(i));
    TMainForm& form = startWith();
    for (const QString& list : lists)
        form.OpenList(list);
    // The stored list is read after closing the form, so all ten openings are in it.
    form.close();
    // The newest eight, newest first.
    for (int slot = 0; slot < 8; ++slot)
        QCOMPARE(s->iniValue(QStringLiteral("Recent/list%1").arg(slot + 1)).toString(), lists.at(9 - slot));
    QVERIFY(!s->iniContains("Recent/list9"));

    s->windows.reset();
    // Session::start() is called directly, since startWith() would write the ini anew and so lose
    // the [Recent] section under test.
    s->start();
    // Eight lists, the separator and "Clear list".
    QCOMPARE(recentCaptions().size(), 8 + 2);
    QCOMPARE(recentMenu()->actions().first()->toolTip(), lists.at(9));
}

void DesktopHabitsTest::missingRecentListIsGreyed()
{
    const QString kept = writeList("KEPT.LST");
    // The path is named in the ini, but no file is written for it.
    const QString gone = s->listPath("GONE.LST");
    TMainForm& form = startWith({}, "[Recent]\nlist1=" + QFile::encodeName(gone) + "\nlist2=" + QFile::encodeName(kept) + "\n");
    (void)form;
    // A missing list keeps its place and its number; it is greyed, not removed.
    QCOMPARE(recentCaptions(), QStringList({ "&1 GONE.LST", "&2 KEPT.LST", "-", "&Clear list" }));
    QAction* missing = recentMenu()->actions().at(0);
    QVERIFY(!missing->isEnabled());
    QCOMPARE(missing->toolTip(), gone);
    QVERIFY(recentMenu()->actions().at(1)->isEnabled());

    // A list that goes while the program runs is greyed when the menu opens.
    QVERIFY(QFile::remove(kept));
    // Emitting the signal by hand runs what happens on opening, without a popup that would wait
    // for the user. The action is fetched afresh afterwards, so the check holds even if the menu
    // rebuilds its items.
    emit recentMenu()->aboutToShow();
    QVERIFY(!recentMenu()->actions().at(1)->isEnabled());
}

// A name of 100,000 characters in [Recent] would make the menu as wide as
// the screen: the middle goes, the tip keeps the whole path.
void DesktopHabitsTest::longRecentNameIsCutInTheMiddle()
{
    const QString name = "START" + QString(100000, 'n') + "END.LST";
    const QString path = s->listPath(name);
    // No such file is created, so the caption must be cut for a list that is missing as well.
    startWith({}, "[Recent]\nlist1=" + QFile::encodeName(path) + "\n");
    QAction* item = recentMenu()->actions().at(0);
    const QString caption = item->text();
    // U+2026 is the ellipsis that stands for the cut middle. Both ends must survive it, so the
    // start of the name and its extension stay readable. The failure message is itself limited to
    // 200 characters.
    QVERIFY2(caption.startsWith("&1 START") && caption.endsWith("END.LST") && caption.contains(QChar(0x2026)),
        qPrintable(caption.left(200)));
    QVERIFY2(caption.size() < 80, qPrintable(QString::number(caption.size())));
    QCOMPARE(item->toolTip(), path);
    QVERIFY(recentMenu()->sizeHint().width() < 1000);
}

// The List menu's check mark is set before a list is opened and stays on a
// list that turned out to be gone, as it does for a click on its item.
void DesktopHabitsTest::vanishedRecentListKeepsTheCheckMark()
{
    const QString a = writeList("A.LST"), b = writeList("B.LST");
    // The start-up folder holds both lists and A is the start-up list, so A carries the check mark
    // at first. In [Recent] B is second and is reached at index 1 below.
    TMainForm& form = startWith({},
        "defstartupdir=" + QFile::encodeName(s->listDir()) + "\ndefstartuplist=" + QFile::encodeName(a)
            + "\n[Recent]\nlist1=" + QFile::encodeName(a) + "\nlist2=" + QFile::encodeName(b) + "\n");
    // The List menu's items carry their list's path.
    auto itemFor = [&](const QString& path) -> QAction* {
        for (QAction* action : form.findChildren<QAction*>())
            if (action->isCheckable() && action->data().toByteArray() == QFile::encodeName(path))
                return action;
        return nullptr;
    };
    QAction* itemA = itemFor(a);
    QAction* itemB = itemFor(b);
    // Stops the test here if either item was not found, before the pointers are used.
    QVERIFY(itemA && itemB);
    QVERIFY(itemA->isChecked());
    QVERIFY(QFile::remove(b));
    // No aboutToShow comes between the removal and this trigger, as when the file goes while the
    // menu is already open. The item is therefore chosen although its list is gone.
    recentMenu()->actions().at(1)->trigger();
    QCOMPARE(form.statusPanelText(0), QString("A.LST"));
    QVERIFY(itemB->isChecked());
    QVERIFY(!itemA->isChecked());
}

void DesktopHabitsTest::recentListsUnderNoRegistry()
{
    const QString list = writeList("A.LST");
    TMainForm& form = startWith({ "-NOREGISTRY" });
    // Taken after the start, so the comparison covers just the opening of a list and the closing
    // of the form. It covers the whole ini, not only [Recent].
    const QByteArray before = s->iniBytes();
    form.OpenList(list);
    form.close();
    QCOMPARE(s->iniBytes(), before);
}

void DesktopHabitsTest::clearRecentLists()
{
    const QString list = writeList("A.LST");
    // The two stored lists need not exist. Opening A.LST makes three entries, so clearing has to
    // remove both stored ones and one from this run.
    TMainForm& form = startWith({}, "[Recent]\nlist1=/x/OLD.LST\nlist2=/x/OLDER.LST\n");
    form.OpenList(list);
    control<QAction>(form, "FileRecentlistsClear")->trigger();
    // The separator and the command remain, but the submenu as a whole is disabled again, as
    // before the first list.
    QCOMPARE(recentCaptions(), QStringList({ "-", "&Clear list" }));
    QVERIFY(!recentMenu()->menuAction()->isEnabled());
    form.close();
    // What was stored is gone too.
    QCOMPARE(s->iniValue("Recent/list1").toString(), QString());
    QCOMPARE(s->iniValue("Recent/list2").toString(), QString());
}

void DesktopHabitsTest::dropOpensTheList_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("onto the window") << "MainForm";
    QTest::newRow("onto the topics grid") << "TopicsStringGrid";
    QTest::newRow("onto the topic pane") << "CurrentTopic";
}

void DesktopHabitsTest::dropOpensTheList()
{
    QFETCH(QString, target);
    const QString list = writeList("DROPPED.LST");
    TMainForm& form = startWith();
    // The form is not among its own children, so it is picked by comparing the name instead of
    // being looked up.
    QWidget* onto = target == "MainForm" ? static_cast<QWidget*>(&form) : control<QWidget>(form, qPrintable(target));
    // In a scroll area the viewport lies under the mouse and gets the drag events, so the events
    // must be sent there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(onto))
        onto = area->viewport();

    QMimeData data;
    // The web address comes first on purpose: it has to be passed over and the local file behind
    // it found.
    data.setUrls({ QUrl("https://example.org/x.lst"), QUrl::fromLocalFile(list) });
    // Where a control does not take the drop, the event goes up to the window.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Starting from an ignored event means that isAccepted() below can be true only if a handler
    // took it.
    enter.ignore();
    QApplication::sendEvent(onto, &enter);
    QVERIFY(enter.isAccepted());
    // The enter event has to come first, because Qt hands a drop to the widget that accepted the
    // enter.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    drop.ignore();
    QApplication::sendEvent(onto, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(form.statusPanelText(0), QString("DROPPED.LST"));
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(recentCaptions().first(), QString("&1 DROPPED.LST"));
}

void DesktopHabitsTest::dropOfNothingOpenable()
{
    TMainForm& form = startWith();
    QMimeData data;
    // A web address, a folder and a plain text that merely looks like a list name: none is a local
    // list file, so the drag is refused on entering, without a message.
    data.setUrls({ QUrl("https://example.org/x.lst"), QUrl::fromLocalFile(s->listDir()) });
    data.setText("INTERRUP.LST");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    enter.ignore();
    QApplication::sendEvent(&form, &enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.catalogue().topicCount(), 0);
}

void DesktopHabitsTest::savingStartsWhereOneSavedLast()
{
    const QString list = writeList("SAVE.LST");
    const QString folder = s->listPath("saved");
    QVERIFY(QDir().mkpath(folder));
    TMainForm& form = startWith();
    form.OpenList(list);
    showFirstTopic(form);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expected folder is worked out on the machine that runs the test: the documents folder if
    // it exists, otherwise the home folder.
    const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    s->dialogs.saveFileAnswers = { folder + "/one.txt" };
    control<QToolButton>(form, "SaveSpeedButton")->click();
    QCOMPARE(s->dialogs.offeredFolders, QStringList({ first }));
    QVERIFY(QFileInfo::exists(folder + "/one.txt"));

    // With no answer queued the dialog is cancelled, yet it still logs the folder and file name it
    // was offered. That is enough to see where saving would start.
    s->dialogs.saveFileAnswers = {};
    // The button saved the first time and the menu item asks now, so both must share the
    // remembered folder.
    control<QAction>(form, "Savetopic")->trigger();
    QCOMPARE(s->dialogs.offeredFolders.last(), folder);
    QCOMPARE(s->dialogs.offeredFileNames.last(), QString("1000.txt"));
    form.close();
    QCOMPARE(s->iniValue("Config/lastsavedir").toString(), folder);

    // The next run starts there too.
    s->windows.reset();
    // Emptied so that the comparison at the end sees the second run's request alone.
    s->dialogs.offeredFolders.clear();
    // startWith() writes a new ini, so the value that the first run stored, as just checked, is
    // handed over again here.
    TMainForm& again = startWith({}, "lastsavedir=" + QFile::encodeName(folder) + "\n");
    again.OpenList(list);
    showFirstTopic(again);
    control<QToolButton>(again, "SaveSpeedButton")->click();
    QCOMPARE(s->dialogs.offeredFolders, QStringList({ folder }));
}

void DesktopHabitsTest::savingStartsInDocumentsWhenTheFolderWent()
{
    const QString list = writeList("SAVE.LST");
    // The remembered folder is never created, so the form has to fall back to the documents folder
    // or the home folder.
    TMainForm& form = startWith({}, "lastsavedir=" + QFile::encodeName(s->listPath("gone")) + "\n");
    form.OpenList(list);
    showFirstTopic(form);
    control<QToolButton>(form, "SaveSpeedButton")->click();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(s->dialogs.offeredFolders, QStringList({ QFileInfo(documents).isDir() ? documents : QDir::homePath() }));
    // Cancelled: the remembered folder stays as it was.
    form.close();
    // The fallback is for offering only; since nothing was saved, it must not replace the stored
    // folder.
    QCOMPARE(s->iniValue("Config/lastsavedir").toString(), s->listPath("gone"));
}

QTEST_MAIN(DesktopHabitsTest)
#include "desktop_habits_test.moc"
