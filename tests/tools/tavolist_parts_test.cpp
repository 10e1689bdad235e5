// A list published in parts, through the command-line tool: the set reads
// exactly as the file its parts join into.

#include "support/list_files.h"
#include "support/tavolist_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using support::joinLines;
using support::separator;
using support::Snapshot;

namespace {

constexpr std::time_t kT0 = 1700000000;

// The first part opens with the list's header; each later one with the
// two lines of the published parts, which end the last topic of the part
// before: the section topic at A's end, the topic B's last bytes begin.
// B ends on a CR whose LF starts C, so that a line end spans two parts.
const QByteArray kPartA = joinLines({ "The list's header", "", separator('A', "1000"), "INT 10 - first", "text of one",
    separator('B', "2000"), "INT 20 - second", "see INT 30", separator('!', "---Section") });
const QByteArray kPartB = joinLines({ "Interrupt List, part 2 of 4", "Copyright nobody", separator('C', "3000"), "INT 30 - third",
                                        "crosses into C", separator('D', "4000"), "INT 40 - fourth", "begun in B" },
                              support::kCrLf, false)
    + "\r";
const QByteArray kPartC = "\n"
    + joinLines(
        { "Interrupt List, part 3 of 4", "Copyright nobody", "ended in C", separator('E', "5000"), "INT 50 - fifth", "text" });
const QByteArray kPartD = joinLines(
    { "Interrupt List, part 4 of 4", "Copyright nobody", separator('F', "6000"), "INT 60 - last", "the end" });
// Past the last part the count names: no part of the set.
const QByteArray kStray = joinLines({ separator('G', "7000"), "INT 70 - stray" });

using Run = support::TavolistRun;

} // namespace

class TavolistPartsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void topicsOfTheSetAreThoseOfTheJoinedList_data();
    void topicsOfTheSetAreThoseOfTheJoinedList();
    void everyTopicShowsAsInTheJoinedList();
    void oneIndexForTheSetNothingWrittenIntoAPart();
    void aPartThatChangesMakesTheIndexStale();
    void missingPartIsPassedOverAndNamed();
    void partAlone();
    void grepAcrossTheParts();

private:
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }
    std::string spath(const QString& name) const { return path(name).toStdString(); }
    void write(const QString& name, const QByteArray& bytes, std::time_t mtime = kT0);
    void writeSet();
    Run run(const QStringList& arguments) { return support::runTavolist(m_dir->path(), arguments); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_cache;
};

void TavolistPartsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_cache = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cache->isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache->path()));
}

void TavolistPartsTest::write(const QString& name, const QByteArray& bytes, std::time_t mtime)
{
    if (!support::writeBytes(spath(name), bytes) || !support::setMtime(spath(name), mtime))
        qFatal("cannot write %s", qPrintable(name));
}

void TavolistPartsTest::writeSet()
{
    write("PARTS.A", kPartA);
    write("PARTS.B", kPartB);
    write("PARTS.C", kPartC);
    write("PARTS.D", kPartD, kT0 + 60);
    write("PARTS.E", kStray);
    write("JOINED.LST", kPartA + kPartB + kPartC + kPartD);
}

void TavolistPartsTest::topicsOfTheSetAreThoseOfTheJoinedList_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("the first part") << "PARTS.A";
    QTest::newRow("a middle part") << "PARTS.C";
    QTest::newRow("the last part") << "PARTS.D";
}

void TavolistPartsTest::topicsOfTheSetAreThoseOfTheJoinedList()
{
    QFETCH(QString, part);
    writeSet();
    const Run joined = run({ "topics", "JOINED.LST" });
    QCOMPARE(joined.code, 0);
    QCOMPARE(joined.out,
        QByteArray("[List Info]\t!\t0\t21\t\n"
                   "1000\tA\t63\t29\tINT 10 - first\n"
                   "2000\tB\t134\t29\tINT 20 - second\n"
                   "Section\t!\t205\t47\t\n"
                   "3000\tC\t294\t32\tINT 30 - third\n"
                   "4000\tD\t368\t88\tINT 40 - fourth\n"
                   "5000\tE\t498\t69\tINT 50 - fifth\n"
                   "6000\tF\t609\t24\tINT 60 - last\n"));
    for (const QStringList& arguments :
        { QStringList { "topics", part }, QStringList { "topics", path(part) }, QStringList { "index", part } }) {
        const Run set = run(arguments);
        QCOMPARE(set.code, 0);
        QCOMPARE(set.err, QByteArray());
        if (arguments.first() == "topics")
            QCOMPARE(set.out, joined.out);
    }
    // Once more from the set's index.
    QCOMPARE(run({ "index", part }).out, QByteArray("8 topics, from the index file\n"));
    QCOMPARE(run({ "topics", part }).out, joined.out);
}

void TavolistPartsTest::everyTopicShowsAsInTheJoinedList()
{
    writeSet();
    const QList<QByteArray> lines = run({ "topics", "JOINED.LST" }).out.split('\n');
    int shown = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QByteArray offset = line.split('\t').at(2);
        const Run joined = run({ "show", "--offset", offset, "JOINED.LST" });
        const Run set = run({ "show", "--offset", offset, "PARTS.B" });
        QCOMPARE(joined.code, 0);
        QCOMPARE(set.code, 0);
        QCOMPARE(set.out, joined.out);
        ++shown;
    }
    QCOMPARE(shown, 8);
    // The topics that span two parts read whole.
    QCOMPARE(run({ "show", "PARTS.A", "Section" }).out, QByteArray("Interrupt List, part 2 of 4\r\nCopyright nobody\r\n"));
    QCOMPARE(run({ "show", "PARTS.A", "4000" }).out,
        QByteArray("INT 40 - fourth\r\nbegun in B\r\nInterrupt List, part 3 of 4\r\nCopyright nobody\r\nended in C\r\n"));
}

