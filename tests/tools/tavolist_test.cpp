// The command-line tool, run as a separate process the way a user runs it.

#include "support/catalogue_records.h"
#include "support/list_files.h"
#include "support/tavolist_run.h"

#include <QScopeGuard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using support::joinLines;
using support::separator;
using support::Snapshot;

namespace {

// Seconds since the epoch, fixed so that index freshness does not depend on the clock. writeList
// stamps lists with it by default, and a new index takes its list's stamp. Tests make an index
// stale by moving one side, for example to kT0 + 10, and make a planted index look current by
// stamping it kT0.
constexpr std::time_t kT0 = 1700000000;

// The offsets in kIndex and kTopicLines follow from these bytes. "Header" and its CR LF take 8,
// and a separator line takes 42 with its line end, so topic 1000 starts at 50. Its 11 + 6 = 17
// bytes and the next separator put Admin at 109; 3 bytes and a separator later, topic 21 starts at
// 154 and runs for 16, to the end at 170. Changing any text here shifts the numbers expected in
// several tests.
const QByteArray kList = joinLines({ "Header", separator('B', "1000"), "Title\tone", "body", separator('!', "--Admin"), "x",
    separator('D', "21"), "Caf\xE9", "line two" });

// clang-format off
const QByteArray kIndex = QByteArray("[List Info]" "\x14" "!" "\x15" "0" "\x16" "8" "\x17\x1f" "\r\n"
                                     "1000" "\x14" "B" "\x15" "50" "\x16" "17" "\x17\x1f" "Title one\r\n"
                                     "Admin" "\x14" "!" "\x15" "109" "\x16" "3" "\x17\x1f" "\r\n"
                                     "21" "\x14" "D" "\x15" "154" "\x16" "16" "\x17\x1f" "Caf\xE9\r\n");
// clang-format on

const QByteArray kTopicLines[] = {
    "[List Info]\t!\t0\t8\t\n",
    "1000\tB\t50\t17\tTitle one\n",
    "Admin\t!\t109\t3\t\n",
    "21\tD\t154\t16\tCaf\xE9\n",
};

using Run = support::TavolistRun;

} // namespace

// Each test writes list files into a temporary folder, starts tavolist through run() and compares
// exit code, standard output and standard error with exact bytes. The functions ending in _data
// fill the rows that the test of the same name fetches. Many tests run a command twice, since the
// first run scans and leaves an index that the second one reads, and both must answer alike.
// Snapshots taken before a run show that lists and foreign files stay untouched.
class TavolistTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void indexScansThenReads();
    void rebuild();
    void noIndex();
    void topics_data();
    void topics();
    void show_data();
    void show();
    void showMissingTopic();
    void sharedIdentifier_data();
    void sharedIdentifier();
    void showStaleIndex();
    void jsonIsEscaped();
    void help_data();
    void help();
    void version();
    void usageErrors_data();
    void usageErrors();
    void listNotOpened_data();
    void listNotOpened();
    void readOnlyIndex();
    void listNamedLikeIndex();
    void hostileIndexPath_data();
    void hostileIndexPath();
    void indexInTheCacheFolder();

private:
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }
    std::string spath(const QString& name) const { return path(name).toStdString(); }
    // Creates or replaces a list in the test's folder and returns its full path.
    QString writeList(const QString& name, const QByteArray& bytes, std::time_t mtime = kT0);
    Run run(const QStringList& arguments);

    // Both folders are replaced in init(), and QTemporaryDir deletes its folder with its contents
    // when destroyed, so files left by one test or data row are not seen by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_cache;
};

// Qt Test calls this before each test function and again before each data row, so a row always
// starts without an index.
void TavolistTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The tests of indexes that cannot be written beside the list find the
    // cache folder blocked too, unless they clear it.
    m_cache = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cache->isValid());
    // The tool inherits this variable, so its cache lands in the temporary folder and not in the
    // home folder of whoever runs the tests.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache->path()));
    // A plain file takes the name of the folder the tool wants to use, so nothing can be created
    // below it.
    QVERIFY(support::writeBytes(m_cache->path().toStdString() + "/tavoviewer", "not a folder"));
}

