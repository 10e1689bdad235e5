// `tavolist grep`, run as a separate process the way a user runs it.

#include "support/list_files.h"
#include "support/tavolist_run.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using support::joinLines;
using support::separator;

namespace {

const QByteArray kOne = joinLines({ "Header", separator('B', "1000"), "INT 10 - VIDEO", "\tAH = 00h video", separator('D', "21"),
    "INT 21 - DOS", "\tAH = 09h" });
const QByteArray kTwo = joinLines({ separator('P', "03F8"), "PORT 03F8 - SERIAL", "Video? no" });
// In code page 437 (0xA1 is an i with an acute accent), two topics of one
// identifier with a hit on the same line number.
const QByteArray kThree = joinLines({ separator('D', "20"),
    "INT 20 - Garc\xA1"
    "a TERMINATE",
    "line with AX and ax", separator('Q', "20"), "INT 20 - OTHER", "line with AX" });

} // namespace

// Writes three small lists into one folder, runs the program on them and compares standard output,
// standard error and exit code. The exit code is 0 with a hit, 1 without one and 2 when the
// request can't be carried out. Tests that need a special file make a folder of their own, because
// the folder searches here would meet it too.
class TavolistGrepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void grep_data();
    void grep();
    void failures_data();
    void failures();
    void fifoInAFolderIsPassedOver();
    void unreadableListInAFolderIsPassedOver();

private:
    using Run = support::TavolistRun;
    Run run(const QStringList& arguments);

    // Filled once and shared by all rows, which only read it. Another list added here could change
    // what the --folder rows print.
    QTemporaryDir m_dir;
};

void TavolistGrepTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(support::writeBytes(support::toPath(m_dir.path() + "/ONE.LST"), kOne));
    QVERIFY(support::writeBytes(support::toPath(m_dir.path() + "/TWO.LST"), kTwo));
    QVERIFY(support::writeBytes(support::toPath(m_dir.path() + "/THREE.LST"), kThree));
}

// The relative names in the rows, "." among them, are resolved against the shared folder.
TavolistGrepTest::Run TavolistGrepTest::run(const QStringList& arguments)
{
    return support::runTavolist(m_dir.path(), arguments);
}

