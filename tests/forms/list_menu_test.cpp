// The List menu of the real main window: its items for a folder of lists,
// the check mark, and opening through an item, a shortcut or "Other...".

#include "support/main_window_fixture.h"

#include <QMenu>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace forms;

namespace {

// The visible entries from the top, "-" for a separator.
QStringList visibleEntries(TMainForm& form)
{
    QStringList entries;
    // Hidden actions stay in the menu's action list, so they have to be skipped here to get what
    // the user sees.
    for (QAction* action : listMenu(form)->actions())
        if (action->isVisible())
            entries << (action->isSeparator() ? QString("-") : action->text());
    return entries;
}

// Compares the whole caption, hidden actions included, and returns the first match. Items with
// equal captions can't be told apart this way; laterMatchTakesTheCheck() uses object names
// instead. A caption that isn't there gives a warning and null.
QAction* entry(TMainForm& form, const QString& caption)
{
    for (QAction* action : listMenu(form)->actions())
        if (action->text() == caption)
            return action;
    qWarning("no List menu entry %s", qPrintable(caption));
    return nullptr;
}

QStringList numberedLists(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("L%1.LST").arg(i, 2, 10, QChar('0'));
    return names;
}

} // namespace

// Qt Test runs each test once per row of its _data function, with init() and cleanup() around
// every row. A test therefore starts with a new Session, puts files in its list folder, starts the
// window and only then looks at the menu.
class ListMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuOfAFolder_data();
    void menuOfAFolder();
    void checkMarkOfTheStartupList_data();
    void checkMarkOfTheStartupList();
    void clickingAnItemOpensIt_data();
    void clickingAnItemOpensIt();
    void shortcuts();
    void shortcutWhereverTheFocusIs_data();
    void shortcutWhereverTheFocusIs();
    void openItemNeverShowsACheck();
    void other_data();
    void other();
    void openWithoutItems();
    void itemOfADeletedFile();
    void highlightedItemHintInStatusBar();
    void folderReachedThroughALink();
    void laterMatchTakesTheCheck_data();
    void laterMatchTakesTheCheck();
    void onlyFilesAreOffered();
    void otherSaysWhatIsNoList_data();
    void otherSaysWhatIsNoList();
    void nameThatIsNotUtf8();

private:
    // The list folder holds `names` (each a small list), and is the list directory.
    TMainForm& start(const QStringList& names, const QString& startupList = {});

    // Lives for one test row: made in init(), dropped in cleanup(). The forms that the tests use
    // are obtained through it.
    std::unique_ptr<Session> s;
};

void ListMenuTest::initTestCase()
{
    // The application name is state of the whole process, so it is set once, before the first
    // Session is made.
    QApplication::setApplicationName("TAVO Viewer");
}

void ListMenuTest::init()
{
    s = std::make_unique<Session>();
    // Gives every test a valid list outside the list folder itself, for which the menu has no
    // item. The folder "other" does not end in .LST, so it adds nothing to the menu.
    writeFile(s->listPath("other/OUT.LST"), sampleList());
}

void ListMenuTest::cleanup()
{
    // Without this, the assignment in init() would build the next Session while the old one was
    // still alive.
    s.reset();
}

TMainForm& ListMenuTest::start(const QStringList& names, const QString& startupList)
{
    // A trailing slash asks for a folder: "SUB.LST/" makes a directory with a list's name,
    // "PORTS.LST" a file holding the sample list.
    for (const QString& name : names) {
        if (name.endsWith('/'))
            QDir().mkpath(s->listPath(name));
        else
            writeFile(s->listPath(name), sampleList());
    }
    // The settings have to be on the disk before the window starts, since they name the folder and
    // the list it starts with. Paths go in as file name bytes. Without a start-up list the key is
    // still written, with an empty value.
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir())
        + "\ndefstartuplist=" + QFile::encodeName(startupList) + "\n");
    return s->start();
}