// Where the index cannot be written beside the list, it goes to the cache
// folder quietly, and the next run reads it from there.
void TavolistTest::indexInTheCacheFolder()
{
    // Clears the blocker that init() put there, so the tool can make its own folder.
    QVERIFY(QFile::remove(m_cache->path() + "/tavoviewer"));
    const QString list = writeList("CACHED.LST", kList);
    // A folder already holds the name of the index, so no index file can be created beside the
    // list. Unlike a permission bit, this also stops a run as root.
    QVERIFY(QDir().mkdir(path("CACHED.tavov")));
    Run r = run({ "index", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(r.err, QByteArray());
    // The folder still stands beside the list, so "from the index file" can only mean the copy in
    // the cache.
    r = run({ "index", list });
    QCOMPARE(r.out, QByteArray("4 topics, from the index file\n"));
    QCOMPARE(r.err, QByteArray());
    const QStringList cached = QDir(m_cache->path() + "/tavoviewer/indexes").entryList(QDir::Files);
    // QCOMPARE leaves the function when it fails, so first() below is not reached with an empty
    // list.
    QCOMPARE(cached.size(), 1);
    // Only the start of the name is fixed here: the list's own file name and a dash. What follows
    // the dash is left open.
    QVERIFY(cached.first().startsWith("CACHED.LST-"));
}

// The chmod comes first because a test may have made the same list read-only; its result is
// ignored since the file may not exist yet. The stamp is set last, as writing would move it. A
// failure ends the whole program through qFatal, because QVERIFY returns without a value and so
// cannot be used in a function that returns a QString.
QString TavolistTest::writeList(const QString& name, const QByteArray& bytes, std::time_t mtime)
{
    const std::string list = spath(name);
    ::chmod(list.c_str(), 0644);
    if (!support::writeBytes(list, bytes) || !support::setMtime(list, mtime))
        qFatal("cannot write %s", list.c_str());
    return path(name);
}

// The tool works in the temporary folder, which is why bare names such as TOOL.LST reach the files
// that writeList made there.
Run TavolistTest::run(const QStringList& arguments)
{
    return support::runTavolist(m_dir->path(), arguments);
}

void TavolistTest::indexScansThenReads()
{
    const QString list = writeList("TOOL.LST", kList);
    // Indexing must leave the list as it was; this state is compared again after the second run.
    const Snapshot before = Snapshot::of(list.toStdString());

    Run r = run({ "index", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(r.err, QByteArray());
    // A kIndex record is the identifier, 0x14, the category, 0x15, the offset, 0x16, the length,
    // 0x17 0x1F, the title and CR LF. The tab in "Title\tone" has become a space in the title, and
    // the dashes before Admin are not part of its identifier.
    QCOMPARE(support::readBytes(spath("TOOL.tavov")), kIndex);
    // The index carries the list's time, not the time of its writing. This equality is what lets
    // the next run accept it.
    QCOMPARE(support::mtimeOf(spath("TOOL.tavov")).tv_sec, kT0);

    r = run({ "index", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, from the index file\n"));
    QVERIFY(Snapshot::of(list.toStdString()) == before);

    // A relative path names the index beside the list as well.
    writeList("TOOL.LST", kList, kT0 + 10);
    // The list is now 10 seconds newer than its index. The bytes are the same, so the scan is
    // caused by the stamp alone.
    r = run({ "index", "TOOL.LST" });
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(support::mtimeOf(spath("TOOL.tavov")).tv_sec, kT0 + 10);
    // The exact listing also shows that no temporary file stays behind after an index is replaced.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList { "TOOL.LST", "TOOL.tavov" }));

    // After "--" a word is the list, even one that starts with a dash.
    writeList("-DASH.LST", kList);
    r = run({ "index", "--", "-DASH.LST" });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(r.err, QByteArray());
    // Without the "--" the same word is taken for an option, which is a usage error and gives exit
    // code 2.
    QCOMPARE(run({ "index", "-DASH.LST" }).code, 2);
}

// Plants a well-formed but false index to tell reading from scanning: the reply "1 topics" can
// come only from the planted file, and "4 topics" only from a scan. The --rebuild run must pass
// over the planted file although its stamp is current, and write the true index in its place.
void TavolistTest::rebuild()
{
    const QString list = writeList("RB.LST", kList);
    QCOMPARE(run({ "index", list }).code, 0);
    const std::string index = spath("RB.tavov");
    // One topic of the whole text fits any list.
    QVERIFY(support::writeBytes(index, support::indexLine("Bogus", 'A', 0, kList.size(), "")));
    // Must follow the write, which changes the time. With any other stamp the planted index would
    // count as stale and the next run would scan.
    QVERIFY(support::setMtime(index, kT0));
    QCOMPARE(run({ "index", list }).out, QByteArray("1 topics, from the index file\n"));

    const Snapshot before = Snapshot::of(list.toStdString());
    const Run r = run({ "index", "--rebuild", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(support::readBytes(index), kIndex);
    QVERIFY(Snapshot::of(list.toStdString()) == before);
    QCOMPARE(run({ "index", list }).out, QByteArray("4 topics, from the index file\n"));
}

void TavolistTest::noIndex()
{
    const QString list = writeList("NI.LST", kList);
    const std::string index = spath("NI.tavov");

    // No index exists yet, so the option has to prevent the writing of one while the answer still
    // comes from a scan.
    Run r = run({ "index", "--no-index", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QVERIFY(!support::exists(index));

    // A current index is still read; a stale one is left alone.
    QCOMPARE(run({ "index", list }).code, 0);
    // Here the option stands after the list, so both positions are covered.
    QCOMPARE(run({ "index", list, "--no-index" }).out, QByteArray("4 topics, from the index file\n"));
    // A text without separators counts as a single topic, hence "1 topics" below. The later stamp
    // makes the existing index stale.
    writeList("NI.LST", joinLines({ "only text" }), kT0 + 20);
    const Snapshot stale = Snapshot::of(index);
    QCOMPARE(run({ "index", "--no-index", list }).out, QByteArray("1 topics, scanned\n"));
    // --rebuild forces the scan and --no-index still forbids the writing, so the old index
    // survives both options together.
    QCOMPARE(run({ "index", "--rebuild", "--no-index", list }).out, QByteArray("1 topics, scanned\n"));
    QVERIFY(Snapshot::of(index) == stale);
}

// In text format a topic is one line of identifier, category, offset, length and title, divided by
// tabs.
void TavolistTest::topics_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");

    // clang-format off
    QTest::newRow("all") << QStringList {} << kTopicLines[0] + kTopicLines[1] + kTopicLines[2] + kTopicLines[3];
    QTest::newRow("category B") << QStringList { "--category", "B" } << kTopicLines[1];
    // Two records carry this category, the list's own header and Admin, and they come out in list
    // order.
    QTest::newRow("category !") << QStringList { "--category", "!" } << kTopicLines[0] + kTopicLines[2];
    QTest::newRow("case matters") << QStringList { "--category", "b" } << QByteArray();
    // A category without topics is not an error: the output is empty and the exit code, checked in
    // topics(), is still 0.
    QTest::newRow("absent category") << QStringList { "--category", "Z" } << QByteArray();
    // --codepage matters for JSON only. Text output passes the title byte 0xE9 through unchanged,
    // so the expectation equals that of the first row.
    QTest::newRow("code page leaves text as bytes") << QStringList { "--codepage", "1252" } << kTopicLines[0] + kTopicLines[1] + kTopicLines[2] + kTopicLines[3];
    // clang-format on
    const QByteArray info = "{\"id\":\"[List Info]\",\"category\":\"!\",\"offset\":0,\"length\":8,\"title\":\"\"}";
    const QByteArray one = "{\"id\":\"1000\",\"category\":\"B\",\"offset\":50,\"length\":17,\"title\":\"Title one\"}";
    const QByteArray admin = "{\"id\":\"Admin\",\"category\":\"!\",\"offset\":109,\"length\":3,\"title\":\"\"}";
    // The one title byte 0xE9 is decoded by code page: in 437 it is U+0398, written as CE 98 in
    // UTF-8, and in 1252 it is U+00E9, written as C3 A9.
    const QByteArray cafe437 = "{\"id\":\"21\",\"category\":\"D\",\"offset\":154,\"length\":16,\"title\":\"Caf\xCE\x98\"}";
    const QByteArray cafe1252 = "{\"id\":\"21\",\"category\":\"D\",\"offset\":154,\"length\":16,\"title\":\"Caf\xC3\xA9\"}";
    // clang-format off
    QTest::newRow("json, code page 437 by default") << QStringList { "--format", "json" }
                                                    << "[\n" + info + ",\n" + one + ",\n" + admin + ",\n" + cafe437 + "\n]\n";
    QTest::newRow("json, code page 437") << QStringList { "--codepage", "437", "--format", "json", "--category", "D" }
                                         << "[\n" + cafe437 + "\n]\n";
    QTest::newRow("json, code page 1252") << QStringList { "--format", "json", "--codepage", "1252", "--category", "D" }
                                          << "[\n" + cafe1252 + "\n]\n";
    // The empty array is written on one line, without the line breaks that surround the objects in
    // the other rows.
    QTest::newRow("json, no topic") << QStringList { "--format", "json", "--category", "Z" } << QByteArray("[]\n");
    // clang-format on
}

void TavolistTest::topics()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);

    const QString list = writeList("TOPICS.LST", kList);
    // Titles reach the output by two routes, from the list's text and from the index record, and
    // both must yield the same bytes.
    for (int pass = 0; pass < 2; ++pass) { // scanned, then from the index file
        const Run r = run(QStringList { "topics" } + options + QStringList { list });
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QByteArray());
    }
}

void TavolistTest::show_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("expected");

    // The tab is kept here, although the index title shows a space: show copies the bytes of the
    // list. Qt Test stores a bare string literal as a QString, which suits the id column, while
    // the byte columns need an explicit QByteArray.
    QTest::newRow("topic with a tab") << kList << "1000" << QByteArray("Title\tone\r\nbody\r\n");
    QTest::newRow("list info") << kList << "[List Info]" << QByteArray("Header\r\n");
    QTest::newRow("information topic") << kList << "Admin" << QByteArray("x\r\n");
    QTest::newRow("last topic, high byte") << kList << "21" << QByteArray("Caf\xE9\r\nline two\r\n");
    // The line ends of the list are kept, so an LF list must not come out with CR LF.
    const QByteArray lf = joinLines({ "Head", separator('B', "1"), "T", "b", separator('D', "2"), "U" }, support::kLf);
    QTest::newRow("LF list") << lf << "1" << QByteArray("T\nb\n");
    // The false leaves off the last line end, and show must not add one.
    const QByteArray open = joinLines({ "Head", separator('B', "1"), "T", "last" }, support::kCrLf, false);
    // clang-format off
    QTest::newRow("no final line end") << open << "1" << QByteArray("T\r\nlast");
    // Without any separator the whole file is one topic, and its identifier is the file's name.
    // This ties the row to the name SHOW.LST used in show().
    QTest::newRow("whole file") << QByteArray("plain\ntext") << "SHOW.LST" << QByteArray("plain\ntext");
    // The sizes are given because a QByteArray made from a plain literal would stop at the first
    // NUL. "a\0b\r\n" has 5 bytes, and with "T\r\n" in front the output has 8.
    QTest::newRow("NUL bytes") << QByteArray("Head\r\n" + separator('B', "1") + "\r\nT\r\n" + QByteArray("a\0b\r\n", 5))
                               << "1" << QByteArray("T\r\na\0b\r\n", 8);
    // clang-format on
}

void TavolistTest::show()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, id);
    QFETCH(QByteArray, expected);

    const QString list = writeList("SHOW.LST", bytes);
    const Snapshot before = Snapshot::of(list.toStdString());
    // The first pass scans and writes the index; the second finds the topic through the index.
    for (int pass = 0; pass < 2; ++pass) {
        const Run r = run({ "show", list, id });
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QByteArray());
    }
    QVERIFY(Snapshot::of(list.toStdString()) == before);
}

// Three topics share the identifier R1B. The rows cover the ways to choose one of them and the
// exit codes: 0 for a found topic, 1 for a choice that matches nothing, 2 for a value that is not
// allowed.
void TavolistTest::sharedIdentifier_data()
{
    QTest::addColumn<QStringList>("arguments"); // SHARED.LST is the list
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // what it holds; empty: nothing at all

    // Topics at 48, 93 and 138.
    // clang-format off
    QTest::newRow("show: the first, with a note") << QStringList { "show", "SHARED.LST", "R1B" } << 0 << QByteArray("A\r\n")
                                                  << QByteArray("SHARED.LST; the first is taken (--nth N or --offset N names another)");
    QTest::newRow("show: the second") << QStringList { "show", "--nth", "2", "SHARED.LST", "R1B" } << 0 << QByteArray("B\r\n")
                                      << QByteArray();
    // Only three topics exist, so 4 is a valid number that finds nothing and gives code 1, while 0
    // in a later row is a usage error and gives code 2.
    QTest::newRow("show: beyond the last") << QStringList { "show", "--nth", "4", "SHARED.LST", "R1B" } << 1 << QByteArray()
                                           << QByteArray("SHARED.LST, not 4");
    // An offset alone is enough, so the identifier may be left out.
    QTest::newRow("show: by offset") << QStringList { "show", "--offset", "138", "SHARED.LST" } << 0
                                     << QByteArray("C see #01234\r\n") << QByteArray();
    QTest::newRow("show: by offset and id") << QStringList { "show", "--offset", "93", "SHARED.LST", "R1B" } << 0
                                            << QByteArray("B\r\n") << QByteArray();
    // The offset must be the exact start of a topic. 94 lies one byte inside the topic at 93 and
    // is not rounded to it.
    QTest::newRow("show: no topic there") << QStringList { "show", "--offset", "94", "SHARED.LST" } << 1 << QByteArray()
                                          << QByteArray("no topic at offset 94 in ");
    QTest::newRow("show: nth 0") << QStringList { "show", "--nth", "0", "SHARED.LST", "R1B" } << 2 << QByteArray()
                                 << QByteArray("--nth needs a number from 1");
    // The first topic holds no link, so the output is empty with code 0. The note on standard
    // error tells the user that other topics share the identifier.
    QTest::newRow("links: the first has none") << QStringList { "links", "SHARED.LST", "R1B" } << 0 << QByteArray()
                                               << QByteArray("stands 3 times");
    QTest::newRow("links: the third") << QStringList { "links", "--nth", "3", "SHARED.LST", "R1B" } << 0
                                      << QByteArray("#01234\t-\n") << QByteArray();
    QTest::newRow("links: by offset") << QStringList { "links", "--offset", "138", "SHARED.LST" } << 0
                                      << QByteArray("#01234\t-\n") << QByteArray();
    // clang-format on
}

void TavolistTest::sharedIdentifier()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const QString list = writeList("SHARED.LST",
        joinLines({ "Head", separator('B', "R1B"), "A", separator('C', "R1B"), "B", separator('D', "R1B"), "C see #01234" }));
    // The rows are built before init() makes the folder for a row, so they cannot hold the real
    // path. A word equal to SHARED.LST is replaced by it here.
    for (QString& a : arguments)
        if (a == "SHARED.LST")
            a = list;
    const Run r = run(arguments);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    // An empty expectation is compared exactly, because contains() is true for an empty string and
    // would let any message pass.
    if (err.isEmpty())
        QCOMPARE(r.err, QByteArray());
    else
        QVERIFY2(r.err.contains(err), r.err.constData());
}

void TavolistTest::showMissingTopic()
{
    const QString list = writeList("MISS.LST", kList);
    // "100" is the beginning of 1000, and "1000 " is the same identifier with a space added:
    // identifiers must match as a whole, without trimming.
    for (const QString id : { "nope", "", "100", "1000 " }) {
        const Run r = run({ "show", list, id });
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(!r.err.isEmpty());
    }
}

// An old index with the list's stamp may point past the end of a new list: it is stale.
void TavolistTest::showStaleIndex()
{
    // Leaves a current index whose last record ends at byte 170.
    const QString list = writeList("STALE.LST", kList);
    QCOMPARE(run({ "index", list }).code, 0);
    // The list shrinks within the index's time slot: the old records no
    // longer fit it, so the list is scanned again and has no topic 21.
    writeList("STALE.LST", "short\r\n", kT0);
    // The list now has 7 bytes under the same stamp, so only the range of the records can reveal
    // that the index is out of date.
    const Run r = run({ "show", list, "21" });
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains("no topic"), r.err.constData());
    // The list has no separator, so it is one topic named after the file. Its 7 bytes include a
    // final CR LF that is not part of the topic, which leaves the 5 bytes of "short".
    QCOMPARE(run({ "show", list, "STALE.LST" }).out, QByteArray("short"));

    // A damaged index whose numbers are not numbers, after a good line.
    QVERIFY(support::writeBytes(spath("STALE.tavov"),
        support::rawIndexLine("STALE.LST", '-', "0", "5", "") + support::rawIndexLine("X", 'B', "zz", "1", "")));
    // With the list's stamp the damaged index is not passed over as merely old.
    QVERIFY(support::setMtime(spath("STALE.tavov"), kT0));
    // A topic that is only missing gives code 1. The 2 shows that a record with an unreadable
    // offset is reported as a failure and not as an absent topic.
    QCOMPARE(run({ "show", list, "X" }).code, 2);
}

