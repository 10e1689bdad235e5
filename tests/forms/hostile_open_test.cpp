// Lists and index files that cannot be opened, met while another list is
// open: the open list stays exactly as it was, and nothing is written.

#include "support/main_window_fixture.h"
#include "support/file_modes.h"

#include <QMenu>
#include <QStatusBar>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace forms;

namespace {

// Lists and index paths prepared with setMtime() get this one time in seconds, so a bad index
// cannot be passed over merely for being older or newer than its list.
constexpr time_t kListTime = 1700000000;

// Shared by two tests that each handle part of it: previousListStays knows HugeList and
// UnreadableIndex, badIndexIsScannedPast the other three. A row with a value its test does not
// handle ends in the default branch, which fails.
enum class Hostile { HugeList, IndexIsADirectory, UnreadableIndex, FifoIndex, ShrunkList };

QAction* menuEntryFor(TMainForm& form, const QString& path)
{
    // The path is held in the action's data, so entries are told apart by file and not by caption;
    // a caller checks for null before it triggers the result.
    for (QAction* action : listMenu(form)->actions())
        if (action->data().toString() == path)
            return action;
    qWarning("no List menu entry for %s", qPrintable(path));
    return nullptr;
}

// Every file of the folder with its size and time, the index of `except` left out.
QStringList folderState(const QString& folder, const QString& except)
{
    QStringList state;
    // QDir sorts by name unless told otherwise, so two snapshots of an unchanged folder are equal
    // as lists. QDir::System adds entries that are neither files, folders nor links, such as a
    // FIFO.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (info.fileName() == except)
            continue;
        state << QStringLiteral("%1 %2 %3").arg(info.fileName()).arg(info.size()).arg(info.lastModified().toSecsSinceEpoch());
    }
    return state;
}

} // namespace

// init() writes a list and names it as the start-up list, a test puts its hostile file beside it
// before s->start(), then opens that file and checks the dialogs and the window.
class HostileOpenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("TAVO Viewer"); }
    void init();
    void cleanup() { s.reset(); }

    void previousListStays_data();
    void previousListStays();
    void badIndexIsScannedPast_data();
    void badIndexIsScannedPast();
    void warningIsNotUnderTheBusyWindow_data();
    void warningIsNotUnderTheBusyWindow();

private:
    std::unique_ptr<Session> s;
    QString memory;
};

void HostileOpenTest::init()
{
    s = std::make_unique<Session>();
    memory = s->listPath("MEMORY.LST");
    writeFile(memory, sampleList());
    QVERIFY(setMtime(memory, kListTime));
    s->writeIni("[Config]\naskexit=0\nreloadlastopenlist=1\ndefstartupdir=" + s->listDir().toUtf8()
        + "\ndefstartuplist=" + memory.toUtf8() + "\n");
}

void HostileOpenTest::previousListStays_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("message"); // "kind|caption|text", or only the kind

    // QtTest calls a data function before init(), when s holds no Session and the folder is
    // unknown; the @ is therefore replaced by the list's path when the test compares.
    QTest::newRow("list of 2 GiB") << Hostile::HugeList
                                   << "Information|Information|Unable to open \"@\": it is 2 GiB or more, too "
                                      "large for a list !";
    QTest::newRow("unreadable index") << Hostile::UnreadableIndex << "Error";
}