void ListMenuTest::menuOfAFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("entries");
    // One shortcut per visible entry, separators left out, so a row with a separator has one fewer
    // here than in "entries": the known lists have 8 entries and 7 shortcuts. An empty string
    // means no shortcut.
    QTest::addColumn<QStringList>("shortcuts");
    // Caption of the single bold entry; empty when none is bold.
    QTest::addColumn<QString>("bold");

    // clang-format off
    QTest::newRow("known lists")
        << QStringList { "INTERRUP.LST", "PORTS.LST", "MEMORY.LST", "CMOS.LST", "86BUGS.LST", "GLOSSARY.LST" }
        << QStringList { "86bugs.lst", "Cmos.lst", "Glossary.lst", "Interrup.lst", "Memory.lst", "Ports.lst", "-",
                                        // clang-format on
                                        "&Other..." }
                                 << QStringList { "", "Shift+C", "", "Shift+I", "Shift+M", "Shift+P", "" } << "Interrup.lst";
    // clang-format off
    QTest::newRow("names in any case")
        << QStringList { "interrup.lst", "9Lives.LST", "zed.Lst", "Abc.lSt" }
        << QStringList { "9lives.lst", "Abc.lst", "Interrup.lst", "Zed.lst", "-", "&Other..." }
        << QStringList { "", "", "Shift+I", "", "" } << "Interrup.lst";
    // clang-format on
    // Hidden files that match count too; a folder cannot be a list.
    // clang-format off
    QTest::newRow("hidden file and folder") << QStringList { ".HIDDEN.LST", "PORTS.LST", "SUB.LST/" }
                                            << QStringList { ".hidden.lst", "Ports.lst", "-", "&Other..." }
                                            << QStringList { "", "Shift+P", "" } << QString();
    // Without list items the separator goes as well, and the remaining entry reads "&Open..."
    // instead of "&Other...". It is still the action named ListOther.
    QTest::newRow("empty folder") << QStringList() << QStringList { "&Open..." } << QStringList { "" }
                                  << QString();
    // The glossary and the errata list get items but no shortcuts. README.TXT and LIST.LS don't
    // end in .LST and get no item.
    QTest::newRow("the glossary, the errata list and other files")
        << QStringList { "86bugs.lst", "GLOSSARY.LST", "README.TXT", "LIST.LS" }
        << QStringList { "86bugs.lst", "Glossary.lst", "-", "&Other..." } << QStringList { "", "", "" } << QString();
    // clang-format on
    QStringList first20;
    // Builds the captions expected for the files: the first character stays and the rest becomes
    // lower case, so L01.LST turns into L01.lst.
    for (const QString& name : numberedLists(20))
        first20 << name.left(1) + name.mid(1).toLower();
    // The menu stops at 20 items, so L21 to L25 are reachable only through "Other...". That makes
    // 22 entries with the separator, and 21 shortcuts, all empty.
    QTest::newRow("25 lists") << numberedLists(25) << first20 + QStringList { "-", "&Other..." }
                              << QStringList(20, QString()) + QStringList { "" } << QString();
}

