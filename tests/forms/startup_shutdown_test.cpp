// Start-up and shutdown of the real main window: settings read from and
// written to the INI store, the command line, the start-up list and the
// exit question.

#include "support/main_window_fixture.h"
#include "ui/elided_label.h"

#include <sys/stat.h>
#include "support/command_line_cases.h"

using namespace forms;

namespace {

// Every value a save writes, "section/name=value", in a stable order.
QStringList savedValues(const Session& s)
{
    // A second QSettings on the same path reads back what the window stored, so the comparison is
    // with the file's content and not with the window's own copy of the settings.
    QSettings ini(s.iniPath(), QSettings::IniFormat);
    QStringList values;
    for (const QString& key : ini.allKeys())
        values << key + '=' + ini.value(key).toString();
    // The sorted order is what lets the result be compared with a fixed list element by element;
    // kDefaultsSaved has to be in that same order.
    values.sort();
    return values;
}

// What a first session saves when nothing was changed. Keep the entries sorted as
// QStringList::sort() puts them, "top=" before "topicsheightperc=" because '=' sorts before 'i'. A
// setting added to the save needs its entry here, or the tests that compare the whole store fail.
const QStringList kDefaultsSaved {
    "Config/askexit=1",
    "Config/autofirsttopicload=1",
    "Config/defstartupdir=",
    "Config/defstartuplist=",
    "Config/dontuseindexfile=0",
    "Config/doubleclickzoom=0",
    "Config/firsttime=1",
    "Config/listcodepage=437",
    "Config/reloadlastopenlist=0",
    "Config/showprintdialog=1",
    "Config/singleclickview=1",
    "Config/topicfontsize=8",
    "Config/topicformatting=1",
    "Layout/height=408",
    "Layout/left=160",
    "Layout/top=93",
    "Layout/topicsheightperc=70",
    "Layout/width=608",
    "Layout/windowstate=0",
};

// Replaces the value of one key in a copy of the list and leaves its place alone, so a sorted list
// stays sorted. A key that is not in the list changes nothing; it is not added.
QStringList withValue(QStringList values, const QString& key, const QString& value)
{
    // The '=' belongs to the match: without it "Layout/top" would also hit
    // "Layout/topicsheightperc" and overwrite the pane's share.
    for (QString& v : values)
        if (v.startsWith(key + '='))
            v = key + '=' + value;
    return values;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with init() and cleanup()
// around each row. A test typically writes the INI file, starts the window through the session,
// closes it and reads the file back; the INI file has to be written before start(), as the window
// reads it there.
class StartupShutdownTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartAndSave();
    void storedValues_data();
    void storedValues();
    void maximisedKeepsNormalBounds();
    void valueOfAnotherType_data();
    void valueOfAnotherType();
    void commandLine_data();
    void commandLine();
    void listsAfterTheFirstAreNoted_data();
    void listsAfterTheFirstAreNoted();
    void noRegistryLeavesStoreUnchanged();
    void noIndexIsStoredAndWritesNoIndex();
    void exitQuestion();
    void askExitOffClosesAtOnce();
    void startupDirectory();
    void missingStartupDirectoryIsKept_data();
    void missingStartupDirectoryIsKept();
    void startupList_data();
    void startupList();
    void reloadLastOpenList_data();
    void reloadLastOpenList();
    void reloadWithoutOpeningKeepsStartupList();
    void changedBoundsAreSaved();
    void refusedSaveIsReported();
    void damagedSettingsFileIsReportedAndKept();
    void secondViewerKeepsItsChanges();

private:
    // A failed QVERIFY in here returns from this helper alone; the calling test goes on to its
    // next statement.
    void closeAnsweringYes(TMainForm& form);

    // Holds the INI path, the list folder, the scripted dialogs and the windows of the current
    // row. It is replaced for every row, so no stored value or dialog answer carries over.
    std::unique_ptr<Session> s;
};

void StartupShutdownTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

void StartupShutdownTest::init()
{
    s = std::make_unique<Session>();
}

void StartupShutdownTest::cleanup()
{
    // Qt Test calls cleanup() also after a failed check has left the test early, so the session is
    // released before the next row in that case too.
    s.reset();
}

void StartupShutdownTest::closeAnsweringYes(TMainForm& form)
{
    // The answer has to be queued before close(), because the exit question is put while close()
    // is still running.
    s->dialogs.yesNoAnswers = { true };
    form.close();
    QVERIFY(!form.isVisible());
}

void StartupShutdownTest::firstStartAndSave()
{
    QVERIFY(!QFileInfo::exists(s->iniPath()));
    TMainForm& form = s->start();
    // Size and position are the ones kDefaultsSaved lists under Layout: 608 by 408 at 160, 93.
    QCOMPARE(form.size(), QSize(608, 408));
    QCOMPARE(form.pos(), QPoint(160, 93));
    QVERIFY(form.windowState() == Qt::WindowNoState);
    // The store exists from the first start on, empty until the first save.
    QVERIFY(QFileInfo::exists(s->iniPath()));
    // Starting alone writes no defaults; the values appear in the file with the save at exit.
    QCOMPARE(savedValues(*s), QStringList());

    closeAnsweringYes(form);
    QCOMPARE(savedValues(*s), kDefaultsSaved);
    // Every value is a plain string in the file.
    QVERIFY(!s->iniBytes().contains("@"));
}

void StartupShutdownTest::storedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // What the file holds after exit, which need not be what was stored. A share of 300 comes back
    // as 44, which is 300 - 256, the part that fits in eight bits, while "many" falls back to the
    // default 70.
    QTest::addColumn<QString>("saved");