void TavolistTest::help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
    QTest::newRow("help") << "help";
}

void TavolistTest::help()
{
    QFETCH(QString, option);
    const Run r = run({ option });
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith("Usage:\n"));
    // These words must appear somewhere in the text; the wording around them is free. The missing
    // word itself is shown as the failure message.
    for (const char* command : { "tavolist index", "tavolist topics", "tavolist show", "--rebuild", "--no-index", "--category" })
        QVERIFY2(r.out.contains(command), command);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.out, run({ "--help" }).out);
}

// Quotes, backslashes and control bytes are escaped; the rest is UTF-8, and
// a JSON reader gets the title back as the viewer shows it.
void TavolistTest::jsonIsEscaped()
{
    // The last three high bytes are box-drawing characters in code page 437, the default, and
    // become U+2554, U+2550 and U+2557. The slash is there because JSON allows escaping it, and
    // the tool is expected not to.
    const QByteArray title = "say \"hi\" \\ x\x01y\x1F\x7F \xC9\xCD\xBB /";
    const QString list = writeList("JSON.LST", joinLines({ "Header", separator('B', "id\"\\"), title, "body" }));
    const Run r = run({ "topics", "--format", "json", "--category", "B", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray());
    QVERIFY2(r.out.contains("\"say \\\"hi\\\" \\\\ x\\u0001y\\u001f\\u007f \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 /\""),
        r.out.constData());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray topics = document.array();
    QCOMPARE(topics.size(), 1);
    const QJsonObject topic = topics.at(0).toObject();
    QCOMPARE(topic.value("id").toString(), QString("id\"\\"));
    QCOMPARE(topic.value("title").toString(), QString::fromUtf8("say \"hi\" \\ x\u0001y\u001f\u007f \u2554\u2550\u2557 /"));
    // 8 bytes of header line and 42 of separator, the same as with a plain identifier: the quote
    // and the backslash do not disturb the scan.
    QCOMPARE(topic.value("offset").toInt(), 50);
    QCOMPARE(topic.value("category").toString(), QString("B"));
}

// The version comes from the project's version, through the viewer's version table.
void TavolistTest::version()
{
    const Run r = run({ "--version" });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray());
    const QList<QByteArray> lines = r.out.split('\n');
    // TAVO_PROJECT_VERSION is a string literal from the build, joined to the text before it.
    // value() gives an empty array for a line that is not there, so short output fails the
    // comparison and does not stop the program.
    QCOMPARE(lines.value(0), QByteArray("tavolist (TAVO Viewer) Version " TAVO_PROJECT_VERSION));
    QVERIFY2(lines.value(1).startsWith("Copyright"), r.out.constData());
    QVERIFY(run({ "--help" }).out.contains("tavolist --version"));
}