void ListMenuTest::menuOfAFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, shortcuts);
    QFETCH(QString, bold);

    TMainForm& form = start(files);
    QCOMPARE(visibleEntries(form), entries);

    QStringList shortcutsShown, boldShown, names, hints;
    // Counts list items only. It must not advance for separators or "Other...", because the object
    // names are numbered without gaps from 0.
    int item = 0;
    for (QAction* action : listMenu(form)->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        // An action without a shortcut yields an empty string here, which is what the rows hold
        // for it.
        shortcutsShown << action->shortcut().toString();
        if (action->font().bold())
            boldShown << action->text();
        // "Other..." has a name and a hint of its own, checked after the loop.
        if (action->objectName() == "ListOther")
            continue;
        // Ties the object name to the place in the menu: among the known lists Interrup.lst is
        // fourth, so it is ListListFile3 with the hint "Open Interrup.lst".
        QCOMPARE(action->objectName(), QStringLiteral("ListListFile%1").arg(item++));
        QCOMPARE(action->statusTip(), "Open " + action->text());
    }
    QCOMPARE(shortcutsShown, shortcuts);
    QCOMPARE(boldShown, bold.isEmpty() ? QStringList() : QStringList { bold });
    QCOMPARE(control<QAction>(form, "ListOther")->statusTip(), QString("Open a listfile"));
    // Ctrl+O is File > "Open list...", which does what "Other..." does.
    QCOMPARE(control<QAction>(form, "FileOpenlist")->shortcut(), QKeySequence("Ctrl+O"));
    // A start without a start-up list must neither ask nor report anything.
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void ListMenuTest::checkMarkOfTheStartupList_data()
{
    QTest::addColumn<QString>("startupList");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("a list with an item") << "MEMORY.LST" << QStringList { "Memory.lst" };
    QTest::newRow("the errata list") << "86BUGS.LST" << QStringList { "86bugs.lst" };
    // The list opens but has no item, so the mark falls to "Other...".
    QTest::newRow("a list of another folder") << "other/OUT.LST" << QStringList { "&Other..." };
    // Nothing gets opened, so not even "Other..." is marked, and no message is expected either.
    QTest::newRow("a missing list") << "GONE.LST" << QStringList();
    QTest::newRow("no start-up list") << "" << QStringList();
}

void ListMenuTest::checkMarkOfTheStartupList()
{
    QFETCH(QString, startupList);
    QFETCH(QStringList, checked);

    const QString path = startupList.isEmpty() ? QString() : s->listPath(startupList);
    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST", "MEMORY.LST", "86BUGS.LST" }, path);
    QCOMPARE(checkedEntries(form), checked);
    // Also false for the empty path, so the rows for a missing list and for no list both expect an
    // empty first panel.
    const bool opened = QFileInfo::exists(path);
    QCOMPARE(form.statusPanelText(0), opened ? QFileInfo(path).fileName() : QString());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void ListMenuTest::clickingAnItemOpensIt_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");

    // clang-format off
    QTest::newRow("upper-case name") << "Ports.lst" << "PORTS.LST";
    // clang-format on
    // The item opens the name found on the disk, not its caption.
    // clang-format off
    QTest::newRow("lower-case name") << "Interrup.lst" << "interrup.lst";
    // clang-format on
}

void ListMenuTest::clickingAnItemOpensIt()
{
    QFETCH(QString, caption);
    QFETCH(QString, file);

    // Starts with a third list, so that the mark has to leave Memory.lst for the clicked item in
    // both rows.
    TMainForm& form = start({ "interrup.lst", "PORTS.LST", "MEMORY.LST" }, s->listPath("MEMORY.LST"));
    QCOMPARE(checkedEntries(form), QStringList({ "Memory.lst" }));

    entry(form, caption)->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(checkedEntries(form), QStringList({ caption }));
    QCOMPARE(form.statusPanelText(0), file);
    QCOMPARE(form.catalogue().listPath(), s->listPath(file).toStdString());
    // All files hold the same sample list, so the grid shows only that a list was loaded; the
    // panel and the path above show which one.
    QCOMPARE(gridIdentifiers(form), kSampleIds);
}

void ListMenuTest::shortcuts()
{
    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST" });
    // A key click needs a widget to go to. When nothing has the focus, the form itself takes it.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &form;

    QTest::keyClick(focus, Qt::Key_P, Qt::ShiftModifier);
    QCOMPARE(form.statusPanelText(0), QString("PORTS.LST"));
    QCOMPARE(checkedEntries(form), QStringList({ "Ports.lst" }));

    // Between two key presses the window system hands the activation back.
    QCoreApplication::processEvents();
    // Looked up again, because opening the list and handling the events may have moved the focus.
    focus = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    // The recorder joins the kind of dialog, its title and its filters with "|". No answer was
    // prepared, so the list and its mark are expected to stay.
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip" }));
    QCOMPARE(checkedEntries(form), QStringList({ "Ports.lst" }));
}

