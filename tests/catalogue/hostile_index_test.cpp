// Whatever stands at the index path, or however the list changed under a
// current index: the scan replaces only its own index, never writes through
// a link, never blocks, and an index that does not fit the list is stale.

#include "support/catalogue_records.h"
#include "support/list_files.h"

#include "catalogue/index_fit.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "text/lines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using support::joinLines;
using support::rawIndexLine;
using support::separator;
using support::Snapshot;
using tavo::ListCatalogue;

namespace {

constexpr std::time_t kT0 = 1700000000; // an even second

// The text before the first separator counts as a topic of its own, so a scan gives three topics,
// and the one with identifier "1000" is at position 1.
const QByteArray kList = joinLines({ "Header", separator('B', "1000"), "Title", "body", separator('D', "21"), "x" });

// Stops a test that would block forever (opening a FIFO) instead of hanging the suite.
class HangGuard {
public:
    // The default action of SIGALRM ends the process, so a blocked call brings down the whole test
    // program after 20 seconds. The destructor cancels the alarm on every way out of the function,
    // including the early return of a failed QVERIFY.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link to a regular file gives false; stat would
    // follow it and hide that the link is still there. A missing path gives false as well.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// Runs whole openings of a list in a temporary folder. A test writes the list, usually stamped
// kT0, plants something at the index path, opens the list and then checks the source reported, the
// errors, the planted object and what else lies in the folder. Where a new index is expected, its
// bytes are compared with those of an undisturbed scan, and in several tests a second opening must
// then accept it. QTest calls init before each data row, so no row sees the files of another.
class HostileIndexTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void linkAtIndexPathIsReplaced_data();
    void linkAtIndexPathIsReplaced();
    void notAFileAtIndexPath_data();
    void notAFileAtIndexPath();
    void failedScanLeavesNoIndex_data();
    void failedScanLeavesNoIndex();
    void indexMustFitTheList_data();
    void indexMustFitTheList();
    void staleIndexWithIndexingOff();
    void fitRule_data();
    void fitRule();
    void noIndexLineIsNoIndex_data();
    void noIndexLineIsNoIndex();

private:
    // Needs the folder that init creates, so it cannot be used from a data function.
    std::string path(const std::string& name) const { return m_dir->path().toStdString() + "/" + name; }
    std::string writeList(const std::string& name, const QByteArray& bytes, std::time_t mtime = kT0);
    ListCatalogue::Source open(const std::string& list, bool dontUseIndexFile = false);
    // The folder's entries other than those named: what a scan left behind.
    QStringList strayEntries(const QStringList& expected) const;
    // The name can matter: a list without separators gets a record that carries its file name, so
    // a caller comparing such an index passes the name of its own list.
    QByteArray freshIndexOf(const QByteArray& list, const std::string& name = "FRESH.LST");

    std::unique_ptr<QTemporaryDir> m_dir;
    support::RecordingFeedback m_feedback;
    // Declared after `m_feedback`, with which it is constructed, so that it is destroyed first.
    std::unique_ptr<ListCatalogue> m_catalogue;
};

void HostileIndexTest::init()
{
    // Replacing the pointer destroys the previous row's folder object, which removes that folder
    // and its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_feedback.reset();
    m_catalogue = std::make_unique<ListCatalogue>(m_feedback);
}

std::string HostileIndexTest::writeList(const std::string& name, const QByteArray& bytes, std::time_t mtime)
{
    const std::string list = path(name);
    // The time is set after the bytes, since writing would change it again. A failure ends the
    // program through qFatal because QVERIFY leaves with a plain return, which a function that
    // returns a value does not allow.
    if (!support::writeBytes(list, bytes) || !support::setMtime(list, mtime))
        qFatal("cannot write the list %s", list.c_str());
    return list;
}

ListCatalogue::Source HostileIndexTest::open(const std::string& list, bool dontUseIndexFile)
{
    // Drops earlier reports, so that the feedback afterwards holds only what this opening caused,
    // even in tests that open the list twice.
    m_feedback.reset();
    m_catalogue->setListPath(list);
    return m_catalogue->fill(dontUseIndexFile);
}

QStringList HostileIndexTest::strayEntries(const QStringList& expected) const
{
    // Hidden brings in names that start with a dot, and System brings in FIFOs, which QDir
    // otherwise leaves out; a leftover of either sort would go unnoticed without them.
    QStringList stray = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // An expected name that is absent does no harm, so one list of names can serve rows that
    // create different files.
    for (const QString& name : expected)
        stray.removeAll(name);
    return stray;
}

// The index a scan writes for `list`, from a folder of its own.
QByteArray HostileIndexTest::freshIndexOf(const QByteArray& list, const std::string& listName)
{
    // Not the fixture's folder: indexMustFitTheList_data calls this too, and QTest runs a data
    // function before init, when `m_dir` is null or belongs to an earlier row.
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/" + listName;
    support::writeBytes(name, list);
    // A separate feedback and catalogue leave the fixture's reports alone, so a test can call this
    // in the middle of its checks.
    support::RecordingFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(name);
    catalogue.fill(false);
    return support::readBytes(tavo::indexPathFor(name));
}

void HostileIndexTest::linkAtIndexPathIsReplaced_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("symbolic link to another file") << "symlink";
    QTest::newRow("hard link to another file") << "hardlink";
    QTest::newRow("symbolic link to nothing") << "dangling";
    QTest::newRow("symbolic link to a read-only file") << "symlink-ro";
}