// The messages stand without the "tavolist: " in front and the hint line after them; usageErrors()
// adds both.
void TavolistTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    // clang-format off
    QTest::newRow("nothing")                         << QStringList {} << QByteArray("a command is needed");
    QTest::newRow("unknown command")                 << QStringList { "list", "L.LST" } << QByteArray("unknown command list");
    QTest::newRow("index without a list")            << QStringList { "index" } << QByteArray("index needs a LIST");
    QTest::newRow("index with two lists")            << QStringList { "index", "L.LST", "L.LST" } << QByteArray("more than one list given");
    QTest::newRow("index, unknown option")           << QStringList { "index", "--force", "L.LST" } << QByteArray("unknown option --force");
    QTest::newRow("topics without a list")           << QStringList { "topics" } << QByteArray("topics needs a LIST");
    QTest::newRow("topics, category without value")  << QStringList { "topics", "L.LST", "--category" } << QByteArray("--category needs a category character");
    QTest::newRow("topics, unknown option")          << QStringList { "topics", "-x", "L.LST" } << QByteArray("unknown option -x");
    // An unknown option is refused after the list as well as before it.
    QTest::newRow("topics, unknown option after")    << QStringList { "topics", "L.LST", "--all" } << QByteArray("unknown option --all");
    QTest::newRow("topics with two lists")           << QStringList { "topics", "L.LST", "L.LST" } << QByteArray("more than one list given");
    QTest::newRow("topics, unknown format")          << QStringList { "topics", "--format", "csv", "L.LST" } << QByteArray("unknown format csv (text or json)");
    QTest::newRow("topics, format without value")    << QStringList { "topics", "L.LST", "--format" } << QByteArray("--format needs text or json");
    QTest::newRow("topics, unknown code page")       << QStringList { "topics", "--codepage", "850", "L.LST" } << QByteArray("unknown code page 850 (437 or 1252)");
    QTest::newRow("topics, code page without value") << QStringList { "topics", "L.LST", "--codepage" } << QByteArray("--codepage needs 437 or 1252");
    QTest::newRow("show without arguments")          << QStringList { "show" } << QByteArray("show needs a LIST and an ID");
    QTest::newRow("show without an id")              << QStringList { "show", "L.LST" } << QByteArray("show needs a LIST and an ID");
    QTest::newRow("show with too much")              << QStringList { "show", "L.LST", "1000", "21" } << QByteArray("show needs a LIST and an ID");
    QTest::newRow("show, unknown option")            << QStringList { "show", "--first", "L.LST", "1000" } << QByteArray("unknown option --first");
    // The missing value is reported first, although the list and the identifier are missing too.
    QTest::newRow("show, nth without value")         << QStringList { "show", "--nth" } << QByteArray("--nth needs a number");
    QTest::newRow("show, nth of 0")                  << QStringList { "show", "--nth", "0", "L.LST", "1000" } << QByteArray("--nth needs a number from 1, not \"0\"");
    QTest::newRow("show, offset not a number")       << QStringList { "show", "--offset", "5x", "L.LST" } << QByteArray("--offset needs a number, not \"5x\"");
    QTest::newRow("links, unknown option")           << QStringList { "links", "-v", "L.LST", "1000" } << QByteArray("unknown option -v");
    QTest::newRow("links, offset without value")     << QStringList { "links", "--offset" } << QByteArray("--offset needs a number");
    QTest::newRow("links with too much")             << QStringList { "links", "L.LST", "1000", "21" } << QByteArray("links needs a LIST and an ID");
    QTest::newRow("resolve, unknown option")         << QStringList { "resolve", "--to", "21", "L.LST", "INT 21" } << QByteArray("unknown option --to");
    QTest::newRow("resolve, from without value")     << QStringList { "resolve", "--from" } << QByteArray("--from needs a topic ID");
    QTest::newRow("resolve with too much")           << QStringList { "resolve", "L.LST", "INT 21", "INT 10" } << QByteArray("resolve needs a LIST and a TARGET");
    QTest::newRow("find with too much")              << QStringList { "find", "L.LST", "one", "two" } << QByteArray("find needs a LIST and a TEXT");
    QTest::newRow("grep with too much")              << QStringList { "grep", "L.LST", "one", "two" } << QByteArray("grep needs a LIST and a TEXT");
    QTest::newRow("bookmarks, unknown option")       << QStringList { "bookmarks", "--all" } << QByteArray("unknown option --all");
    QTest::newRow("bookmarks, settings no value")    << QStringList { "bookmarks", "--settings" } << QByteArray("--settings needs a FILE");
    QTest::newRow("bookmarks, code page no value")   << QStringList { "bookmarks", "--settings", "S.INI", "--codepage" } << QByteArray("--codepage needs 437 or 1252");
    // bookmarks words this differently from the topics row with the same value, so the two
    // expectations are not interchangeable.
    QTest::newRow("bookmarks, unknown code page")    << QStringList { "bookmarks", "--codepage", "850" } << QByteArray("--codepage takes 437 or 1252");
    QTest::newRow("bookmarks with a list")           << QStringList { "bookmarks", "L.LST" } << QByteArray("bookmarks takes no LIST, not \"L.LST\"");
    // clang-format on
}