    // clang-format off
    QTest::newRow("perc 300 is 44") << "Layout/topicsheightperc" << "300" << "44";
    QTest::newRow("perc 55") << "Layout/topicsheightperc" << "55" << "55";
    QTest::newRow("perc not a number") << "Layout/topicsheightperc" << "many" << "70";
    // clang-format on
    // A value this session did not change stays as stored.
    // clang-format off
    QTest::newRow("askexit 2 is true") << "Config/askexit" << "2" << "2";
    // Text that is no number is replaced by the default at exit here, whereas an unreadable
    // topicfontsize further down stays in the file as it was.
    QTest::newRow("askexit abc is the default") << "Config/askexit" << "abc" << "1";
    QTest::newRow("askexit empty is the default") << "Config/askexit" << "" << "1";
    QTest::newRow("askexit 0") << "Config/askexit" << "0" << "0";
    QTest::newRow("showprintdialog -1 is true") << "Config/showprintdialog" << "-1" << "-1";
    QTest::newRow("showprintdialog 0") << "Config/showprintdialog" << "0" << "0";
    QTest::newRow("firsttime is always saved as 1") << "Config/firsttime" << "0" << "1";
    QTest::newRow("singleclickview 0") << "Config/singleclickview" << "0" << "0";
    QTest::newRow("doubleclickzoom 1") << "Config/doubleclickzoom" << "1" << "1";
    QTest::newRow("autofirsttopicload 0") << "Config/autofirsttopicload" << "0" << "0";
    // The 7 is not reduced to 1: a flag that was read as true and not changed keeps its original
    // spelling.
    QTest::newRow("dontuseindexfile 7") << "Config/dontuseindexfile" << "7" << "7";
    QTest::newRow("topicformatting 0") << "Config/topicformatting" << "0" << "0";
    QTest::newRow("topicfontsize 12") << "Config/topicfontsize" << "12" << "12";
    // clang-format on
    // Unreadable: it stays in the file as it was.
    // clang-format off
    QTest::newRow("topicfontsize junk") << "Config/topicfontsize" << "12pt" << "12pt";
    QTest::newRow("topicfontsize 99999") << "Config/topicfontsize" << "99999" << "99999";
    // 7 and 15 lie one step outside the accepted 8 and 14. They are refused for display, yet go
    // back to the file unchanged.
    QTest::newRow("topicfontsize 7") << "Config/topicfontsize" << "7" << "7";
    QTest::newRow("topicfontsize 8") << "Config/topicfontsize" << "8" << "8";
    QTest::newRow("topicfontsize 14") << "Config/topicfontsize" << "14" << "14";
    QTest::newRow("topicfontsize 15") << "Config/topicfontsize" << "15" << "15";
    QTest::newRow("defstartuplist kept") << "Config/defstartuplist" << "/nowhere/INTERRUP.LST"
                                         << "/nowhere/INTERRUP.LST";
    // The numbers of this and the next three rows are repeated as literals in storedValues(), so
    // change them in both places.
    QTest::newRow("height") << "Layout/height" << "300" << "300";
    QTest::newRow("width") << "Layout/width" << "500" << "500";
    QTest::newRow("left") << "Layout/left" << "40" << "40";
    QTest::newRow("top") << "Layout/top" << "50" << "50";
    // clang-format on
}