// The link itself gives way to the new index; the file behind it keeps its
// bytes, mode and time.
void HostileIndexTest::linkAtIndexPathIsReplaced()
{
    QFETCH(QString, link);

    const std::string precious = path("precious.txt");
    QVERIFY(support::writeBytes(precious, "keep these bytes\n"));
    QVERIFY(::chmod(precious.c_str(), link == "symlink-ro" ? 0400 : 0600) == 0);
    // Unlike the list's time, so the file reached through the link does not pass for a current
    // index. It also makes a later write visible in the snapshot.
    QVERIFY(support::setMtime(precious, kT0 - 1000));
    // Taken only after mode and time are set, or those two calls would themselves count as
    // changes.
    const Snapshot before = Snapshot::of(precious);

    const std::string list = writeList("LINK.LST", kList);
    // Set explicitly so that the umask plays no part: the new index is expected to have the same
    // mode, 0644, and the same time as the list.
    QVERIFY(::chmod(list.c_str(), 0644) == 0);
    const std::string index = path("LINK.tavov");
    // Only "dangling" gets another target; "symlink" and "symlink-ro" take the same path and
    // differ in the mode set above.
    if (link == "hardlink")
        QVERIFY(::link(precious.c_str(), index.c_str()) == 0);
    else
        QVERIFY(::symlink(link == "dangling" ? path("gone").c_str() : precious.c_str(), index.c_str()) == 0);

    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    QVERIFY(m_feedback.ioErrors.empty());
    QVERIFY(Snapshot::of(precious) == before);

    // In the hard link row this holds from the start, since a hard link is a regular file; there
    // the unchanged snapshot and the new bytes show that the two names were separated.
    QVERIFY(isRegularFile(index));
    QCOMPARE(support::readBytes(index), freshIndexOf(kList));
    QCOMPARE(support::modeOf(index), 0644u);
    QCOMPARE(support::mtimeOf(index).tv_sec, kT0);
    // In the dangling row this also shows that no file "gone" was created through the link.
    QCOMPARE(strayEntries({ "precious.txt", "LINK.LST", "LINK.tavov" }), QStringList());
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
}

void HostileIndexTest::notAFileAtIndexPath_data()
{
    QTest::addColumn<QString>("kind");
    // True where a new index is expected to take the name. That holds for both links whatever they
    // lead to, because only the link has to give way.
    QTest::addColumn<bool>("replaced");
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    // Also expected to be refused: the read-only mode of the index itself protects it, although
    // the folder around it is writable.
    QTest::newRow("read-only index") << "read-only" << false;
    QTest::newRow("symbolic link to a folder") << "link-folder" << true;
    QTest::newRow("symbolic link to a FIFO") << "link-fifo" << true;
}