// A usage error touches nothing: no index appears beside the list.
void TavolistTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    // The list exists and could be indexed, so the missing index at the end shows that the
    // arguments are judged before any index is written.
    writeList("L.LST", kList);
    const Run r = run(arguments);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QByteArray());
    // The whole of standard error is compared, so an additional line would fail the test.
    QCOMPARE(r.err, "tavolist: " + message + "\nTry 'tavolist --help'.\n");
    QVERIFY(!support::exists(spath("L.tavov")));
}

void TavolistTest::listNotOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("message"); // after the list's path; the whole message when missing

    // Each command that opens a list says what stands there, as the viewer's box does.
    for (const char* command : { "index", "topics", "show", "find", "links", "resolve", "grep" }) {
        // The "@" stands for the list's path, which is not known until the row runs. For the other
        // kinds the text begins at the quote that closes the path.
        QTest::addRow("missing, %s", command) << "missing" << command << QByteArray("Unable to find \"@\" !");
        QTest::addRow("folder, %s", command) << "folder" << command << QByteArray("\": it is a folder, not a list file !");
        QTest::addRow("2 GiB, %s", command) << "huge" << command << QByteArray("\": it is 2 GiB or more, too large for a list !");
        QTest::addRow("FIFO, %s", command) << "fifo" << command << QByteArray("\": it is a FIFO (named pipe), not a list file !");
        QTest::addRow("link loop, %s", command)
            << "loop" << command << QByteArray("\": it is a loop of symbolic links, not a list file !");
        QTest::addRow("link to /dev/zero, %s", command)
            << "zero" << command << QByteArray("\": it is a character device, not a list file !");
    }
}