void HostileOpenTest::previousListStays()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, message);

    const QString cmos = s->listPath("CMOS.LST");
    const QString cmosIndex = s->listPath("CMOS.tavov");
    // Root reads a file without read rights unless it leaves its capabilities.
    std::optional<support::ModeBitsApply> modeBits;
    switch (hostile) {
    case Hostile::HugeList: {
        // Sparse: list text at the start, then 2 GiB of nothing.
        writeFile(cmos, joinLines({ separator('C', "70"), "CMOS 00h - SECONDS" }));
        QFile file(cmos);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 0x80000000 is 2147483648 bytes, exactly 2 GiB and so the smallest size the expected
        // message refuses; one byte less would still fit a signed 32-bit number.
        QVERIFY(file.resize(qint64(0x80000000)));
        break;
    }
    case Hostile::UnreadableIndex:
        writeFile(cmos, sampleList());
        QVERIFY(setMtime(cmos, kListTime));
        writeFile(cmosIndex, indexLine("[List Info]", '!', 0, 23, ""));
        QVERIFY(setMtime(cmosIndex, kListTime));
        // An empty permission set takes away all rights, the owner's too. modeBits is filled next
        // and lives until the test returns, so it covers the opening below.
        QVERIFY(QFile::setPermissions(cmosIndex, {}));
        modeBits.emplace();
        if (QFile(cmosIndex).open(QIODevice::ReadOnly))
            QSKIP("the mode bits of a file do not hold here");
        break;
    default: QFAIL("not a refused opening");
    }
    // Taken after the hostile files are in place and before the viewer starts. MEMORY.tavov is
    // left out because the viewer writes that index itself during the test.
    const QStringList before = folderState(s->listDir(), "MEMORY.tavov");

    TMainForm& form = s->start();
    QTRY_COMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    clickRow(form, 2);
    const QString topic1000 = pane(form)->shownText();
    QVERIFY(topic1000.startsWith("INT 10 - VIDEO - SET MODE"));
    const QString panel1 = form.statusPanelText(1);
    const QString hint = form.statusPanelText(2);
    const QStringList checked = checkedEntries(form);
    QCOMPARE(checked, QStringList({ "Memory.lst" }));
    s->dialogs.clear();

    QAction* entry = menuEntryFor(form, cmos);
    QVERIFY(entry);
    entry->trigger();

    QCOMPARE(s->dialogs.calls.size(), 1);
    const QString shown = s->dialogs.shown().first();
    // A message with a bar is compared whole; without one just the kind counts:
    // "Error|caption|text" is cut to "Error" for the unreadable index.
    QCOMPARE(message.contains('|') ? shown : shown.section('|', 0, 0), QString(message).replace('@', cmos));

    // The list, its table, its handle and what the window shows of it.
    QCOMPARE(QString::fromStdString(form.catalogue().listPath()), memory);
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    QCOMPARE(form.statusPanelText(1), panel1);
    QCOMPARE(form.statusPanelText(2), hint);
    QCOMPARE(checkedEntries(form), checked);
    QCOMPARE(pane(form)->shownText(), topic1000);
    // Row 3 has not been shown yet, so its text has to come through the list that stayed open, and
    // the click must add no second dialog.
    clickRow(form, 3);
    QVERIFY2(pane(form)->shownText().startsWith("INT 21 - DOS - PRINT"), qPrintable(pane(form)->shownText()));
    QCOMPARE(s->dialogs.shown().size(), 1);

    // The rebuild acts on the open list.
    control<QAction>(form, "OptionsCreateindexfile")->trigger();
    QCOMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    QCOMPARE(s->dialogs.shown().size(), 1);

    form.close();
    QCOMPARE(s->iniValue("Config/defstartuplist").toString(), memory);
    // The snapshot is compared after the rebuild and the closing, so neither may have left an
    // index or another change for CMOS.LST.
    QCOMPARE(folderState(s->listDir(), "MEMORY.tavov"), before);
    QVERIFY(QFileInfo(s->listPath("MEMORY.tavov")).isFile());
    if (hostile == Hostile::HugeList)
        QFile::remove(cmos);
}

// An index that is no regular file, or whose records do not fit the list,
// is no index: the list is scanned and opens; what stands at the index path
// stays as it was when it cannot be replaced.
void HostileOpenTest::badIndexIsScannedPast_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QStringList>("messages");
    // A directory or a FIFO at the index path keeps the new index from being written there, which
    // gives this warning; in the shrunk row a plain file stands there and no message is expected.
    const QStringList uncreatable { "Warning|Warning|Unable to create indexfile !" };
    QTest::newRow("index is a directory") << Hostile::IndexIsADirectory << uncreatable;
    QTest::newRow("index is a FIFO") << Hostile::FifoIndex << uncreatable;
    QTest::newRow("list shrunk under its index") << Hostile::ShrunkList << QStringList();
}

