// Start-up under hostile conditions: a message box up while start-up is not
// over, a relative list folder, Qt's own switches, window bounds that no
// screen can hold.

#include "support/main_window_fixture.h"

#include "forms/program_arguments.h"
#include "shell/window_placement_adapter.h"

#include <QMenu>
#include <QScreen>

using namespace forms;

namespace {

// In the form "kind|caption|text" that the scripted dialogs report; the viewer is expected to give
// it for a switch it does not know, "-x" and "-reverse" here.
const QString kErrorTen = "Warning|Warning|Unknown commandline parameter(s) !";

QAction* menuEntry(TMainForm& form, const QString& caption)
{
    // Captions are compared exactly as the menu writes them, so CMOS.LST has to be asked for as
    // "Cmos.lst"; an unknown caption gives null.
    for (QAction* action : control<QMenu>(form, "ListMenu")->actions())
        if (action->text() == caption)
            return action;
    qWarning("no List menu entry %s", qPrintable(caption));
    return nullptr;
}

// What a message box's own loop would run while it shows: whatever is
// queued, and the main window's start-up timer, had it been started.
void runWhatAMessageLoopWould()
{
    // A form may have no Timer yet or one that is not running; both are passed over. A running one
    // is waited for until it has stopped, so a start-up list it would open gets its chance to.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TMainForm*>(window); form && form->Timer && form->Timer->isActive())
            if (!QTest::qWaitFor([timer = form->Timer] { return !timer->isActive(); }))
                qWarning("the start-up timer did not fire");
    // Posted events run in the order they were queued, so once this call has run, those queued
    // before it have run too.
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&reached] { return reached; }))
        qWarning("the queued events did not run");
}

} // namespace

// Start-up is tested in two ways: the splitting of the arguments and the fitting of bounds by
// direct calls, the rest by whole starts of the viewer with a prepared ini file or command line.
class HostileStartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("TAVO Viewer"); }
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }

    void startupListWaitsForStartupMessages();
    void relativeListFolder();
    void qtOptionsGoToQtListsStayOurs_data();
    void qtOptionsGoToQtListsStayOurs();
    void reverseIsAnUnknownSwitch();
    void fittedPlacement_data();
    void fittedPlacement();
    void storedBoundsFitTheScreen_data();
    void storedBoundsFitTheScreen();

private:
    std::unique_ptr<Session> s;
};

// A real message box runs an event loop; the start-up list must not open in it.
void HostileStartupTest::startupListWaitsForStartupMessages()
{
    const QString list = s->listPath("MEMORY.LST");
    writeFile(list, sampleList());
    s->writeIni("[Config]\naskexit=0\ndefstartuplist=" + list.toUtf8() + "\n");
    QStringList seen;
    // Set before start(), because the message comes while start() is still running. s->windows may
    // not exist by then, hence the test for it before the form is asked.
    s->dialogs.whileShowingMessage = [&](const ScriptedDialogs::Call&) {
        runWhatAMessageLoopWould();
        seen << QStringLiteral("index %1, main shown %2")
                    .arg(QFileInfo::exists(s->listPath("MEMORY.tavov")))
                    .arg(s->windows && s->windows->MainForm->isVisible());
    };

    TMainForm& form = s->start({ "-x" });
    QCOMPARE(s->dialogs.shown(), QStringList({ kErrorTen }));
    // One entry, both values 0: the message came once, and neither the list's index nor the main
    // window had appeared although the waiting events had been run.
    QCOMPARE(seen, QStringList({ "index 0, main shown 0" }));
    QTRY_COMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
    form.session().waitForIndexWrites(); // the index is written off the window's thread
    QVERIFY(QFileInfo::exists(s->listPath("MEMORY.tavov")));
    QTRY_VERIFY(form.statusPanelText(2) != "Loading topic...");
}

void HostileStartupTest::relativeListFolder()
{
    writeFile(s->listPath("lists/CMOS.LST"), sampleList());
    // The ini file says just "lists", so the folder follows from the current directory, which has
    // to be set before the start; the form is then expected to hold the full path.
    QVERIFY(QDir::setCurrent(s->listDir()));
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=lists\n");

    TMainForm& form = s->start();
    QCOMPARE(form.listDirectory(), s->listPath("lists/"));
    QAction* entry = menuEntry(form, "Cmos.lst");
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(form.statusPanelText(0), QString("CMOS.LST"));
}