void ListMenuTest::shortcutWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");

    QTest::newRow("topics grid") << "TopicsStringGrid";
    QTest::newRow("topic pane") << "CurrentTopic";
    QTest::newRow("category selector") << "CategoryComboBox";
}

void ListMenuTest::shortcutWhereverTheFocusIs()
{
    QFETCH(QString, focus);

    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST" }, s->listPath("INTERRUP.LST"));
    QWidget* target = form.findChild<QWidget*>(focus);
    // A disabled widget can't take the focus, so the wait below would only run into its timeout.
    QVERIFY(target && target->isEnabled());
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());

    // Shift+P is also a plain capital P, which the focused widget could take as typing. The menu
    // shortcut has to win.
    QTest::keyClick(target, Qt::Key_P, Qt::ShiftModifier);
    QCOMPARE(form.statusPanelText(0), QString("PORTS.LST"));
    QCOMPARE(checkedEntries(form), QStringList({ "Ports.lst" }));
}

void ListMenuTest::openItemNeverShowsACheck()
{
    // The start-up list lies outside the empty list folder.
    TMainForm& form = start({}, s->listPath("other/OUT.LST"));
    QCOMPARE(form.statusPanelText(0), QString("OUT.LST"));
    QMenu* menu = listMenu(form);
    // Popping the menu up runs whatever is tied to its showing, so entries and mark are read as
    // the user would see them. popup() returns at once, unlike exec(), which would block the test.
    menu->popup(form.mapToGlobal(QPoint(10, 10)));
    QCOMPARE(visibleEntries(form), QStringList({ "&Open..." }));
    QCOMPARE(checkedEntries(form), QStringList());
    menu->hide();
}

void ListMenuTest::other_data()
{
    // File name the dialog returns, relative to the list folder; empty stands for a cancelled
    // dialog.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("opened");

    QTest::newRow("cancelled") << "" << QStringList { "Interrup.lst" } << "INTERRUP.LST";
    QTest::newRow("a list with an item") << "PORTS.LST" << QStringList { "Ports.lst" } << "PORTS.LST";
    QTest::newRow("the errata list") << "86BUGS.LST" << QStringList { "86bugs.lst" } << "86BUGS.LST";
    QTest::newRow("a list of another folder") << "other/OUT.LST" << QStringList { "&Other..." } << "OUT.LST";
    // Paths are compared as text: another spelling of the folder is no match.
    // clang-format off
    QTest::newRow("the folder spelled otherwise") << "other/../PORTS.LST" << QStringList { "&Other..." }
                                                  << "PORTS.LST";
    // clang-format on
}

void ListMenuTest::other()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, checked);
    QFETCH(QString, opened);

    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST", "86BUGS.LST" }, s->listPath("INTERRUP.LST"));
    QCOMPARE(checkedEntries(form), QStringList({ "Interrup.lst" }));

    // Must be set before the trigger, which runs the whole opening, dialog included, before it
    // returns.
    s->dialogs.openFileAnswers = { answer.isEmpty() ? QString() : s->listPath(answer) };
    control<QAction>(form, "ListOther")->trigger();
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip" }));
    QCOMPARE(checkedEntries(form), checked);
    QCOMPARE(form.statusPanelText(0), opened);
    // The path is kept as the dialog gave it: "other/../PORTS.LST" is not shortened, which is why
    // that row marks "Other..." although PORTS.LST has an item.
    if (!answer.isEmpty())
        QCOMPARE(form.catalogue().listPath(), s->listPath(answer).toStdString());
}