void StartupShutdownTest::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, saved);

    // Splits "Layout/height" into the section "Layout" and the name "height", the two parts the
    // INI text needs.
    const QString section = key.section('/', 0, 0);
    const QString name = key.section('/', 1);
    // The file holds this one value and nothing else. The other settings therefore take their
    // defaults, and the expected store is kDefaultsSaved with a single entry replaced. Passing the
    // three strings in one arg() call keeps a percent sign in a value from being taken for a place
    // marker.
    s->writeIni(QStringLiteral("[%1]\n%2=%3\n").arg(section, name, stored).toUtf8());
    TMainForm& form = s->start();
    if (key == "Layout/height")
        QCOMPARE(form.height(), 300);
    if (key == "Layout/width")
        QCOMPARE(form.width(), 500);
    if (key == "Layout/left")
        QCOMPARE(form.x(), 40);
    if (key == "Layout/top")
        QCOMPARE(form.y(), 50);
    if (key == "Config/topicfontsize") {
        // Only an offered size is applied; any other reads as unreadable.
        const QMap<QString, int> applied { { "12", 12 }, { "8", 8 }, { "14", 14 } };
        // A size missing from the map is expected to show as 8, the default: "12pt" gives 8 points
        // and one error, "12" gives 12 points and no dialog.
        QCOMPARE(pane(form)->font().pointSize(), applied.value(stored, 8));
        QCOMPARE(s->dialogs.shown(),
            applied.contains(stored) ? QStringList() : QStringList { "Error|TAVO Viewer|Invalid data type for 'topicfontsize'" });
    }

    // Queued for every row, including askexit 0, where no question is put and the answer stays
    // unused.
    s->dialogs.yesNoAnswers = { true };
    form.close();
    QVERIFY(!form.isVisible());
    const bool asked = !s->dialogs.calls.isEmpty();
    // Just the row that saves askexit as 0 may close without a dialog. With "2", "abc" or an empty
    // value the setting counts as true, so those rows are still asked.
    QCOMPARE(asked, key != "Config/askexit" || saved != "0");
    QCOMPARE(savedValues(*s), withValue(kDefaultsSaved, key, saved));
}

void StartupShutdownTest::maximisedKeepsNormalBounds()
{
    s->writeIni("[Layout]\nheight=300\nwidth=500\nleft=40\ntop=50\nwindowstate=2\n[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    // The window state is a set of flags and may contain others, such as the active one, so the
    // maximised bit is tested by itself.
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    form.close();
    QVERIFY(!form.isVisible());

    // The bounds expected at exit are the stored 300, 500, 40 and 50, not the geometry of the
    // maximised window; otherwise restoring it after the next start would leave it at full size.
    QStringList expected = withValue(kDefaultsSaved, "Layout/windowstate", "2");
    expected = withValue(expected, "Layout/height", "300");
    expected = withValue(expected, "Layout/width", "500");
    expected = withValue(expected, "Layout/left", "40");
    expected = withValue(expected, "Layout/top", "50");
    expected = withValue(expected, "Config/askexit", "0");
    QCOMPARE(savedValues(*s), expected);
}

void StartupShutdownTest::valueOfAnotherType_data()
{
    // The values use the @Variant and @ByteArray notation, with which QSettings marks entries that
    // are not plain strings. The doubled backslashes are for C++; the file gets single ones.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("showprintdialog");

    // The bad value alone keeps its default; what follows it is read too.
    // clang-format off
    QTest::newRow("a number") << QByteArray("[Layout]\nheight=300\n[Config]\nfirsttime=0\naskexit=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
        // clang-format on
        "showprintdialog=0\n") << "Invalid data type for 'askexit'"
                              << 300 << false;
    QTest::newRow("raw bytes") << QByteArray("[Layout]\nheight=300\nwidth=@ByteArray(500)\n[Config]\nshowprintdialog=0\n")
                               << "Invalid data type for 'width'" << 300 << false;
}

void StartupShutdownTest::valueOfAnotherType()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, message);
    QFETCH(int, height);
    QFETCH(bool, showprintdialog);

    s->writeIni(ini);
    // The switch is given so that the last check has something to see: dontuseindexfile is 0 by
    // default and absent from both INI texts, so true can come from the command line alone.
    TMainForm& form = s->start({ "-NOINDEX" });
    QCOMPARE(s->dialogs.calls.size(), 1);
    QCOMPARE(s->dialogs.calls.first().kind, ScriptedDialogs::Kind::Error);
    QCOMPARE(s->dialogs.calls.first().text, message);
    QCOMPARE(form.height(), height);
    QCOMPARE(form.settings().showprintdialog, showprintdialog);
    // Start-up goes on after the message: the command line is applied.
    QCOMPARE(form.settings().dontuseindexfile, true);
}