void HostileStartupTest::qtOptionsGoToQtListsStayOurs_data()
{
    // argv is split in two: ours keeps the viewer's arguments in their order, qts what Qt is
    // given, the program's name at its head in each row. An option that takes a value draws the
    // next argument with it, as "-style" does with "fusion".
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QStringList>("qts");
    // clang-format off
    QTest::newRow("none") << QStringList({ "tavoviewer" }) << QStringList() << QStringList({ "tavoviewer" });
    QTest::newRow("reverse") << QStringList({ "tavoviewer", "-reverse" }) << QStringList()
                             << QStringList({ "tavoviewer", "-reverse" });
    QTest::newRow("style and ours") << QStringList({ "tavoviewer", "-style", "fusion", "-x", "/NOINDEX" })
                                    << QStringList({ "-x", "/NOINDEX" }) << QStringList({ "tavoviewer", "-style", "fusion" });
    QTest::newRow("platform, two dashes") << QStringList({ "tavoviewer", "-platform", "offscreen", "--reverse" })
                                          << QStringList() << QStringList({ "tavoviewer", "-platform", "offscreen", "--reverse" });
    QTest::newRow("style=") << QStringList({ "tavoviewer", "-style=fusion", "A.LST" }) << QStringList({ "A.LST" })
                            << QStringList({ "tavoviewer", "-style=fusion" });
    // "--" ends Qt's options: it and all that follows stay with the viewer, even a word that Qt
    // would know.
    QTest::newRow("a list after --") << QStringList({ "tavoviewer", "--", "-reverse" }) << QStringList({ "--", "-reverse" })
                                     << QStringList({ "tavoviewer" });
    QTest::newRow("a list as a path") << QStringList({ "tavoviewer", "./-reverse" }) << QStringList({ "./-reverse" })
                                      << QStringList({ "tavoviewer" });
    QTest::newRow("a list named like a value") << QStringList({ "tavoviewer", "-reverse", "fusion" })
                                               << QStringList({ "fusion" }) << QStringList({ "tavoviewer", "-reverse" });
    QTest::newRow("not Qt's: a longer name") << QStringList({ "tavoviewer", "-reversed" }) << QStringList({ "-reversed" })
                                             << QStringList({ "tavoviewer" });
    QTest::newRow("not Qt's: = where Qt takes none") << QStringList({ "tavoviewer", "-platform=xcb" })
                                                     << QStringList({ "-platform=xcb" }) << QStringList({ "tavoviewer" });
    QTest::newRow("ours: the old spelling") << QStringList({ "tavoviewer", "-NOINDEX", "-style", "x" })
                                            << QStringList({ "-NOINDEX" }) << QStringList({ "tavoviewer", "-style", "x" });
    // clang-format on
}

void HostileStartupTest::qtOptionsGoToQtListsStayOurs()
{
    QFETCH(QStringList, argv);
    QFETCH(QStringList, ours);
    QFETCH(QStringList, qts);
    QList<QByteArray> bytes;
    std::vector<char*> pointers;
    for (const QString& a : argv)
        bytes << a.toLocal8Bit();
    // The reference matters: data() must give the buffers that bytes itself keeps until the test
    // returns, not those of a copy that ends with each round.
    for (QByteArray& b : bytes)
        pointers.push_back(b.data());
    // A C argument vector ends in a null pointer that argc does not count; the one made for Qt is
    // checked for the same ending below.
    pointers.push_back(nullptr);

    const ProgramArguments program(int(argv.size()), pointers.data());
    QCOMPARE(program.arguments, ours);
    QStringList given;
    for (int i = 0; i < program.qtArgc; ++i)
        given << QString::fromLocal8Bit(program.qtArgv[i]);
    QCOMPARE(given, qts);
    QCOMPARE(program.qtArgv[program.qtArgc], nullptr);
}