// Carrying the list's time does not make a folder or a FIFO an index: the
// list is scanned, and what cannot be replaced is error 2 and stays.
void HostileIndexTest::notAFileAtIndexPath()
{
    QFETCH(QString, kind);
    QFETCH(bool, replaced);
    // Set before the FIFO exists, since a plain open for reading waits until someone opens it for
    // writing.
    const HangGuard guard;

    const std::string list = writeList("ODD.LST", kList);
    const std::string index = path("ODD.tavov");
    // Where the folder or FIFO is made: behind the link in the link rows, at the index path itself
    // in the others.
    const std::string target = kind.startsWith("link") ? path("target") : index;
    if (kind.endsWith("folder"))
        QVERIFY(::mkdir(target.c_str(), 0755) == 0);
    if (kind.endsWith("fifo"))
        QVERIFY(::mkfifo(target.c_str(), 0644) == 0);
    if (kind == "read-only") {
        QVERIFY(support::writeBytes(index, rawIndexLine("Old", 'B', "0", "1", "")));
        QVERIFY(::chmod(index.c_str(), 0444) == 0);
    }
    if (kind.startsWith("link"))
        QVERIFY(::symlink(target.c_str(), index.c_str()) == 0);
    // A read-only index carries another time: it is stale and must be rewritten.
    QVERIFY(support::setMtime(target, kind == "read-only" ? kT0 - 10 : kT0));
    // (Reading a FIFO to take its snapshot would block the test itself.)
    const Snapshot before = kind == "read-only" ? Snapshot::of(index) : Snapshot {};

    // A forced rebuild must keep to the same rules, so both passes expect the same outcome. In the
    // replaced rows the second pass finds the regular index written by the first, and only the
    // forcing makes it scan again.
    for (bool forced : { false, true }) {
        m_catalogue->forcedRebuild = forced;
        QCOMPARE(open(list), ListCatalogue::Source::Scan);
        m_catalogue->forcedRebuild = false;
        QVERIFY(m_feedback.ioErrors.empty());
        // The topics come from the scan and must be there even when no index could be written.
        QCOMPARE(m_catalogue->topicCount(), 3);
        if (replaced) {
            QVERIFY(m_feedback.errors.empty());
            QVERIFY(isRegularFile(index));
            QCOMPARE(support::readBytes(index), freshIndexOf(kList));
        } else {
            // Exactly one report for each opening; `open` clears the feedback, so the second pass
            // does not add to the first.
            QCOMPARE(m_feedback.errors, std::vector<int> { 2 });
            // Reads as "if the row is of this kind, then": the right side is only looked at in the
            // rows where the left side is false.
            QVERIFY(!kind.endsWith("folder") || QFileInfo(QString::fromStdString(index)).isDir());
            QVERIFY(!kind.endsWith("fifo") || QFileInfo(QString::fromStdString(index)).isFile() == false);
            if (kind == "read-only")
                QVERIFY(Snapshot::of(index) == before);
        }
        QCOMPARE(strayEntries({ "ODD.LST", "ODD.tavov", "target" }), QStringList());
    }
    // Guards against working on the link's target: the folder must still be a folder, and no
    // regular file may stand where the FIFO was.
    if (kind.startsWith("link")) {
        QVERIFY(kind != "link-folder" || QFileInfo(QString::fromStdString(target)).isDir());
        QVERIFY(kind != "link-fifo" || !QFileInfo(QString::fromStdString(target)).isFile());
    }
}

void HostileIndexTest::failedScanLeavesNoIndex_data()
{
    QTest::addColumn<bool>("oldIndex");
    QTest::newRow("no index before") << false;
    QTest::newRow("an old index before") << true;
}

// A scan that fails midway (the "list" is a folder) leaves no new index, no
// empty one and no temporary file; an old index stays as it was.
void HostileIndexTest::failedScanLeavesNoIndex()
{
    QFETCH(bool, oldIndex);

    const std::string folder = path("folder.lst");
    QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
    const std::string index = path("folder.tavov");
    if (oldIndex) {
        QVERIFY(support::writeBytes(index, rawIndexLine("Old", 'B', "0", "1", "")));
        // The folder has the time of its creation, so kT0 makes the old index stale and brings
        // about the scan that fails.
        QVERIFY(support::setMtime(index, kT0));
    }
    // Without an old index this describes a missing file and is not compared later.
    const Snapshot before = Snapshot::of(index);

    QCOMPARE(open(folder), ListCatalogue::Source::Failed);
    QCOMPARE(m_feedback.ioErrors.size(), std::size_t(1));
    QCOMPARE(support::exists(index), oldIndex);
    if (oldIndex)
        QVERIFY(Snapshot::of(index) == before);
    QCOMPARE(strayEntries({ "folder.lst", "folder.tavov" }), QStringList());
}