void TavolistPartsTest::oneIndexForTheSetNothingWrittenIntoAPart()
{
    writeSet();
    const Snapshot a = Snapshot::of(spath("PARTS.A"));
    const Snapshot c = Snapshot::of(spath("PARTS.C"));
    QCOMPARE(run({ "index", "PARTS.C" }).out, QByteArray("8 topics, scanned\n"));
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("8 topics, from the index file\n"));
    QCOMPARE(run({ "index", "JOINED.LST" }).out, QByteArray("8 topics, scanned\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
        (QStringList { "JOINED.LST", "JOINED.tavov", "PARTS.A", "PARTS.B", "PARTS.C", "PARTS.D", "PARTS.E",
            "PARTS.parts.tavov" }));
    QVERIFY(Snapshot::of(spath("PARTS.A")) == a);
    QVERIFY(Snapshot::of(spath("PARTS.C")) == c);
    // Stamped with the time of the last part, as the joined list would be;
    // its first line names every part's size and time.
    QCOMPARE(support::mtimeOf(spath("PARTS.parts.tavov")).tv_sec, kT0 + 60);
    const QByteArray index = support::readBytes(spath("PARTS.parts.tavov"));
    QVERIFY(index.startsWith("parts A:"));
    QVERIFY(index.contains(" D:" + QByteArray::number(kPartD.size()) + ":"));
    QVERIFY(!index.contains(" E:"));
    // The records after it are those of the joined list's index.
    QCOMPARE(index.mid(index.indexOf("\r\n") + 2), support::readBytes(spath("JOINED.tavov")));
}

void TavolistPartsTest::aPartThatChangesMakesTheIndexStale()
{
    writeSet();
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("8 topics, scanned\n"));
    // A middle part of another time, all else as it was.
    QVERIFY(support::setMtime(spath("PARTS.B"), kT0 + 2));
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("8 topics, scanned\n"));
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("8 topics, from the index file\n"));
    // A part added in a gap.
    QVERIFY(QFile::remove(path("PARTS.C")));
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("7 topics, scanned\n"));
    write("PARTS.C", kPartC);
    QCOMPARE(run({ "index", "PARTS.A" }).out, QByteArray("8 topics, scanned\n"));
}

void TavolistPartsTest::missingPartIsPassedOverAndNamed()
{
    write("GAP.A", kPartA);
    write("GAP.B", kPartB);
    write("GAP.D", kPartD);
    write("JOINED.LST", kPartA + kPartB + kPartD);
    const Run set = run({ "topics", "GAP.D" });
    QCOMPARE(set.code, 0);
    QCOMPARE(set.out, run({ "topics", "JOINED.LST" }).out);
    // grep names the list as the window's status bar does: the letters found.
    const Run found = run({ "grep", "GAP.A", "last" });
    QCOMPARE(found.out, QByteArray("GAP (parts A, B, D; C missing)\t6000\t1\t10\tINT 60 - last\n"));
}

void TavolistPartsTest::partAlone()
{
    writeSet();
    for (const QStringList& arguments :
        { QStringList { "--part-alone", "topics", "PARTS.C" }, QStringList { "topics", "--part-alone", "PARTS.C" } }) {
        const Run alone = run(arguments);
        QCOMPARE(alone.code, 0);
        QCOMPARE(alone.out, QByteArray("[List Info]\t!\t0\t60\t\n5000\tE\t102\t22\tINT 50 - fifth\n"));
    }
    QCOMPARE(run({ "--part-alone", "index", "PARTS.B" }).out, QByteArray("3 topics, scanned\n"));
    QVERIFY(support::exists(spath("PARTS.B.tavov")));
    QVERIFY(!support::exists(spath("PARTS.parts.tavov")));
    // A part past the set's last letter is a list of its own.
    QCOMPARE(run({ "topics", "PARTS.E" }).out, QByteArray("[List Info]\t!\t0\t0\t\n7000\tG\t42\t16\tINT 70 - stray\n"));
}

void TavolistPartsTest::grepAcrossTheParts()
{
    writeSet();
    // The hit's topic begins in B; its line is the fourth of that topic.
    const Run hit = run({ "grep", "PARTS.C", "ended in" });
    QCOMPARE(hit.code, 0);
    QCOMPARE(hit.out, QByteArray("PARTS (parts A-D)\t4000\t5\t1\tended in C\n"));
    // The folder holds the joined list and the set, each once; the stray
    // part read alone is no list of the folder.
    const Run folder = run({ "grep", "--folder", "--count", "--case", m_dir->path(), "INT" });
    QCOMPARE(folder.code, 0);
    QCOMPARE(folder.out, QByteArray("JOINED.LST\t7\t7\nPARTS (parts A-D)\t7\t7\n"));
}

QTEST_GUILESS_MAIN(TavolistPartsTest)
#include "tavolist_parts_test.moc"