void ListMenuTest::openWithoutItems()
{
    TMainForm& form = start({});
    QCOMPARE(visibleEntries(form), QStringList({ "&Open..." }));

    s->dialogs.openFileAnswers = { s->listPath("other/OUT.LST") };
    // The action keeps its object name when its caption is "&Open...". After opening OUT.LST it
    // stays unmarked, whereas "Other..." is marked for the same list when there are items.
    control<QAction>(form, "ListOther")->trigger();
    QCOMPARE(form.statusPanelText(0), QString("OUT.LST"));
    listMenu(form)->popup(form.mapToGlobal(QPoint(10, 10)));
    listMenu(form)->hide();
    QCOMPARE(checkedEntries(form), QStringList());
}

void ListMenuTest::itemOfADeletedFile()
{
    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST" }, s->listPath("INTERRUP.LST"));
    // Deleted only after the start, so the menu still has the item made for it.
    QVERIFY(QFile::remove(s->listPath("PORTS.LST")));

    entry(form, "Ports.lst")->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Information|Information|Unable to find \"PORTS.LST\" !" }));
    // The mark goes to the clicked item although nothing was opened; the panel and the grid still
    // show the earlier list.
    QCOMPARE(checkedEntries(form), QStringList({ "Ports.lst" }));
    QCOMPARE(form.statusPanelText(0), QString("INTERRUP.LST"));
    QCOMPARE(gridIdentifiers(form), kSampleIds);
}

void ListMenuTest::highlightedItemHintInStatusBar()
{
    TMainForm& form = start({ "INTERRUP.LST", "PORTS.LST" });
    QMenu* menu = listMenu(form);
    menu->popup(form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    menu->setActiveAction(entry(form, "Ports.lst"));
    // Highlighting alone shows the action's status tip in the third panel; nothing is triggered.
    QCOMPARE(form.statusPanelText(2), QString("Open Ports.lst"));
    menu->setActiveAction(control<QAction>(form, "ListOther"));
    QCOMPARE(form.statusPanelText(2), QString("Open a listfile"));
    menu->hide();
}

void ListMenuTest::folderReachedThroughALink()
{
    // The user names the folder by a link; the menu works with that name.
    writeFile(s->listPath("real/INTERRUP.LST"), sampleList());
    writeFile(s->listPath("real/PORTS.LST"), sampleList());
    const QString link = s->listPath("link");
    QVERIFY(QFile::link(s->listPath("real"), link));
    // Written by hand because start() would name the list folder itself, not the link.
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(link)
        + "\ndefstartuplist=" + QFile::encodeName(link + "/INTERRUP.LST") + "\n");
    TMainForm& form = s->start();

    QCOMPARE(form.statusPanelText(0), QString("INTERRUP.LST"));
    QCOMPARE(checkedEntries(form), QStringList({ "Interrup.lst" }));
    // The link must not be resolved to "real". Paths are compared as text, so a resolved folder
    // would no longer match the names the user gives, and the mark would go to "Other...".
    QCOMPARE(form.listDirectory(), link + '/');

    s->dialogs.openFileAnswers = { link + "/PORTS.LST" };
    control<QAction>(form, "ListOther")->trigger();
    QCOMPARE(checkedEntries(form), QStringList({ "Ports.lst" }));
}

void ListMenuTest::laterMatchTakesTheCheck_data()
{
    QTest::addColumn<QString>("startupList");

    // Names that differ only in case are items of their own; the list's path
    // matches each of them, and the last one carries the mark.
    QTest::newRow("upper case") << "PORTS.LST";
    QTest::newRow("mixed case") << "Ports.lst";
    QTest::newRow("lower case") << "ports.lst";
}