// The parser's own table, run through the real window.
void StartupShutdownTest::commandLine_data()
{
    // The table has to supply the columns arguments, noIndex, noRegistry, unknown and list with
    // the types fetched in commandLine(); QFETCH looks them up by name.
    support::addCommandLineCases();
}

void StartupShutdownTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, noIndex);
    QFETCH(bool, noRegistry);
    QFETCH(bool, unknown);
    QFETCH(QString, list);

    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start(arguments);
    QCOMPARE(form.settings().dontuseindexfile, noIndex);
    QCOMPARE(form.noRegistry(), noRegistry);
    // The order matters: the warning about unknown parameters comes before the message about the
    // list, as the parameters are judged before a list is opened.
    QStringList expected;
    if (unknown)
        expected << "Warning|Warning|Unknown commandline parameter(s) !";
    // The lists of the table do not exist: the one named is reported.
    if (!list.isEmpty())
        expected << "Information|Information|Unable to find \"" + QFileInfo(list).fileName() + "\" !";
    QCOMPARE(s->dialogs.shown(), expected);
    // With an unknown parameter the first dialog is the warning, so this looks at the warning and
    // not at the message about a missing list.
    if (unknown)
        QVERIFY2(!s->dialogs.calls.first().parentVisible, "shown before the window is visible");
    QCOMPARE(form.catalogue().topicCount(), 0);
}

// Started without a terminal, nobody reads that only one list opens: the
// status bar names the others once the first has opened, or failed to.
void StartupShutdownTest::listsAfterTheFirstAreNoted_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Also tells whether the first list opened: without a dialog five topics are expected, with
    // one none.
    QTest::addColumn<QStringList>("dialogs");

    // clang-format off
    QTest::newRow("the first opens") << "A.LST" << "B.LST" << QStringList();
    QTest::newRow("the first is missing") << "GONE.LST" << "B.LST"
                                          << QStringList { "Information|Information|Unable to find \"GONE.LST\" !" };
    // clang-format on
    // A note longer than the window is cut in the middle, not the window widened.
    QTest::newRow("a long name") << "A.LST" << QString(5000, 'n') << QStringList();
}

void StartupShutdownTest::listsAfterTheFirstAreNoted()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, dialogs);

    writeFile(s->listPath("A.LST"), sampleList());
    s->writeIni("[Config]\naskexit=0\n");
    // The first list gets a full path, while the other two are passed as bare text, because the
    // note has to quote them just as they were given. Neither of those two is created.
    TMainForm& form = s->start({ s->listPath(first), second, "../C.LST" });
    QCOMPARE(s->dialogs.shown(), dialogs);
    QCOMPARE(form.catalogue().topicCount(), dialogs.isEmpty() ? 5 : 0);
    QCOMPARE(form.statusPanelText(2),
        QString("Only one list can be opened at a time; not opened: \"%1\", \"../C.LST\"").arg(second));
    // Longer than the panel, it is drawn cut in the middle: its start and end show.
    const auto* panel = form.findChild<tavo::ElidedLabel*>("StatusPanel2");
    QVERIFY(panel);
    // statusPanelText() returned the whole note above; shownText() is the shortened form that is
    // painted, and its width is what has to fit the panel.
    const QString shown = panel->shownText();
    QVERIFY2(shown.startsWith("Only one list") && shown.endsWith("\"../C.LST\""), qPrintable(shown));
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->width());
    // The INI file has no Layout section, so the default size is expected; a long note that
    // widened the window would show here.
    QCOMPARE(form.size(), QSize(608, 408));
}

