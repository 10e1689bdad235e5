/*
 * Checks how parseProgramOptions turns the arguments and the working folder into switches, a list
 * path and an outcome: run, show help, show the version or stop with a usage error. One table of
 * command lines comes from the support header, a second one checks outcomes, exit codes and texts.
 * The remaining tests deal with arguments that start with a slash, which can be a switch or an
 * absolute path, and with how a relative path is completed.
 */
#include "shell/program_options.h"
#include "support/command_line_cases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tavo::parseProgramOptions;
using tavo::ProgramOptions;
using Outcome = tavo::ProgramOptions::Outcome;

class ProgramOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void outcomes_data();
    void outcomes();
    void relativeListIsTakenInTheWorkingFolder();
    void existingFolderAsList();
    void existingFileWithSlashIsAList();

private:
    // Written without a slash at the end, so the parser has to add one when it joins a relative
    // list to it.
    const QByteArray kWorking = "/home/me/lists";
};

void ProgramOptionsTest::table_data()
{
    // The shared cases must supply the five columns that table() fetches, under the same names and
    // types.
    support::addCommandLineCases();
}

void ProgramOptionsTest::table()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, noIndex);
    QFETCH(bool, noRegistry);
    QFETCH(bool, unknown);
    QFETCH(QString, list);

    const ProgramOptions options = parseProgramOptions(arguments, kWorking);
    QCOMPARE(options.noIndex, noIndex);
    QCOMPARE(options.noRegistry, noRegistry);
    QCOMPARE(options.unknownSwitch, unknown);
    // The cases of this table either run or fail on an unknown switch; help and version are left
    // to outcomes().
    QCOMPARE(options.outcome, unknown ? Outcome::UsageError : Outcome::Run);
    // An absolute list is kept as it is, and a relative one goes below the working folder:
    // "PORTS.LST" becomes "/home/me/lists/PORTS.LST". No list leaves the path empty.
    const QByteArray expected = list.isEmpty() ? QByteArray()
        : list.startsWith('/')                 ? QFile::encodeName(list)
                                               : kWorking + '/' + QFile::encodeName(list);
    QCOMPARE(options.listPath, expected);
}

void ProgramOptionsTest::outcomes_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Held as int, so that the enum need not be registered as a type for test data.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("textHolds");

    // clang-format off
    QTest::newRow("--help") << QStringList{"--help"} << int(Outcome::Help) << 0 << "Usage: tavoviewer [options] [LIST]";
    QTest::newRow("-h names the old switches") << QStringList{"-h"} << int(Outcome::Help) << 0 << "-NOINDEX";
    QTest::newRow("help lists --no-registry") << QStringList{"--help"} << int(Outcome::Help) << 0 << "--no-registry";
    QTest::newRow("--version") << QStringList{"--version"} << int(Outcome::Version) << 0 << "tavoviewer (TAVO Viewer) Version ";
    QTest::newRow("-v") << QStringList{"-v"} << int(Outcome::Version) << 0 << "Version ";
    QTest::newRow("bad long option") << QStringList{"--frobnicate"} << int(Outcome::UsageError) << 2
                                     << "tavoviewer: Unknown option 'frobnicate'.";
    // The message keeps the slash of "/bogus", whereas "--frobnicate" above is named without its
    // dashes.
    QTest::newRow("bad slash word") << QStringList{"/bogus"} << int(Outcome::UsageError) << 2
                                    << "tavoviewer: Unknown option '/bogus'.";
    QTest::newRow("usage error points to help") << QStringList{"-X"} << int(Outcome::UsageError) << 2
                                                << "Try 'tavoviewer --help'";
    // An error wins over a request for help, so a mistyped option ends with code 2 and not with 0.
    QTest::newRow("help after a bad option is an error") << QStringList{"--bad", "--help"} << int(Outcome::UsageError)
                                                         << 2 << "Unknown option 'bad'";
    QTest::newRow("two lists") << QStringList{"A.LST", "B.LST"} << int(Outcome::UsageError) << 2
                               << "Only one list can be opened";
    // clang-format on
}

void ProgramOptionsTest::outcomes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(int, exitCode);
    QFETCH(QString, textHolds);

    const ProgramOptions options = parseProgramOptions(arguments, kWorking);
    QCOMPARE(int(options.outcome), outcome);
    QCOMPARE(options.exitCode(), exitCode);
    // Only a part of the text is compared, so the rest of the help and the version number can
    // change without breaking the rows.
    QVERIFY2(options.text.contains(textHolds), qPrintable(options.text));
}

void ProgramOptionsTest::relativeListIsTakenInTheWorkingFolder()
{
    // This working folder does end with a slash, and the result must not contain two in a row.
    const ProgramOptions options = parseProgramOptions({ "sub/PORTS.LST" }, "/work/");
    QCOMPARE(options.listPath, QByteArray("/work/sub/PORTS.LST"));
    QCOMPARE(options.outcome, Outcome::Run);
}

void ProgramOptionsTest::existingFolderAsList()
{
    // "/" has always been a prefix alone; it names a folder, which is no list.
    for (const QString& folder : { QString("/"), QDir::tempPath() }) {
        const ProgramOptions options = parseProgramOptions({ folder }, kWorking);
        QCOMPARE(options.outcome, Outcome::UsageError);
        QVERIFY2(options.text.contains("is a folder, not a list file"), qPrintable(options.text));
        QVERIFY(options.listPath.isEmpty());
        // Although the outcome is a usage error, a folder is not reported as an unknown switch;
        // the two cases stay apart.
        QVERIFY(!options.unknownSwitch);
    }
}

void ProgramOptionsTest::existingFileWithSlashIsAList()
{
    // A file whose absolute path looks like a switch name is opened.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The last part of the path spells a known switch, so a parser that looked only at the name
    // would turn indexing off instead of opening the list.
    const QString path = dir.filePath("NOINDEX");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The empty file stays on the disk until the temporary folder is removed, so it is there when
    // the arguments are parsed.
    file.close();
    const ProgramOptions options = parseProgramOptions({ path }, kWorking);
    QCOMPARE(options.listPath, QFile::encodeName(path));
    QVERIFY(!options.noIndex);
}

// Parsing needs no application object, so the tests run without one.
QTEST_APPLESS_MAIN(ProgramOptionsTest)
#include "program_options_test.moc"