void HostileIndexTest::indexMustFitTheList_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("fits");

    const QByteArray ten = "0123456789";
    const auto line = [](const char* offset, const char* length) { return rawIndexLine("T", 'B', offset, length, ""); };
    // Records from offset 0 follow no separator; one of the whole text fits.
    // clang-format off
    QTest::newRow("ends at the list's end") << line("0", "0") + line("0", "10") << ten << true;
    QTest::newRow("ends before it") << line("0", "9") << ten << false;
    QTest::newRow("ends at a line end before it") << line("0", "8") << QByteArray("01234567\r\n") << true;
    QTest::newRow("ends at a byte 26") << line("0", "4") << QByteArray("0123\x1a" "56789") << true;
    QTest::newRow("ends before two line ends") << line("0", "8") << QByteArray("01234567\n\n") << false;
    QTest::newRow("a topic that follows no separator") << line("0", "4") + line("4", "6") << ten << false;
    QTest::newRow("ends one byte past it") << line("0", "4") + line("4", "7") << ten << false;
    QTest::newRow("starts past it") << line("11", "0") << ten << false;
    QTest::newRow("records touch") << line("0", "0") + line("0", "0") + line("0", "10") << ten << true;
    QTest::newRow("records overlap") << line("0", "5") + line("4", "2") << ten << false;
    QTest::newRow("out of order") << line("6", "2") + line("0", "2") << ten << false;
    QTest::newRow("negative length") << line("3", "-1") << ten << false;
    QTest::newRow("negative offset") << line("-1", "1") << ten << false;
    QTest::newRow("numbers that do not read are left as they are")
        << line("x", "9999") + line("0", "zz") + line("0", "10") + line("9", "q") << ten << true;
    QTest::newRow("empty list, empty record") << line("0", "0") << QByteArray() << true;
    // clang-format on

    // The index of kList itself, then the list changed within its time slot.
    const QByteArray index = freshIndexOf(kList);
    // clang-format off
    QTest::newRow("list shrank") << index << kList.left(kList.size() - 3) << false;
    QTest::newRow("list replaced by a shorter one")
        << index << joinLines({ "Other", separator('V', "10"), "Video" }) << false;
    QTest::newRow("list replaced by a longer one") << index << kList + "more\r\n" << false;
    QTest::newRow("list replaced by one of the same size, a separator moved")
        << index << QByteArray(kList).replace("Header\r\n", "Header!\r\n").replace("body", "bod") << false;
    QTest::newRow("its own index, the text ended by a byte 26") << index << kList + "\x1a" "more\r\n" << true;
    // clang-format on
    // An index written only in part (a crash, a full disk) never reads as whole.
    QTest::newRow("an empty index of a list with text") << QByteArray() << kList << false;
    QTest::newRow("an index cut after a line") << index.left(index.indexOf("\r\n") + 2) << kList << false;
    QTest::newRow("an index cut inside its last line") << index.left(index.lastIndexOf('\x16')) << kList << false;
    const QByteArray plain = joinLines({ "no separator", "at all" });
    QTest::newRow("its own index, no separators") << freshIndexOf(plain) << plain << true;
}

// An index with the list's stamp whose records do not fit the list is stale:
// the list is scanned again and its index rewritten.
void HostileIndexTest::indexMustFitTheList()
{
    QFETCH(QByteArray, index);
    QFETCH(QByteArray, list);
    QFETCH(bool, fits);

    const std::string listPath = writeList("FIT.LST", list);
    const std::string indexPath = path("FIT.tavov");
    QVERIFY(support::writeBytes(indexPath, index));
    QVERIFY(support::setMtime(indexPath, kT0));

    QCOMPARE(open(listPath), fits ? ListCatalogue::Source::IndexFile : ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    QVERIFY(m_feedback.ioErrors.empty());
    // Holds with or without a scan: whatever busy notice was shown must have been closed.
    QCOMPARE(m_feedback.busyClosed, m_feedback.busyShown);
    // The list's own name is passed because the ten-byte list has no separator, so its record
    // carries the file name.
    QCOMPARE(support::readBytes(indexPath), fits ? index : freshIndexOf(list, "FIT.LST"));
    if (!fits) {
        QCOMPARE(m_feedback.busyAction, std::string("Creating new indexfile for list..."));
        QCOMPARE(open(listPath), ListCatalogue::Source::IndexFile);
    }
}

// With index writing off, a stale index is scanned past and left alone.
void HostileIndexTest::staleIndexWithIndexingOff()
{
    const std::string list = writeList("OFF.LST", "short\r\n");
    const std::string index = path("OFF.tavov");
    QVERIFY(support::writeBytes(index, freshIndexOf(kList)));
    QVERIFY(support::setMtime(index, kT0));
    const Snapshot before = Snapshot::of(index);

    QCOMPARE(open(list, true), ListCatalogue::Source::Scan);
    QCOMPARE(m_catalogue->topicCount(), 1);
    QCOMPARE(m_catalogue->topics().fields(0), support::record("OFF.LST", "", "-", 0, 5));
    QVERIFY(Snapshot::of(index) == before);
}

void HostileIndexTest::fitRule_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fits");

    QTest::newRow("no lines") << QByteArray() << qint64(0) << true;
    // clang-format off
    QTest::newRow("32-bit numbers near the top")
        << rawIndexLine("A", 'B', "2147483647", "0", "") << qint64(2147483647) << true;
    // The true end is 4294967294; in 32 bits it would wrap to -2 and seem to lie within the list.
    QTest::newRow("sum beyond 32 bits") << rawIndexLine("A", 'B', "2147483647", "2147483647", "")
                                        << qint64(2147483647) << false;
    // The real numbers, 0 and 1, stand before the 0x17 and 0x1F that open the title; the 99s after
    // them would not fit size 1. The literals are split because a hex escape takes in every hex
    // digit that follows, so "\x14B" would be one character.
    QTest::newRow("separators in the title do not count")
        << QByteArray("A\x14" "B\x15" "0\x16" "1\x17\x1f" "t\x15" "99\x16" "99\x17\r\n") << qint64(1) << true;
    // clang-format on
    // A file none of whose lines is an index line is no index.
    // clang-format off
    QTest::newRow("offset field without its end") << QByteArray("A\x14" "B\x15" "5\r\n") << qint64(0) << false;
    // One proper index line makes the file an index, and the broken line after it is then passed
    // over.
    QTest::newRow("offset field without its end, after an index line")
        << rawIndexLine("A", 'B', "0", "1", "") + QByteArray("A\x14" "B\x15" "5\r\n") << qint64(1) << true;
    QTest::newRow("numbers that do not read, after an index line")
        << rawIndexLine("A", 'B', "0", "1", "") + rawIndexLine("B", 'B', "zz", "1", "") << qint64(1) << true;
    QTest::newRow("only numbers that do not read") << rawIndexLine("B", 'B', "zz", "1", "") << qint64(1) << false;
    QTest::newRow("separators out of order") << QByteArray("A\x15" "B\x14" "0\x16" "1\x17\x1f\r\n") << qint64(1)
                                             << false;
    QTest::newRow("plain text") << QByteArray("victim\n") << qint64(100) << false;
    QTest::newRow("one empty line") << QByteArray("\r\n") << qint64(100) << false;
    // Cut from the line's start, the offset is 7, and with length 1 the record ends at 8, past the
    // size of 7.
    QTest::newRow("no 0x15: the offset runs from the line's start")
        << QByteArray("7\x16" "1\x17\x1f\r\n") << qint64(7) << false;
    // clang-format on
}