void StartupShutdownTest::noRegistryLeavesStoreUnchanged()
{
    s->writeIni("[Layout]\nheight=300\n[Config]\naskexit=0\nshowprintdialog=0\n");
    // The raw bytes are compared at the end, so a save that merely reordered or reformatted the
    // same values would be noticed too.
    const QByteArray before = s->iniBytes();
    TMainForm& form = s->start({ "-NOREGISTRY" });
    QCOMPARE(form.height(), 300);
    QCOMPARE(form.settings().showprintdialog, false);
    // Gives the session a change that a normal exit would save, so the unchanged file shows that
    // saving was skipped. Reading is not: the stored height of 300 was applied above.
    form.resize(450, 350);
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(s->iniBytes(), before);
}

void StartupShutdownTest::noIndexIsStoredAndWritesNoIndex()
{
    s->writeIni("[Config]\naskexit=0\n");
    const QString list = s->listPath("TESTLIST.LST");
    const QString other = s->listPath("OTHER.LST");
    const QString staleIndex = s->listPath("OTHER.tavov");
    writeFile(list, sampleList());
    writeFile(other, sampleList());
    // Fixed times make the index older than its list, 1600000000 against 1700000000, however fast
    // the test runs.
    QVERIFY(setMtime(other, 1700000000));
    // The index holds one made-up topic. Were it used, the grid would show "STALE" in place of the
    // sample's identifiers.
    writeFile(staleIndex, indexLine("STALE", 'B', 0, 5, "stale"));
    QVERIFY(setMtime(staleIndex, 1600000000));

    TMainForm& form = s->start({ "/noindex" });
    form.OpenList(list);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QVERIFY(!QFileInfo::exists(s->listPath("TESTLIST.tavov")));

    // A stale index is neither rewritten nor removed, and not used.
    form.OpenList(other);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(readFile(staleIndex), indexLine("STALE", 'B', 0, 5, "stale"));
    // The time is checked as well as the content, since a rewrite with identical bytes would pass
    // the comparison above.
    QCOMPARE(mtimeOf(staleIndex), time_t(1600000000));
    form.close();
    // The INI file did not contain this key, so the 1 comes from the switch: a command line option
    // becomes a stored setting at exit.
    QCOMPARE(s->iniValue("Config/dontuseindexfile").toString(), QString("1"));
}

void StartupShutdownTest::exitQuestion()
{
    TMainForm& form = s->start();
    // Taken after the start because starting creates the file; after a No it must still have
    // exactly these bytes.
    const QByteArray before = s->iniBytes();

    s->dialogs.yesNoAnswers = { false };
    control<QAction>(form, "FileExit")->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Question|Confirm|Exit TAVO Viewer ?" }));
    QVERIFY(form.isVisible());
    QCOMPARE(s->iniBytes(), before);

    // Empties the record of the first question, so that the next comparison again sees a single
    // one.
    s->dialogs.clear();
    s->dialogs.yesNoAnswers = { true };
    control<QAction>(form, "FileExit")->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList({ "Question|Confirm|Exit TAVO Viewer ?" }));
    QVERIFY(!form.isVisible());
    QCOMPARE(savedValues(*s), kDefaultsSaved);
}

void StartupShutdownTest::askExitOffClosesAtOnce()
{
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    control<QAction>(form, "FileExit")->trigger();
    QVERIFY(!form.isVisible());
    // No answer was queued either: the exit must get by without putting a question.
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(s->iniValue("Config/askexit").toString(), QString("0"));
}

void StartupShutdownTest::startupDirectory()
{
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir()) + "\n");
    TMainForm& form = s->start();
    QCOMPARE(form.listDirectory(), s->listDir() + '/');
    // Start-up also changes the current directory of the process. The system reports that path
    // with symbolic links resolved, so listDir() has to be such a path for the two to match.
    QCOMPARE(QDir::currentPath(), s->listDir());
    form.close();
    // The slash that listDirectory() ends with is not written back; the stored folder keeps its
    // form.
    QCOMPARE(s->iniValue("Config/defstartupdir").toString(), s->listDir());
}

void StartupShutdownTest::missingStartupDirectoryIsKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "gone";
    QTest::newRow("a file") << "plain.txt";
    // A FIFO exists but is no folder, and opening one for reading blocks until a writer appears,
    // so a start-up that tried to read it could hang.
    QTest::newRow("a FIFO") << "fifo";
}