void HostileStartupTest::reverseIsAnUnknownSwitch()
{
    TMainForm& form = s->start({ "-reverse" });
    // Qt would mirror the layout for this switch. Given to the viewer it is refused like "-x", and
    // both directions stay left to right.
    QCOMPARE(s->dialogs.shown(), QStringList({ kErrorTen }));
    QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

void HostileStartupTest::fittedPlacement_data()
{
    // 64-bit columns leave room for sums such as 2147483647 + 500, which a 32-bit int cannot hold.
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QRect>("placed");

    // A 1000 x 700 free area at (0, 20); the designed size is 608 x 408.
    // clang-format off
    QTest::newRow("fits") << 10ll << 30ll << 500ll << 300ll << QRect(10, 30, 500, 300);
    // The size is kept and the corner moved in: 0 + 1000 - 500 is 500 across, 20 + 700 - 300 is
    // 420 down.
    QTest::newRow("sticks out right and below") << 900ll << 600ll << 500ll << 300ll << QRect(500, 420, 500, 300);
    QTest::newRow("far off, top left") << -2147483648ll << -2147483648ll << 500ll << 300ll << QRect(0, 20, 500, 300);
    QTest::newRow("far off, bottom right") << 2147483647ll << 2147483647ll << 500ll << 300ll
                                           << QRect(500, 420, 500, 300);
    // A size that does not fit gives up the whole stored rectangle: the designed one is centred,
    // at (1000 - 608) / 2 = 196 and 20 + (700 - 408) / 2 = 166.
    QTest::newRow("too high") << 10ll << 30ll << 500ll << 99999999ll << QRect(196, 166, 608, 408);
    QTest::newRow("too wide") << 10ll << 30ll << 2147483647ll << 300ll << QRect(196, 166, 608, 408);
    QTest::newRow("exactly the area") << 0ll << 20ll << 1000ll << 700ll << QRect(0, 20, 1000, 700);
    // Each direction is moved on its own: left goes from 40 to 0, top stays at 30.
    QTest::newRow("exactly as wide, off to the right") << 40ll << 30ll << 1000ll << 300ll << QRect(0, 30, 1000, 300);
    QTest::newRow("exactly as high, above the area") << 10ll << -5ll << 500ll << 700ll << QRect(10, 20, 500, 700);
    // The limit itself still fits; one pixel more in either direction is enough for the designed
    // size.
    QTest::newRow("one wider than the area") << 0ll << 20ll << 1001ll << 700ll << QRect(196, 166, 608, 408);
    QTest::newRow("one higher than the area") << 0ll << 20ll << 1000ll << 701ll << QRect(196, 166, 608, 408);
    // clang-format on
}

void HostileStartupTest::fittedPlacement()
{
    QFETCH(qint64, left);
    QFETCH(qint64, top);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QRect, placed);
    QCOMPARE(tavo::fittedPlacement(left, top, width, height, QRect(0, 20, 1000, 700), QSize(608, 408)), placed);
}

void HostileStartupTest::storedBoundsFitTheScreen_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<bool>("designed"); // given the designed size, centred

    // clang-format off
    QTest::newRow("huge") << QByteArray("height=99999999\nwidth=99999999\n") << true;
    QTest::newRow("huge height") << QByteArray("height=99999999\nwidth=500\nleft=10\ntop=10\n") << true;
    QTest::newRow("extreme corner") << QByteArray("height=300\nwidth=500\nleft=-2147483648\ntop=2147483647\n")
                                    << false;
    QTest::newRow("negative size") << QByteArray("height=-5\nwidth=-2147483648\n") << false;
    // clang-format on
}

void HostileStartupTest::storedBoundsFitTheScreen()
{
    QFETCH(QByteArray, layout);
    QFETCH(bool, designed);
    s->writeIni("[Layout]\n" + layout + "[Config]\naskexit=0\n");

    TMainForm& form = s->start();
    const QRect area = form.screen()->availableGeometry();
    const QRect placed(form.x(), form.y(), form.width(), form.height());
    QVERIFY2(area.contains(placed),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    if (designed) {
        QCOMPARE(form.size(), QSize(608, 408).boundedTo(area.size()));
        // Halving odd widths or heights rounds, so the centres may differ by one pixel.
        QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(placed.center().y() - area.center().y()) <= 1);
    }

    form.close();
    for (const char* key : { "Layout/left", "Layout/top", "Layout/width", "Layout/height" }) {
        bool ok = false;
        const int value = s->iniValue(key).toString().toInt(&ok);
        QVERIFY2(ok, key);
        // Numbers such as -2147483648 and 99999999 would pass toInt(), so the range is what shows
        // that the extreme bounds were not written back on closing.
        QVERIFY2(value >= -100000 && value <= 100000, key);
    }
}

QTEST_MAIN(HostileStartupTest)
#include "hostile_startup_test.moc"