void TavolistTest::listNotOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QByteArray, message);

    const QString list = path("X.LST");
    const std::string at = spath("X.LST");
    if (kind == "folder")
        QVERIFY(QDir(m_dir->path()).mkdir("X.LST"));
    // One byte past the largest signed 32-bit number: 1 << 31 is 2147483648. The shift is done in
    // off_t because it would overflow an int. truncate makes a sparse file that takes hardly any
    // disk space, and the row is skipped where that is not possible.
    if (kind == "huge") {
        writeList("X.LST", kList);
        if (::truncate(at.c_str(), off_t(1) << 31) != 0)
            QSKIP("cannot make a sparse file of 2 GiB here");
    }
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(at.c_str(), 0644), 0);
    // The link names itself, so following it never reaches a file.
    if (kind == "loop")
        QCOMPARE(::symlink("X.LST", at.c_str()), 0);
    // Reading this device never comes to an end, so the tool has to look at the kind of file
    // first.
    if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", at.c_str()), 0);
    QStringList arguments { command, list };
    // These commands need a second argument. Without it they would fail with a usage error, which
    // has the same exit code 2, and the file would not be tried at all.
    if (command == "show" || command == "links")
        arguments << "1000";
    if (command == "find" || command == "grep")
        arguments << "x";
    if (command == "resolve")
        arguments << "INT 21";
    const Run r = run(arguments);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QByteArray());
    const QByteArray expected = kind == "missing" ? QByteArray(message).replace("@", list.toUtf8())
                                                  : "Unable to open \"" + list.toUtf8() + message;
    QVERIFY2(r.err.contains(expected), r.err.constData());
    QVERIFY(!support::exists(spath("X.tavov")));
}