// Think of a drive not mounted yet: the stored folder survives the session,
// which uses the folder it was started in and says so.
void StartupShutdownTest::missingStartupDirectoryIsKept()
{
    QFETCH(QString, name);
    writeFile(s->listPath("plain.txt"), "text");
    QVERIFY(::mkfifo(QFile::encodeName(s->listPath("fifo")).constData(), 0644) == 0);
    // Makes the list folder the one the session is started in, which is the fallback checked
    // below.
    QVERIFY(QDir::setCurrent(s->listDir()));
    const QString folder = s->listPath(name);
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + folder.toUtf8() + "\n");
    TMainForm& form = s->start();
    QCOMPARE(form.listDirectory(), s->listDir() + '/');
    QCOMPARE(QString::fromStdString(form.settings().defstartupdir), folder);
    // The missing folder is reported in the status bar alone; a dialog here would have to be
    // dismissed at every start.
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.statusPanelText(2), QString("List folder \"%1\" not found").arg(folder));
    form.close();
    QCOMPARE(s->iniValue("Config/defstartupdir").toString(), folder);
}

void StartupShutdownTest::startupList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");

    QTest::newRow("existing list") << "TESTLIST.LST" << true;
    QTest::newRow("missing list") << "GONE.LST" << false;
    QTest::newRow("no start-up list") << "" << false;
}

void StartupShutdownTest::startupList()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    writeFile(s->listPath("TESTLIST.LST"), sampleList());
    // An empty name has to stay an empty path; joined to the list folder it would no longer mean
    // that no start-up list is set.
    const QString path = name.isEmpty() ? QString() : s->listPath(name);
    s->writeIni("[Config]\naskexit=0\ndefstartuplist=" + QFile::encodeName(path) + "\n");
    TMainForm& form = s->start();
    // A missing start-up list passes without a dialog, unlike a missing list named on the command
    // line, which is reported as "Unable to find".
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.statusPanelText(0), opens ? name : QString());
    QCOMPARE(form.catalogue().topicCount(), opens ? 5 : 0);
    if (opens)
        QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    // Holds for the missing list too: the catalogue keeps the path even though nothing was loaded
    // from it.
    QCOMPARE(form.catalogue().listPath(), path.toStdString());
}

void StartupShutdownTest::reloadLastOpenList_data()
{
    QTest::addColumn<QString>("folder");

    QTest::newRow("plain folder") << "lists";
    // Characters that the INI format must quote or escape.
    QTest::newRow("comma and blank") << "lists, old";
    QTest::newRow("semicolon, equals, quote") << "a;b=c \"d\"";
    QTest::newRow("non-ASCII") << QString::fromUtf8("list\u00e9s");
}

void StartupShutdownTest::reloadLastOpenList()
{
    QFETCH(QString, folder);

    const QString first = s->listPath("TESTLIST.LST");
    const QString second = s->listPath(folder + "/OTHER.LST");
    writeFile(first, sampleList());
    // One topic, 2100, tells this list from the sample; with the "[List Info]" entry the grid
    // shows two rows.
    writeFile(second, joinLines({ "Other header", separator('D', "2100"), "INT 21 - OTHER" }));
    // The first path is put into the INI text by hand and so stays in the plain list folder. The
    // awkward folder names reach the file through the window's own save, which has to quote them
    // so that the next start reads the same path.
    s->writeIni("[Config]\naskexit=0\nreloadlastopenlist=1\ndefstartuplist=" + QFile::encodeName(first) + "\n");

    TMainForm& form = s->start();
    QCOMPARE(form.statusPanelText(0), QString("TESTLIST.LST"));
    form.OpenList(second);
    form.close();
    QCOMPARE(s->iniValue("Config/defstartuplist").toString(), second);

    // Drops the first window before the second start, so the second one has to take the list from
    // the file. The reference form must not be used after this.
    s->windows.reset();
    TMainForm& again = s->start();
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(again.statusPanelText(0), QString("OTHER.LST"));
    QCOMPARE(gridIdentifiers(again), QStringList({ "[List Info]", "2100" }));
}

void StartupShutdownTest::reloadWithoutOpeningKeepsStartupList()
{
    const QByteArray missing = QFile::encodeName(s->listPath("GONE.LST"));
    s->writeIni("[Config]\naskexit=0\nreloadlastopenlist=1\ndefstartuplist=" + missing + "\n");
    TMainForm& form = s->start();
    form.close();
    // Nothing was opened in this session, so there is no last list to store; the old entry has to
    // survive instead of being emptied.
    QCOMPARE(s->iniValue("Config/defstartuplist").toString(), QFile::decodeName(missing));
    QCOMPARE(s->iniValue("Config/reloadlastopenlist").toString(), QString("1"));
}