// A text row is list, topic identifier, line in the topic, column and the line itself, parted by
// tabs. Columns start at 1 and a tab counts as one: in "\tAH = 00h video" the word "video" starts
// at column 11.
void TavolistGrepTest::grep_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");

    // clang-format off
    QTest::newRow("every hit, case ignored") << QStringList { "ONE.LST", "video" } << 0
                                             << QByteArray("ONE.LST\t1000\t1\t10\tINT 10 - VIDEO\nONE.LST\t1000\t2\t11\t\tAH = 00h video\n");
    QTest::newRow("case kept") << QStringList { "--case", "ONE.LST", "VIDEO" } << 0 << QByteArray("ONE.LST\t1000\t1\t10\tINT 10 - VIDEO\n");
    // "00h" holds two hits but gives one row, with the column of the first. The zeros of the
    // identifier 1000 give none, as separator lines are not searched.
    QTest::newRow("two hits in a line, two lines") << QStringList { "ONE.LST", "0" } << 0
                                                  << QByteArray("ONE.LST\t1000\t1\t6\tINT 10 - VIDEO\n"
                                                                 // clang-format on
                                                                 "ONE.LST\t1000\t2\t7\t\tAH = 00h video\n"
                                                                 "ONE.LST\t21\t2\t7\t\tAH = 09h\n");
    // clang-format off
    QTest::newRow("whole words") << QStringList { "--words", "ONE.LST", "AH" } << 0
                                 << QByteArray("ONE.LST\t1000\t2\t2\t\tAH = 00h video\nONE.LST\t21\t2\t2\t\tAH = 09h\n");
    // Case is ignored for expressions too: "int" and "d" match "INT 21 - DOS", and ^ stands for
    // the start of a line.
    QTest::newRow("regex") << QStringList { "--regex", "ONE.LST", "^int [0-9]+ - d" } << 0 << QByteArray("ONE.LST\t21\t1\t1\tINT 21 - DOS\n");
    QTest::newRow("folder, by a list in it") << QStringList { "--folder", "ONE.LST", "video" } << 0
                                             << QByteArray("ONE.LST\t1000\t1\t10\tINT 10 - VIDEO\nONE.LST\t1000\t2\t11\t\tAH = 00h video\n"
                      // clang-format on
                      "TWO.LST\t03F8\t2\t1\tVideo? no\n");
    // clang-format off
    QTest::newRow("folder, by its name") << QStringList { "--folder", ".", "serial" } << 0
                                         << QByteArray("TWO.LST\t03F8\t1\t13\tPORT 03F8 - SERIAL\n");
    // The typed accent is matched against the single byte 0xA1 of the list, and the line is
    // printed with the two bytes C3 AD.
    QTest::newRow("typed in utf-8, printed in utf-8") << QStringList { "THREE.LST", "Garc\u00EDa" } << 0
                                                       << QByteArray("THREE.LST\t20\t1\t10\tINT 20 - Garc\xC3\xAD" "a TERMINATE\n");
    // The text is still matched as characters; only the output keeps the list's own byte 0xA1.
    QTest::newRow("raw bytes") << QStringList { "--raw", "THREE.LST", "Garc\u00EDa" } << 0
                               << QByteArray("THREE.LST\t20\t1\t10\tINT 20 - Garc\xA1" "a TERMINATE\n");
    // Code page 1252 reads the same byte as an inverted exclamation mark, hence C2 A1 in the
    // output.
    QTest::newRow("another code page") << QStringList { "--codepage", "1252", "THREE.LST", "garc" } << 0
                                       << QByteArray("THREE.LST\t20\t1\t10\tINT 20 - Garc\xC2\xA1" "a TERMINATE\n");
    QTest::newRow("one row a line, a shared identifier") << QStringList { "THREE.LST", "ax" } << 0
                                                         << QByteArray("THREE.LST\t20\t2\t11\tline with AX and ax\n"
                                                                       // clang-format on
                                                                       "THREE.LST\t20\t2\t11\tline with AX\n");
    // clang-format off
    QTest::newRow("count") << QStringList { "--count", "THREE.LST", "ax" } << 0 << QByteArray("THREE.LST\t2\t3\n");
    // The row of zeros is printed all the same, and the exit code alone tells that nothing was
    // found.
    QTest::newRow("count, no hit") << QStringList { "--count", "TWO.LST", "ax" } << 1 << QByteArray("TWO.LST\t0\t0\n");
    QTest::newRow("count, text named") << QStringList { "--format", "text", "--count", "THREE.LST", "ax" } << 0
                                       << QByteArray("THREE.LST\t2\t3\n");
    // A repeated --format replaces the earlier one and is no error.
    QTest::newRow("the last format given") << QStringList { "--format", "json", "--format", "text", "ONE.LST", "DOS" } << 0
                                           << QByteArray("ONE.LST\t21\t1\t10\tINT 21 - DOS\n");
    // Offsets are bytes in the list and point just past the separator, so they tell apart two
    // topics that share identifier 20. The first separator takes 42 bytes with its two-byte line
    // end; adding 25 + 2 and 19 + 2 for the lines and 42 for the next separator gives 132. Each
    // entry of "hits" is a column and a length.
    QTest::newRow("json") << QStringList { "--format", "json", "THREE.LST", "ax" } << 0
                          << QByteArray("[\n{\"list\":\"THREE.LST\",\"offset\":42,\"id\":\"20\",\"line\":2,\"hits\":[[11,2],[18,2]],"
                                 // clang-format on
                                 "\"text\":\"line with AX and ax\"},\n"
                                 "{\"list\":\"THREE.LST\",\"offset\":132,\"id\":\"20\",\"line\":2,\"hits\":[[11,2]],"
                                 "\"text\":\"line with AX\"}\n]\n");
    // The output stays a valid JSON array without hits.
    QTest::newRow("json, no hit") << QStringList { "--format", "json", "TWO.LST", "ax" } << 1 << QByteArray("[]\n");
    // The first "--" ends the options and the last is the text. Exit code 1 shows it was searched
    // for; taken as an option, it would have left the text missing and given 2.
    QTest::newRow("the text after --") << QStringList { "--", "ONE.LST", "--" } << 1 << QByteArray();
    QTest::newRow("no hit") << QStringList { "ONE.LST", "nowhere" } << 1 << QByteArray();
}

void TavolistGrepTest::grep()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    // The rows leave out the command name, unlike those of failures(), which hold the whole
    // argument list.
    const Run r = run(QStringList { "grep" } + arguments);
    QCOMPARE(r.out, out);
    // A search that works, with or without hits, must say nothing on standard error.
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, code);
}