void ListMenuTest::laterMatchTakesTheCheck()
{
    QFETCH(QString, startupList);

    // Needs a file system that tells case apart; otherwise the three spellings would be one file.
    TMainForm& form = start({ "ports.lst", "PORTS.LST", "INTERRUP.LST", "Ports.lst" }, s->listPath(startupList));
    QCOMPARE(form.statusPanelText(0), startupList);
    QCOMPARE(visibleEntries(form), QStringList({ "Interrup.lst", "Ports.lst", "Ports.lst", "Ports.lst", "-", "&Other..." }));
    // The three captions are equal, so the marked item is identified by its object name and by the
    // path stored in its data.
    QStringList checked;
    for (QAction* action : listMenu(form)->actions())
        if (action->isChecked())
            checked << action->objectName() + ' ' + QFileInfo(action->data().toString()).fileName();
    // Items are numbered from 0, so ListListFile3 is the last of the four. It has the mark in
    // every row, even when the list opened is PORTS.LST, as the panel shows.
    QCOMPARE(checked, QStringList({ "ListListFile3 ports.lst" }));
}

// A folder, a FIFO, a device or a link that leads nowhere by a list's name
// gets no item; a link to a list does.
void ListMenuTest::onlyFilesAreOffered()
{
    // The POSIX calls below take bytes, so the folder name is encoded once here. The special files
    // are made before start(), because the menu is read as soon as the window is up.
    const std::string d = QFile::encodeName(s->listDir()).toStdString() + "/";
    QVERIFY(::mkfifo((d + "FIFO.LST").c_str(), 0644) == 0);
    // A link to itself can never be resolved.
    QVERIFY(::symlink("LOOP.LST", (d + "LOOP.LST").c_str()) == 0);
    QVERIFY(::symlink("/dev/zero", (d + "ZERO.LST").c_str()) == 0);
    // A relative target counts from the link's own folder. PORTS.LST doesn't exist yet; start()
    // creates it before the window looks at the folder.
    QVERIFY(::symlink("PORTS.LST", (d + "LINK.LST").c_str()) == 0);
    TMainForm& form = start({ "PORTS.LST", "X.LST/" });
    QCOMPARE(visibleEntries(form), QStringList({ "Link.lst", "Ports.lst", "-", "&Other..." }));
    entry(form, "Link.lst")->trigger();
    // The panel names the link that was chosen, not the file it leads to.
    QCOMPARE(form.statusPanelText(0), QString("LINK.LST"));
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void ListMenuTest::otherSaysWhatIsNoList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what"); // the message after the path; empty: not found

    // clang-format off
    QTest::newRow("FIFO") << "FIFO.LST" << ": it is a FIFO (named pipe), not a list file !";
    QTest::newRow("folder") << "X.LST" << ": it is a folder, not a list file !";
    QTest::newRow("link loop") << "LOOP.LST" << ": it is a loop of symbolic links, not a list file !";
    QTest::newRow("link to /dev/zero") << "ZERO.LST" << ": it is a character device, not a list file !";
    QTest::newRow("dangling link") << "DANGLING.LST"
                                   << ": it is a symbolic link to a file that does not exist, not a list file !";
    QTest::newRow("over 2 GiB") << "HUGE.LST" << ": it is 2 GiB or more, too large for a list !";
    QTest::newRow("nothing there") << "NONE.LST" << "";
    // clang-format on
}

