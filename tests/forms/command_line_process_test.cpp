// The viewer's program file, run as a user runs it from a shell.

#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The exit code stays -1 when the program did not end normally within the time limit, so it
// matches neither 0 nor 2 in the table below.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// With `terminal`, standard input is a pseudo-terminal, as in a shell.
Run runViewer(const QStringList& arguments, bool terminal)
{
    QProcess process;
    int master = -1;
    if (terminal) {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // itself.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other end can be opened by name only after grantpt() and unlockpt(), so both come
        // before ptsname() is used.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            qFatal("no pseudo-terminal");
        process.setStandardInputFile(QString::fromLocal8Bit(ptsname(master)));
    } else {
        // Reading from the null device gives end of file at once, so the viewer cannot wait for
        // input.
        process.setStandardInputFile(QProcess::nullDevice());
    }
    // Output and errors go through pipes in both cases; only standard input is ever the terminal.
    process.start(TAVO_VIEWER, arguments);
    Run run;
    // After 20 seconds the program is killed and waited for, so that the QProcess is not destroyed
    // while its child still runs.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // The master end stays open until the child has finished, since closing it earlier would hang
    // up the child's terminal.
    if (master >= 0)
        ::close(master);
    return run;
}

} // namespace

class CommandLineProcessTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutWindow_data();
    void answersWithoutWindow();
    void helpAllNamesQtsOptions();
};

// outStarts and errStarts are beginnings of the output, not the whole of it; an empty one means
// that the stream must be empty. Answers end with 0, refusals with 2.
void CommandLineProcessTest::answersWithoutWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outStarts");
    QTest::addColumn<QByteArray>("errStarts");

    // clang-format off
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << QByteArray("Usage: tavoviewer [options] [LIST]\n")
                            << QByteArray();
    QTest::newRow("-h on a terminal") << QStringList{"-h"} << true << 0 << QByteArray("Usage: tavoviewer") << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << QByteArray("tavoviewer (TAVO Viewer) Version ")
                               << QByteArray();
    QTest::newRow("bad option") << QStringList{"--frobnicate"} << true << 2 << QByteArray()
                                << QByteArray("tavoviewer: Unknown option 'frobnicate'.\n");
    // -NOINDEX is accepted, so the message names the second argument, and with its slash as typed.
    QTest::newRow("old spelling of a bad switch") << QStringList{"-NOINDEX", "/BOGUS"} << true << 2 << QByteArray()
                                                  << QByteArray("tavoviewer: Unknown option '/BOGUS'.\n");
    QTest::newRow("--help-all") << QStringList{"--help-all"} << false << 0 << QByteArray("Usage: tavoviewer [options] [LIST]\n")
                                << QByteArray();
    // "fusion" belongs to -style and must not be taken for a list; the refusal names the option
    // after it.
    QTest::newRow("Qt's option, then a bad one") << QStringList{"-reverse", "-style", "fusion", "--frobnicate"} << true << 2
                                                 << QByteArray() << QByteArray("tavoviewer: Unknown option 'frobnicate'.\n");
    // After "--" even -reverse is a list name, which makes B.LST the second list.
    QTest::newRow("a Qt option's name after --") << QStringList{"--", "-reverse", "B.LST"} << true << 2 << QByteArray()
                                                << QByteArray("tavoviewer: Only one list can be opened; the first is \"-reverse\"");
    QTest::newRow("two lists") << QStringList{"A.LST", "B.LST"} << true << 2 << QByteArray()
                               << QByteArray("tavoviewer: Only one list can be opened");
    // clang-format on
}

void CommandLineProcessTest::answersWithoutWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, terminal);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, outStarts);
    QFETCH(QByteArray, errStarts);

    // No display at all: the answer must come before the application needs one.
    qputenv("QT_QPA_PLATFORM", "none-such");
    // The child inherits the environment, so it would fail on the unknown platform if it created
    // its window application before answering.
    const Run run = runViewer(arguments, terminal);
    QCOMPARE(run.exitCode, exitCode);
    // startsWith() is true for an empty beginning whatever follows, so the second half demands an
    // empty stream in that case. For "--frobnicate" any text on standard output fails here.
    QVERIFY2(run.out.startsWith(outStarts) && (!outStarts.isEmpty() || run.out.isEmpty()), run.out.constData());
    QVERIFY2(run.err.startsWith(errStarts) && (!errStarts.isEmpty() || run.err.isEmpty()), run.err.constData());
}

void CommandLineProcessTest::helpAllNamesQtsOptions()
{
    qputenv("QT_QPA_PLATFORM", "none-such");
    const Run all = runViewer({ "--help-all" }, false);
    QCOMPARE(all.exitCode, 0);
    // Checks the heading, an option without a value and two with one, so that the list is seen to
    // carry the value names too.
    for (const char* line : { "  --help-all", "Qt's options", "  -style style ", "  -platform name[:options] ", "  -reverse " })
        QVERIFY2(all.out.contains(line), line);
    // The short help points to the long one but leaves Qt's own options out.
    const Run help = runViewer({ "--help" }, false);
    QVERIFY(help.out.contains("--help-all"));
    QVERIFY(!help.out.contains("-platform"));
}

// The test opens no window itself, so a QCoreApplication is enough to run QProcess.
QTEST_GUILESS_MAIN(CommandLineProcessTest)
#include "command_line_process_test.moc"