void HostileOpenTest::badIndexIsScannedPast()
{
    QFETCH(Hostile, hostile);
    QFETCH(QStringList, messages);
    s->blockCacheFolder(); // the warnings are those of an index kept nowhere

    const QString cmos = s->listPath("CMOS.LST");
    const QString cmosIndex = s->listPath("CMOS.tavov");
    writeFile(cmos, sampleList());
    QVERIFY(setMtime(cmos, kListTime));
    switch (hostile) {
    case Hostile::IndexIsADirectory: QVERIFY(QDir().mkdir(cmosIndex)); break;
    case Hostile::FifoIndex:
        // Reading it would wait for a writer for ever.
        QVERIFY(mkfifo(QFile::encodeName(cmosIndex).constData(), 0644) == 0);
        break;
    case Hostile::ShrunkList: {
        // The index of a longer list with the same time: its last record ends past the list.
        const qint64 size = QFileInfo(cmos).size();
        // The second record starts at 23 and is as long as the whole list, so it ends at 23 +
        // size, 23 bytes past the end.
        writeFile(cmosIndex, indexLine("[List Info]", '!', 0, 23, "") + indexLine("0000", 'A', 23, size, "GONE"));
        break;
    }
    default: QFAIL("not a bad index");
    }
    // Set last, because filling the index file gives it the current time.
    QVERIFY(setMtime(cmosIndex, kListTime));

    TMainForm& form = s->start();
    QTRY_COMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    s->dialogs.clear();
    QAction* entry = menuEntryFor(form, cmos);
    QVERIFY(entry);
    entry->trigger();

    QCOMPARE(s->dialogs.shown(), messages);
    QCOMPARE(QString::fromStdString(form.catalogue().listPath()), cmos);
    QCOMPARE(form.statusPanelText(0), QString("CMOS.LST"));
    // Identifiers taken from the bad index would show "0000" in the shrunk row; the sample's own
    // prove that the list was scanned.
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    clickRow(form, 2);
    QVERIFY(pane(form)->shownText().startsWith("INT 10 - VIDEO - SET MODE"));
    const QFileInfo index(cmosIndex);
    switch (hostile) {
    case Hostile::IndexIsADirectory: QVERIFY(index.isDir()); break;
    case Hostile::FifoIndex: QVERIFY(!index.isFile() && index.exists()); break;
    default: QVERIFY(index.isFile()); break;
    }
}

void HostileOpenTest::warningIsNotUnderTheBusyWindow_data()
{
    QTest::addColumn<bool>("huge");
    QTest::addColumn<QString>("message");
    QTest::newRow("a list over 2 GiB") << true
                                       << "Information|Information|Unable to open \"@\": it is 2 GiB or more, "
                                          "too large for a list !";
    QTest::newRow("an index that cannot be created") << false << "Warning|Warning|Unable to create indexfile !";
}

// Error boxes are answered with the busy window closed and the normal cursor.
void HostileOpenTest::warningIsNotUnderTheBusyWindow()
{
    QFETCH(bool, huge);
    QFETCH(QString, message);
    s->blockCacheFolder();
    const QString big = s->listPath("BIG.LST");
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (huge)
            QVERIFY(file.resize(qint64(0x80000000)));
        else
            QVERIFY(file.write(sampleList()) > 0);
    }
    if (!huge)
        QVERIFY(QDir().mkdir(s->listPath("BIG.tavov")));
    TMainForm& form = s->start();
    QTRY_COMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    QStringList seen;
    // The hook runs while a message counts as shown, the one moment at which the busy window and
    // the cursor matter; the text it records is compared after OpenList has returned.
    s->dialogs.whileShowingMessage = [&](const ScriptedDialogs::Call&) {
        seen << QStringLiteral("busy %1, hourglass %2")
                    .arg(s->windows->MessageForm->isVisible())
                    .arg(QApplication::overrideCursor() != nullptr);
    };
    s->dialogs.clear();
    form.OpenList(big);
    QCOMPARE(s->dialogs.shown(), QStringList({ message.replace('@', big) }));
    // One entry is required: had the hook not run, seen would be empty and the comparison would
    // fail.
    QCOMPARE(seen, QStringList({ "busy 0, hourglass 0" }));
    QFile::remove(big);
}

QTEST_MAIN(HostileOpenTest)
#include "hostile_open_test.moc"