// An index takes a new file's mode, not its read-only list's; one made
// read-only cannot be replaced by a later scan: the tool still answers from
// the scan and says why the index is old.
void TavolistTest::readOnlyIndex()
{
    // The tool inherits the mask, so a new file gets 0666 without 022, which is 0644, whatever
    // mask the tests were started with.
    const mode_t mask = ::umask(022);
    // The mask belongs to the whole process, and a failing check returns early; the guard restores
    // it on either way out.
    auto restore = qScopeGuard([mask] { ::umask(mask); });
    const QString list = writeList("RO.LST", kList);
    QVERIFY(::chmod(list.toStdString().c_str(), 0444) == 0);
    QCOMPARE(run({ "index", list }).out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(support::modeOf(spath("RO.tavov")), 0644u);
    QVERIFY(::chmod(spath("RO.tavov").c_str(), 0444) == 0);

    // writeList makes the list writable again before replacing it, hence the second chmod below.
    // The later stamp makes the read-only index stale.
    writeList("RO.LST", joinLines({ "Head", separator('V', "10"), "Video" }), kT0 + 10);
    QVERIFY(::chmod(list.toStdString().c_str(), 0444) == 0);
    const Snapshot index = Snapshot::of(spath("RO.tavov"));
    Run r = run({ "index", list });
    // Failing to save the index is only a message on standard error; the command itself still
    // succeeds.
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("2 topics, scanned\n"));
    QVERIFY2(r.err.contains("Unable to create indexfile !"), r.err.constData());
    r = run({ "topics", "--category", "V", list });
    QCOMPARE(r.code, 0);
    // "Head" with CR LF is 6 bytes, and 42 for the separator give offset 48; "Video" with CR LF is
    // 7. These numbers are those of the new text, so the old index was not used.
    QCOMPARE(r.out, QByteArray("10\tV\t48\t7\tVideo\n"));
    QVERIFY(Snapshot::of(spath("RO.tavov")) == index);
}