void StartupShutdownTest::changedBoundsAreSaved()
{
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    form.resize(520, 330);
    form.move(70, 80);
    // A window system may carry out a move later, so this keeps processing events until the
    // position arrives; closing earlier could save the old one.
    QTRY_COMPARE(form.pos(), QPoint(70, 80));
    form.close();

    QStringList expected = withValue(kDefaultsSaved, "Layout/height", "330");
    expected = withValue(expected, "Layout/width", "520");
    expected = withValue(expected, "Layout/left", "70");
    expected = withValue(expected, "Layout/top", "80");
    expected = withValue(expected, "Config/askexit", "0");
    QCOMPARE(savedValues(*s), expected);

    // And the next start puts the window there.
    s->windows.reset();
    // Reads the bounds back from the file, as the first window is gone by now.
    TMainForm& again = s->start();
    QCOMPARE(again.size(), QSize(520, 330));
    QCOMPARE(again.pos(), QPoint(70, 80));
}

void StartupShutdownTest::refusedSaveIsReported()
{
    // A folder in place of the settings file: nothing can be written.
    QVERIFY(QDir().mkpath(s->iniPath()));
    TMainForm& form = s->start();
    // The folder in place of the file goes unmentioned at start-up; the trouble is first reported
    // when saving.
    QCOMPARE(s->dialogs.shown(), QStringList());
    s->dialogs.yesNoAnswers = { true };
    form.close();
    QVERIFY(!form.isVisible());
    // One error, naming 'height', is expected and no further one for the other values, and the
    // window closes in spite of it.
    QCOMPARE(s->dialogs.shown(),
        QStringList({ "Question|Confirm|Exit TAVO Viewer ?", "Error|TAVO Viewer|Failed to set data for 'height'" }));
}

// A settings file with a line that does not read is said to be so at
// start-up, once, and left as it is at exit.
void StartupShutdownTest::damagedSettingsFileIsReportedAndKept()
{
    const QByteArray ini = "[Layout\nheight=300\n[Config]\naskexit=0\ntopicfontsize=12\n";
    s->writeIni(ini);
    TMainForm& form = s->start();
    QCOMPARE(s->dialogs.shown(),
        QStringList { QString("Error|TAVO Viewer|The settings file \"%1\" cannot be read at line 1. Defaults "
                              "stand in for what could not be read, and the file will not be written at exit.")
                          .arg(s->iniPath()) });
    QCOMPARE(form.settings().askexit, false);
    QCOMPARE(pane(form)->font().pointSize(), 12);
    // Without this change an untouched file would prove little, as there would be no new bounds to
    // save.
    form.resize(500, 333);
    form.close();
    QVERIFY(!form.isVisible());
    // Still the one message from start-up: the exit adds neither a question, askexit being 0, nor
    // a second error.
    QCOMPARE(s->dialogs.calls.size(), 1);
    QCOMPARE(s->iniBytes(), ini);
}

// Two viewers at once: this one exits last, having changed only the
// pane's share; what the other saved meanwhile survives.
void StartupShutdownTest::secondViewerKeepsItsChanges()
{
    s->writeIni("[Config]\naskexit=0\nshowprintdialog=1\ntopicfontsize=8\n[Layout]\ntopicsheightperc=70\n");
    TMainForm& form = s->start();
    // Plays the other viewer, which saves between this window's start and its exit. From here on
    // the file and this window's settings differ in showprintdialog and topicfontsize.
    s->writeIni("[Config]\naskexit=0\nshowprintdialog=0\ntopicfontsize=12\n[Layout]\ntopicsheightperc=70\n");
    form.settings().topicsheightperc = 40;
    form.close();
    QVERIFY(!form.isVisible());
    // This window still holds 1 from its start but never changed it, so the other viewer's 0 has
    // to stay. Writing every setting at exit would bring the 1 back.
    QCOMPARE(s->iniValue("Config/showprintdialog").toString(), QString("0"));
    QCOMPARE(s->iniValue("Config/topicfontsize").toString(), QString("12"));
    // The one value changed here, from 70 to 40, and so the one that has to be written.
    QCOMPARE(s->iniValue("Layout/topicsheightperc").toString(), QString("40"));
    QCOMPARE(s->iniValue("Config/askexit").toString(), QString("0"));
}

// Supplies main() with the application object that widgets need. The include below it is required
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(StartupShutdownTest)
#include "startup_shutdown_test.moc"