// The fit rule cuts the numbers where the index reader cuts them.
void HostileIndexTest::fitRule()
{
    QFETCH(QByteArray, index);
    QFETCH(qint64, size);
    QFETCH(bool, fits);

    const std::string text = index.toStdString();
    // Calls the rule directly with a size, so the rows near 2 GB need no real file.
    QCOMPARE(tavo::indexFitsList(tavo::splitLines(text), size), fits);
}

void HostileIndexTest::noIndexLineIsNoIndex_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("a link to a file of one word") << QByteArray("victim\n") << true;
    // The link leads to `victim`, which in this row holds the same bytes as the list.
    QTest::newRow("a link to the list itself") << kList << true;
    QTest::newRow("one empty line") << QByteArray("\r\n") << false;
    QTest::newRow("lines of text") << QByteArray("some notes\r\nof mine\r\n") << false;
    // Has the separators of an index line, but an offset that does not read leaves no record to
    // count.
    QTest::newRow("numbers that do not read") << rawIndexLine("X", 'B', "zz", "1", "") << false;
}

// Its time fits, but nothing in it is an index line: the list is scanned
// and the index written by rename, as for a stale one; a linked file is
// left as it was.
void HostileIndexTest::noIndexLineIsNoIndex()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, throughLink);

    const std::string list = writeList("C.LST", kList);
    const std::string indexPath = path("C.tavov");
    const std::string victim = path("victim");
    QVERIFY(support::writeBytes(throughLink ? victim : indexPath, index));
    if (throughLink)
        QVERIFY(::symlink(victim.c_str(), indexPath.c_str()) == 0);
    QVERIFY(support::setMtime(indexPath, kT0));

    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QCOMPARE(m_catalogue->topicCount(), 3);
    QCOMPARE(m_catalogue->topics().fields(1).identifier, std::string("1000"));
    QCOMPARE(m_feedback.busyAction, std::string("Creating new indexfile for list..."));
    QVERIFY(isRegularFile(indexPath));
    QCOMPARE(support::readBytes(indexPath), freshIndexOf(kList, "C.LST"));
    if (throughLink)
        QCOMPARE(support::readBytes(victim), index);
    QCOMPARE(strayEntries({ "C.LST", "C.tavov", "victim" }), QStringList());
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
}

QTEST_GUILESS_MAIN(HostileIndexTest)
#include "hostile_index_test.moc"