// A list reached through a link at another list's index path is its own
// index path; rebuilding must not empty it.
void TavolistTest::listNamedLikeIndex()
{
    // SELF.LST is a link to SELF.tavov, and SELF.tavov is also the name its index would get.
    // Writing the index there would overwrite the text of the list.
    const QString target = writeList("SELF.tavov", kList);
    const QString list = QDir(m_dir->path()).filePath("SELF.LST");
    QVERIFY(QFile::link(target, list));
    const Snapshot before = Snapshot::of(target.toStdString());
    QCOMPARE(run({ "index", list }).code, 0);
    const Run r = run({ "index", "--rebuild", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QVERIFY2(r.err.contains("Unable to create indexfile !"), r.err.constData());
    QVERIFY(Snapshot::of(target.toStdString()) == before);
}

void TavolistTest::hostileIndexPath_data()
{
    QTest::addColumn<QString>("kind");
    // Whether the tool must say that it could not create the index. A link at the index path can
    // be replaced by a new file, so those two rows expect no message.
    QTest::addColumn<bool>("error2");
    QTest::newRow("symbolic link to another file") << "symlink" << false;
    QTest::newRow("hard link to another file") << "hardlink" << false;
    QTest::newRow("folder with the list's time") << "folder" << true;
    QTest::newRow("FIFO with the list's time") << "fifo" << true;
    QTest::newRow("read-only old index") << "read-only" << true;
}

// Whatever stands at the index path, index answers from a scan, says when
// the index cannot be written, never hangs and never writes through a link.
void TavolistTest::hostileIndexPath()
{
    QFETCH(QString, kind);
    QFETCH(bool, error2);

    const QString list = writeList("H.LST", kList);
    const std::string index = spath("H.tavov");
    const std::string precious = spath("precious.txt");
    QVERIFY(support::writeBytes(precious, "keep\n"));
    QVERIFY(::chmod(precious.c_str(), 0600) == 0);
    // The age differs from the list's, so the file reached through a link at the index path does
    // not pass for a current index.
    QVERIFY(support::setMtime(precious, kT0 - 100));
    if (kind == "symlink")
        QVERIFY(::symlink(precious.c_str(), index.c_str()) == 0);
    // Both names share one file, so writing the index in place would change precious.txt too. Only
    // a new file put under the index name keeps it intact.
    if (kind == "hardlink")
        QVERIFY(::link(precious.c_str(), index.c_str()) == 0);
    if (kind == "folder")
        QVERIFY(::mkdir(index.c_str(), 0755) == 0);
    if (kind == "fifo")
        QVERIFY(::mkfifo(index.c_str(), 0644) == 0);
    if (kind == "read-only") {
        QVERIFY(support::writeBytes(index, kIndex));
        QVERIFY(::chmod(index.c_str(), 0444) == 0);
    }
    // With the list's own time these look current by stamp alone, so the tool must also notice
    // that they are not regular files. Opening the FIFO to read could hang.
    if (kind == "folder" || kind == "fifo")
        QVERIFY(support::setMtime(index, kT0));
    // The content is correct but 10 seconds too old, so the expected scan comes from the stamp,
    // and the read-only mode keeps the new index from replacing it.
    if (kind == "read-only")
        QVERIFY(support::setMtime(index, kT0 - 10));
    const Snapshot before = Snapshot::of(precious);

    const Run r = run({ "index", list });
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray("4 topics, scanned\n"));
    QCOMPARE(r.err.contains("Unable to create indexfile !"), error2);
    QVERIFY(Snapshot::of(precious) == before);
    // The index path now holds a real index while precious.txt is unchanged, so the link was
    // replaced and not followed. The second run then reads that new file.
    if (!error2) {
        QCOMPARE(support::readBytes(index), kIndex);
        QCOMPARE(run({ "index", list }).out, QByteArray("4 topics, from the index file\n"));
    }
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TavolistTest)
#include "tavolist_test.moc"