// "Other..." on what exists but cannot be a list says what it is; the open
// list stays.
void ListMenuTest::otherSaysWhatIsNoList()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    const std::string d = QFile::encodeName(s->listDir()).toStdString() + "/";
    QVERIFY(::mkfifo((d + "FIFO.LST").c_str(), 0644) == 0);
    QVERIFY(::symlink("LOOP.LST", (d + "LOOP.LST").c_str()) == 0);
    QVERIFY(::symlink("/dev/zero", (d + "ZERO.LST").c_str()) == 0);
    // GONE.LST is never created, so this link exists but its target doesn't.
    QVERIFY(::symlink("GONE.LST", (d + "DANGLING.LST").c_str()) == 0);
    {
        // Sparse: nothing is written.
        QFile huge(s->listPath("HUGE.LST"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 0x80000000 is 2147483648 bytes, exactly 2 GiB and one more than a signed 32-bit number
        // can hold, so this checks the limit itself.
        QVERIFY(huge.resize(qint64(0x80000000)));
    }
    TMainForm& form = start({ "PORTS.LST", "X.LST/" }, s->listPath("PORTS.LST"));
    QCOMPARE(form.statusPanelText(0), QString("PORTS.LST"));
    // Drops what the start recorded, so the comparison below sees only the dialogs of this
    // trigger.
    s->dialogs.clear();

    const QString path = s->listPath(name);
    s->dialogs.openFileAnswers = { path };
    control<QAction>(form, "ListOther")->trigger();
    // A name that isn't there is reported without its folder, as in Unable to find "NONE.LST" !,
    // while a refused one is shown with its full path followed by the reason.
    const QString message = what.isEmpty() ? "Unable to find \"" + name + "\" !" : "Unable to open \"" + path + "\"" + what;
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip",
            "Information|Information|" + message }));
    QCOMPARE(form.statusPanelText(0), QString("PORTS.LST"));
    // A refused list gives the mark back; "Other..." keeps it for a name not found, as ever.
    QCOMPARE(checkedEntries(form), QStringList({ what.isEmpty() ? "&Other..." : "Ports.lst" }));
    // A refused list must not leave a .tavov file beside it.
    QVERIFY(!QFileInfo::exists(s->listPath("HUGE.tavov")));
}

// The bytes of the name go from the folder to the opening; only what is
// shown is decoded. The list opened last is opened again at the next start.
void ListMenuTest::nameThatIsNotUtf8()
{
    // In UTF-8 the byte E9 has to be followed by two continuation bytes. Here a dot follows, so
    // the name is not valid UTF-8.
    const QByteArray name = "LAT\xe9.LST";
    const std::string path = QFile::encodeName(s->listDir()).toStdString() + "/" + name.toStdString();
    {
        // QFile takes its name as a QString, which might not give the same bytes back, so the file
        // is made with the raw path.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        const QByteArray bytes = sampleList();
        QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    // QTemporaryDir cannot remove what it cannot name.
    const std::string index = path.substr(0, path.size() - 4) + ".tavov";
    // Also runs when a failed check leaves the function early, and in any case before cleanup()
    // drops the Session.
    const auto removeThem = qScopeGuard([&] {
        ::unlink(path.c_str());
        ::unlink(index.c_str());
    });
    // No start-up list is named, so the list open after the second start can only come from
    // reloadlastopenlist.
    s->writeIni("[Config]\naskexit=0\nreloadlastopenlist=1\ndefstartupdir=" + QFile::encodeName(s->listDir()) + "\n");
    TMainForm& form = s->start();
    // The expected caption is decoded in the same way as a file name, so the comparison doesn't
    // depend on how the odd byte is shown.
    const QString caption = QFile::decodeName("Lat\xe9.lst");
    QCOMPARE(visibleEntries(form), QStringList({ caption, "-", "&Other..." }));
    entry(form, caption)->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList());
    // Compares the bytes themselves; the decoded texts could be equal for different names.
    QCOMPARE(form.catalogue().listPath(), path);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(form.statusPanelText(0), QFile::decodeName(name));
    QCOMPARE(checkedEntries(form), QStringList({ caption }));
    form.close();
    QVERIFY(!form.isVisible());

    // The next start opens it again, though the settings file is UTF-8.
    QVERIFY(QByteArrayView(s->iniBytes()).isValidUtf8());
    // The first window is let go before the second start, so `form` must not be used from here on.
    s->windows.reset();
    TMainForm& next = s->start();
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(next.catalogue().listPath(), path);
    QCOMPARE(gridIdentifiers(next), kSampleIds);
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(ListMenuTest)
#include "list_menu_test.moc"