// Most messages are a part of what is printed; those that begin with "tavolist: " and end with a
// line break pin the whole line.
void TavolistGrepTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    // clang-format off
    QTest::newRow("no text") << QStringList { "grep", "ONE.LST" } << QByteArray("grep needs a LIST and a TEXT");
    QTest::newRow("unknown option") << QStringList { "grep", "--fast", "ONE.LST", "x" } << QByteArray("unknown option --fast");
    QTest::newRow("empty text") << QStringList { "grep", "ONE.LST", "" } << QByteArray("Nothing to search for.");
    QTest::newRow("bad pattern") << QStringList { "grep", "--regex", "ONE.LST", "a(b" }
                                 << QByteArray("Not a valid regular expression: missing ).");
    QTest::newRow("missing list") << QStringList { "grep", "NONE.LST", "x" } << QByteArray("Unable to find \"NONE.LST\" !");
    QTest::newRow("a folder for a list") << QStringList { "grep", ".", "x" } << QByteArray("Unable to open \".\": it is a folder, not a list file !");
    // The folder is taken from the path of the named list, so here "nowhere" is what can't be
    // found.
    QTest::newRow("missing folder") << QStringList { "grep", "--folder", "nowhere/NONE.LST", "x" } << QByteArray("Unable to find the folder");
    // clang-format on
    // Two forms at once: whichever comes last, neither silently wins.
    QTest::newRow("count, then json") << QStringList { "grep", "--count", "--format", "json", "ONE.LST", "x" }
                                      << QByteArray("tavolist: --count cannot be used with --format json\n");
    QTest::newRow("json, then count") << QStringList { "grep", "--format", "json", "--count", "ONE.LST", "x" }
                                      << QByteArray("tavolist: --count cannot be used with --format json\n");
    // --raw stands after the list name and still counts as an option.
    QTest::newRow("raw and json") << QStringList { "grep", "--format", "json", "ONE.LST", "--raw", "x" }
                                  << QByteArray("tavolist: --raw cannot be used with --format json\n");
    QTest::newRow("unknown format") << QStringList { "grep", "--format", "csv", "ONE.LST", "x" }
                                    << QByteArray("unknown format csv (text or json)");
    QTest::newRow("format without value") << QStringList { "grep", "--format" } << QByteArray("--format needs text or json");
    QTest::newRow("unknown code page") << QStringList { "grep", "--codepage", "850", "ONE.LST", "x" }
                                       << QByteArray("unknown code page 850 (437 or 1252)");
}

void TavolistGrepTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run r = run(arguments);
    // 2 keeps a failure apart from 1, a search without hits, so a script can tell them apart.
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

void TavolistGrepTest::fifoInAFolderIsPassedOver()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opening a FIFO for reading blocks until something opens it for writing, so a search that
    // tried would hang here.
    QVERIFY(::mkfifo(support::toPath(dir.path() + "/PIPE.LST").c_str(), 0600) == 0);
    QVERIFY(support::writeBytes(support::toPath(dir.path() + "/TWO.LST"), kTwo));
    // Never waits for a writer.
    const Run r = run({ "grep", "--folder", dir.path(), "video" });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("TWO.LST\t03F8\t2\t1\tVideo? no\n"));
    // What cannot be a list is no list of the folder, as in the List menu.
    QVERIFY2(!r.err.contains("PIPE.LST"), r.err.constData());
}

// Unlike the FIFO, a list that can't be opened is named on standard error, while the other lists
// are still searched and the exit code stays 0.
void TavolistGrepTest::unreadableListInAFolderIsPassedOver()
{
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string locked = support::toPath(dir.path() + "/LOCKED.LST");
    // This content has hits for "video", so reading the file after all would show up in the
    // output.
    QVERIFY(support::writeBytes(locked, kOne));
    QVERIFY(support::writeBytes(support::toPath(dir.path() + "/TWO.LST"), kTwo));
    // Has to follow the writing. The folder can still be removed, as deleting a file needs rights
    // on its folder, not on the file.
    QVERIFY(::chmod(locked.c_str(), 0) == 0);
    const Run r = run({ "grep", "--folder", dir.path(), "video" });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("TWO.LST\t03F8\t2\t1\tVideo? no\n"));
    QVERIFY2(r.err.contains("LOCKED.LST"), r.err.constData());
}

// No application object is needed, since the program under test runs in a process of its own.
QTEST_APPLESS_MAIN(TavolistGrepTest)
#include "tavolist_grep_test.moc"
