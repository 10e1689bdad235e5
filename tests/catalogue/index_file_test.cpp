// The index file: its name, its bytes, when it is read, rewritten or left alone.

#include "support/catalogue_records.h"
#include "support/file_modes.h"
#include "support/list_files.h"
#include "support/local_time.h"

#include "catalogue/category_filter.h"
#include "catalogue/category_table.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
#include "catalogue/topic_bytes.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "text/decimal.h"
#include "text/decimal.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using support::joinLines;
using support::record;
using support::separator;
using support::Snapshot;
using tavo::ListCatalogue;
using TopicRecord = tavo::TopicFields;
using TopicTable = support::FieldsTable;

namespace {

// Stamps move in steps of two seconds, so a list of kT0 + 1 gets the same stamp as one of kT0,
// while kT0 + 2 starts the next. Tests that need an equal or a different stamp count on this base
// being even.
constexpr std::time_t kT0 = 1700000000; // an even second

const QByteArray kVersion1 = joinLines(
    { "Header", separator('B', "1000"), "Title\tone", "body", separator('!', "--Admin"), "x", separator('D', "21"), "" });

// The header takes 12 bytes, so the topic Video starts at 12 + 42 = 54 and is 7 bytes long. Memory
// starts at 61 + 42 = 103 and is 14 bytes long, as "more" belongs to it. That makes three topics
// in 117 bytes.
const QByteArray kVersion2 = joinLines({ "New header", separator('V', "10"), "Video", separator('m', "2F"), "Memory", "more" });

// The index of kVersion1, byte for byte.
// clang-format off
const QByteArray kVersion1Index = QByteArray("[List Info]" "\x14" "!" "\x15" "0" "\x16" "8" "\x17\x1f" "\r\n"
                                             "1000" "\x14" "B" "\x15" "50" "\x16" "17" "\x17\x1f" "Title one\r\n"
                                             "Admin" "\x14" "!" "\x15" "109" "\x16" "3" "\x17\x1f" "\r\n"
                                             "21" "\x14" "D" "\x15" "154" "\x16" "2" "\x17\x1f" "\r\n");
// clang-format on

const TopicTable kVersion1Topics { record("[List Info]", "", "!", 0, 8), record("1000", "Title one", "B", 50, 17),
    record("Admin", "", "!", 109, 3), record("21", "", "D", 154, 2) };

// Puts one byte 0 between two C strings. Each argument is itself read up to its first NUL, so a
// literal with an embedded one would be cut: nul("A", "B") gives three bytes, and nul("body", "")
// ends in the NUL.
QByteArray nul(const char* before, const char* after)
{
    return QByteArray(before) + '\0' + QByteArray(after);
}

// The same for std::string, used for the expected field texts. Built from a single literal, the
// string would end before the NUL and the comparison would miss what follows it.
std::string nulString(const char* before, const char* after)
{
    return std::string(before) + '\0' + std::string(after);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// one it is named after. init() and cleanup() run around every row, so a row starts with an empty
// folder and a new catalogue. Within a row the tests write a list, open it through open(), and
// then compare the source it reports, the topic table, what the feedback recorded and the files
// left on disk.
class IndexFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void indexPath_data();
    void indexPath();
    void indexBesideList_data();
    void indexBesideList();
    void exactIndexBytes();
    void roundTrip();
    void separatorBytesInFields_data();
    void separatorBytesInFields();
    void changedTimeRescans();
    void sameStampOtherListRescans_data();
    void sameStampOtherListRescans();
    void emptyIndexRescans_data();
    void emptyIndexRescans();
    void partsOfOneTimeKeepTheirOwn();
    void setIndexWithoutLastLineEnd();
    void forcedRebuild();
    void dontUseIndexFile();
    void stamping_data();
    void stamping();
    void readOnlyList();
    void indexInTheCacheFolder_data();
    void indexInTheCacheFolder();
    void cachedIndexNames();
    void cutIndexLine_data();
    void cutIndexLine();
    void loadDamaged_data();
    void loadDamaged();
    void rowsOfCategory_data();
    void rowsOfCategory();
    void tableOutlivesTheNextOpening();
    void recordNumbers_data();
    void recordNumbers();
    void loadProgress_data();
    void loadProgress();
    void unreadableIndexKeepsTable();
    void listIsItsOwnIndex_data();
    void listIsItsOwnIndex();
    void topicBytes_data();
    void topicBytes();
    void topicText_data();
    void topicText();
    void topicTextOfAHole();
    void openListFile();

private:
    // Only builds the path; folders named in it must be made by the test before a file is written
    // there.
    std::string path(const std::string& name) const { return m_dir->path().toStdString() + "/" + name; }
    // The default time gives lists written without one the same stamp, which several tests rely on
    // to rule out the time as the reason for a rescan.
    std::string writeList(const std::string& name, const QByteArray& bytes, std::time_t mtime = kT0);
    ListCatalogue::Source open(const std::string& list, bool dontUseIndexFile = false);
    // Reads the table the catalogue holds now, as plain field texts. The result is a separate
    // table, so it can be kept and compared after a later opening.
    TopicTable topics() const { return tavo::fieldsOf(m_catalogue->topics()); }

    // QTemporaryDir deletes the folder with its contents when destroyed, which happens at the
    // latest when init() puts a new one here.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The process's own mask, kept from init() to cleanup().
    mode_t m_umask = 0;
    // Declared before the catalogue that reports to it, so that it is destroyed after it.
    support::RecordingFeedback m_feedback;
    std::unique_ptr<ListCatalogue> m_catalogue;
};

// Sets the scene for one row. The mask is fixed first because the modes the tests compare, such as
// 0644 for a new index, depend on it: 0666 less 022.
void IndexFileTest::init()
{
    // A new file's mode is 0666 less this.
    m_umask = ::umask(022);
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so no test runs on a folder that was
    // not made.
    QVERIFY(m_dir->isValid());
    m_feedback.reset();
    // A new catalogue also brings back the default settings. A failed QCOMPARE returns at once, so
    // a test may end before it has switched forcedRebuild off again, and that must not reach the
    // next row.
    m_catalogue = std::make_unique<ListCatalogue>(m_feedback);
}

// Writes or replaces a list and gives it its time. It returns the full path, ready for open().
std::string IndexFileTest::writeList(const std::string& name, const QByteArray& bytes, std::time_t mtime)
{
    const std::string list = path(name);
    // A list made read-only by the test, as in readOnlyList(), is opened up first so that it can
    // be written again. A test that wants it read-only must set the mode anew afterwards.
    if (support::exists(list))
        ::chmod(list.c_str(), 0644);
    // The order matters: writing sets the file's time to now, so the wanted time goes on last.
    // QVERIFY cannot be used in a function that returns a value, hence the hard stop.
    if (!support::writeBytes(list, bytes) || !support::setMtime(list, mtime))
        qFatal("cannot write the list %s", list.c_str());
    return list;
}

// The mask belongs to the whole process, not to this object, so it is put back after every row, a
// failed one included.
void IndexFileTest::cleanup()
{
    ::umask(m_umask);
}

// Opens a list with the catalogue the test already has, so the settings made on it stay in force.
// The feedback is cleared first, so that errors, progress and counts read afterwards belong to
// this opening alone. The result tells whether the topics came from a scan or from the index file.
ListCatalogue::Source IndexFileTest::open(const std::string& list, bool dontUseIndexFile)
{
    m_feedback.reset();
    m_catalogue->setListPath(list);
    return m_catalogue->fill(dontUseIndexFile);
}

// Two rules meet here. Stripping drops the file name's last dot and what follows it, whatever that
// is. The index name drops the ending only if it is .lst in either case, and otherwise appends to
// the full name: Ports.Lst gives Ports.tavov, but a.b.c gives a.b.c.tavov.
void IndexFileTest::indexPath_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("index");

    // clang-format off
    QTest::newRow("dot only in a directory") << "V1.2/LIST" << "V1.2/LIST" << "V1.2/LIST.tavov";
    QTest::newRow("relative") << "lists/INTERRUP.LST" << "lists/INTERRUP" << "lists/INTERRUP.tavov";
    QTest::newRow("lower case") << "/l/interrup.lst" << "/l/interrup" << "/l/interrup.tavov";
    QTest::newRow("last dot counts") << "/l/a.b.c" << "/l/a.b" << "/l/a.b.c.tavov";
    // The letter has to stay in the index name, or the parts INTERRUP.A and INTERRUP.B would share
    // one index file.
    QTest::newRow("a part keeps its letter") << "/l/INTERRUP.A" << "/l/INTERRUP" << "/l/INTERRUP.A.tavov";
    QTest::newRow("mixed-case extension") << "/l/Ports.Lst" << "/l/Ports" << "/l/Ports.tavov";
    // The last ending is .A, not .LST, so nothing is dropped although .LST occurs inside the name.
    QTest::newRow("combined list of parts") << "/l/PORTS.LST.A" << "/l/PORTS.LST" << "/l/PORTS.LST.A.tavov";
    QTest::newRow("no dot") << "noext" << "noext" << "noext.tavov";
    // Stripping removes the bare dot, while the index name keeps it and so has two dots in a row.
    QTest::newRow("trailing dot") << "dir.d/file." << "dir.d/file" << "dir.d/file..tavov";
    // The suffix is added a second time, which keeps the index path different from the list's own
    // path.
    QTest::newRow("a list named like an index") << "/l/SELF.tavov" << "/l/SELF" << "/l/SELF.tavov.tavov";
    // Stripping leaves just the folder, with no name to build on, so the index name keeps the
    // whole .lst.
    QTest::newRow("only the extension") << "/l/.lst" << "/l/" << "/l/.lst.tavov";
    QTest::newRow("dotted directories") << "/x.y/z.w/LIST" << "/x.y/z.w/LIST" << "/x.y/z.w/LIST.tavov";
    // clang-format on
}

// No file exists at these paths; the names are worked out from the text alone. The catalogue has
// to give the same index path as the free function once the list path is set, before any fill.
void IndexFileTest::indexPath()
{
    QFETCH(QString, list);
    QFETCH(QString, stripped);
    QFETCH(QString, index);

    QCOMPARE(tavo::StripExtension(list.toStdString()), stripped.toStdString());
    QCOMPARE(tavo::indexPathFor(list.toStdString()), index.toStdString());
    m_catalogue->setListPath(list.toStdString());
    QCOMPARE(m_catalogue->indexPath(), index.toStdString());
}

void IndexFileTest::indexBesideList_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("indexName");

    // clang-format off
    QTest::newRow("name without extension in a dotted folder") << "V1.2" << "LIST" << "LIST.tavov";
    QTest::newRow("upper-case extension") << "lists" << "INTERRUP.LST" << "INTERRUP.tavov";
    QTest::newRow("a part") << "lists" << "INTERRUP.B" << "INTERRUP.B.tavov";
    // clang-format on
}

// Checks the naming rules on disk, by looking at which files an opening leaves and where.
void IndexFileTest::indexBesideList()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, indexName);

    QVERIFY(QDir(m_dir->path()).mkdir(folder));
    const std::string list = writeList(folder.toStdString() + "/" + name.toStdString(), kVersion1);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QVERIFY(support::exists(path(folder.toStdString() + "/" + indexName.toStdString())));
    // Cutting at the folder's dot would turn V1.2/LIST into V1.tavov, a file in the outer folder.
    // So that folder must hold no files.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    // The list and its index; a third file would be something left behind by the writing.
    QCOMPARE(QDir(m_dir->path() + "/" + folder).entryList(QDir::Files).size(), 2);
}

// Pins the file format itself, which the round trip cannot do: a writer and reader that changed
// together would still agree with each other. The topics are compared first, so a scanning error
// shows up as such and not as wrong bytes.
void IndexFileTest::exactIndexBytes()
{
    const std::string list = writeList("EXACT.LST", kVersion1);
    const Snapshot before = Snapshot::of(list);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(support::readBytes(path("EXACT.tavov")), kVersion1Index);
    QVERIFY(Snapshot::of(list) == before);
}

// Whatever a scan produced comes back from the index file unchanged.
void IndexFileTest::roundTrip()
{
    // The list is built by hand, since joinLines() ends its lines uniformly and this test mixes CR
    // LF, LF and CR. Bytes above 0x7F in the header, a title and an identifier must come through
    // as they are.
    QByteArray bytes = "Header \xE9\xFF\r\n";
    bytes += separator('B', "1000") + "\r\n" + "Title\twith\ttabs \x80\x9F\xA0\r\n" + "body\r\n";
    bytes += separator('!', "--Admin", 36) + "\n" + "x\n";
    bytes += separator('b', "\xC4\xD6\xDC", 74) + "\r" + "\r" + "empty title above\r";
    // A digit is a category without an entry in the category list, and this topic's title holds a
    // NUL. Its record has to survive even so.
    bytes += separator('5', "digit") + "\r\n" + nul("nul", "title") + "\r\n" + nul("body", "") + "\r\n";
    bytes += separator('-') + "\r\n" + "dash only\r\n";
    // With no line end after the last line, the last topic ends at the end of the file.
    bytes += separator('z', "last") + "\r\n" + "no final line end";
    const std::string list = writeList("ROUND.LST", bytes);
    const Snapshot before = Snapshot::of(list);

    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    const TopicTable scanned = topics();
    const auto scannedEntries = m_feedback.entries;
    // The header counts as a topic of its own, followed by one for each of the six separators.
    QCOMPARE(scanned.size(), std::size_t(7));
    QCOMPARE(scanned[4].title, nulString("nul", "title"));

    // A second catalogue with its own feedback shares nothing in memory with the first, so what it
    // shows can only come from the files.
    support::RecordingFeedback otherFeedback;
    ListCatalogue other(otherFeedback);
    other.setListPath(list);
    QCOMPARE(other.fill(false), ListCatalogue::Source::IndexFile);
    QCOMPARE(tavo::fieldsOf(other.topics()), scanned);
    QCOMPARE(support::toList(otherFeedback.entries), support::toList(scannedEntries));
    QCOMPARE(otherFeedback.statusCount, 7);
    // The marks of which categories occur are not stored as such in the index, so loading has to
    // arrive at the same ones as the scan.
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QCOMPARE(other.presenceMarks().isSet(row), m_catalogue->presenceMarks().isSet(row));
    QVERIFY(Snapshot::of(list) == before);
}

// Follows one list through a change: scan, index, new time, scan, index. The last step shows that
// the rescan left an index that fits the new list, not just a correct table in memory.
void IndexFileTest::changedTimeRescans()
{
    const std::string list = writeList("CHANGE.LST", kVersion1);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);

    writeList("CHANGE.LST", kVersion2, kT0 + 10);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    const TopicTable scanned = topics();
    // Row 0 is the header, so row 1 is the first topic after a separator, at 12 + 42 = 54.
    QCOMPARE(scanned[1], record("10", "Video", "V", 54, 7));
    QCOMPARE(support::mtimeOf(path("CHANGE.tavov")).tv_sec, kT0 + 10);

    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), scanned);
}

// In these rows the time test cannot tell the two lists apart, so the decision falls to comparing
// the index's records with the list. The topic count shows which list was shown.
void IndexFileTest::sameStampOtherListRescans_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("topicCount");

    // kVersion1's records fit within it; only the list's text tells.
    QTest::newRow("same second, longer") << kVersion2 + QByteArray(kVersion1.size(), '\n') << 0 << 3;
    // One second later still rounds down to kT0, so both lists have the same stamp.
    QTest::newRow("same two-second slot, longer") << kVersion2 + QByteArray(kVersion1.size(), '\n') << 1 << 3;
    // One byte added to the header and one taken from the body keep the size at 156, but the first
    // separator starts at 9 instead of 8. The old index would give topics that begin one byte off.
    QTest::newRow("same size, separators elsewhere")
        << QByteArray(kVersion1).replace("Header\r\n", "Header+\r\n").replace("body", "bod") << 0 << 4;
    // 154 letters and a line end make 156 bytes again. Without separators the whole text is one
    // topic.
    QTest::newRow("same size, no separators") << QByteArray(kVersion1.size() - 2, 'y') + "\r\n" << 0 << 1;
}

// Another list with the same stamp (a part renamed to another letter, a copy
// that kept its time, a list replaced within a time slot) is scanned again,
// never shown with the old index.
void IndexFileTest::sameStampOtherListRescans()
{
    QFETCH(QByteArray, second);
    QFETCH(int, secondsLater);
    QFETCH(int, topicCount);

    const std::string list = writeList("SAME.LST", kVersion1);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    writeList("SAME.LST", second, kT0 + secondsLater);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QCOMPARE(m_catalogue->topicCount(), topicCount);
    // The old index must not merely be passed over but replaced; otherwise each later opening
    // would scan again.
    QVERIFY(support::readBytes(path("SAME.tavov")) != kVersion1Index);
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
}

// An empty index fits only an empty list.
void IndexFileTest::emptyIndexRescans_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("topicCount");
    QTest::newRow("a list") << kVersion1 << int(ListCatalogue::Source::Scan) << 4;
    // Here reading and scanning would both give no topics, so the source is what proves the empty
    // index was accepted.
    QTest::newRow("an empty list") << QByteArray() << int(ListCatalogue::Source::IndexFile) << 0;
}

// The index is given the list's time by hand, so its emptiness is left as the reason to refuse it.
void IndexFileTest::emptyIndexRescans()
{
    QFETCH(QByteArray, list);
    QFETCH(int, source);
    QFETCH(int, topicCount);
    const std::string listPath = writeList("EMPTY.LST", list);
    QVERIFY(support::writeBytes(path("EMPTY.tavov"), {}));
    QVERIFY(support::setMtime(path("EMPTY.tavov"), kT0));
    QCOMPARE(int(open(listPath)), source);
    QCOMPARE(m_catalogue->topicCount(), topicCount);
}

// Two parts of one time, read alone, each keep an index of their own.
void IndexFileTest::partsOfOneTimeKeepTheirOwn()
{
    // Without this, parts lying side by side are read as one set with a shared index, as in
    // setIndexWithoutLastLineEnd().
    m_catalogue->openPartAlone = true;
    const std::string a = writeList("PARTS.A", kVersion1);
    const std::string b = writeList("PARTS.B", kVersion2);
    // The openings alternate on purpose. If the parts shared an index file, opening the second
    // would overwrite the first one's, and going back would scan again.
    QCOMPARE(open(b), ListCatalogue::Source::Scan);
    QCOMPARE(open(a), ListCatalogue::Source::Scan);
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(open(b), ListCatalogue::Source::IndexFile);
    QCOMPARE(m_catalogue->topicCount(), 3);
    QCOMPARE(open(a), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(support::readBytes(path("PARTS.A.tavov")), kVersion1Index);
}

// A set's index starts with its parts' stamp; its last line, cut short of
// its line end, ends where the file does, not that stamp's length after.
void IndexFileTest::setIndexWithoutLastLineEnd()
{
    const std::string a = writeList("SET.A", kVersion1);
    writeList("SET.B", kVersion2);
    QCOMPARE(open(a), ListCatalogue::Source::Scan);
    const TopicTable scanned = topics();
    // Offsets in a set run on across its parts: Memory is at 103 in the second part, and the first
    // part is 156 bytes long, which gives 259.
    QCOMPARE(scanned.back(), record("2F", "Memory", "m", 259, 14));
    // The set has one index, named after the parts' common stem and not after the part that was
    // opened.
    const std::string index = path("SET.parts.tavov");
    QByteArray bytes = support::readBytes(index);
    QVERIFY(bytes.endsWith("Memory\r\n"));
    // Takes away just the final CR LF, so the last title now ends at the end of the file.
    bytes.chop(2);
    QVERIFY(support::writeBytes(index, bytes));
    // Rewriting the index gave it the present time; without the old time it would count as stale
    // and the test would see a scan.
    QVERIFY(support::setMtime(index, kT0));
    QCOMPARE(open(a), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), scanned);
}

// Uses an index with false contents, so the table itself tells whether the index was read or the
// list scanned. It then goes through a forced rebuild with writing off and with writing on.
void IndexFileTest::forcedRebuild()
{
    const std::string list = writeList("FORCE.LST", kVersion1);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    const std::string index = path("FORCE.tavov");
    // One topic of the whole text fits any list.
    // clang-format off
    const QByteArray bogus = "Bogus" "\x14" "A" "\x15" "0" "\x16" "156" "\x17\x1f" "bogus\r\n";
    // clang-format on
    QVERIFY(support::writeBytes(index, bogus));
    QVERIFY(support::setMtime(index, kT0));
    // The false index has the right time, and its one record covers bytes 0 to 156, the whole
    // list, so it is accepted.
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), (TopicTable { record("Bogus", "bogus", "A", 0, 156) }));

    // With index writing off, the rebuild only scans.
    m_catalogue->forcedRebuild = true;
    QCOMPARE(open(list, true), ListCatalogue::Source::Scan);
    QCOMPARE(topics(), kVersion1Topics);
    // The false index is still there, which proves that nothing was written during that scan.
    QCOMPARE(support::readBytes(index), bogus);

    // The setting is still on, and now writing is allowed too, so the true index replaces the
    // false one.
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    m_catalogue->forcedRebuild = false;
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(support::readBytes(index), kVersion1Index);
    QCOMPARE(support::mtimeOf(index).tv_sec, kT0);
    // With the setting off again, the rebuilt index is read like any other.
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
}

// The argument governs writing, not reading: a fitting index is still used, while a stale one is
// left as it lies.
void IndexFileTest::dontUseIndexFile()
{
    const std::string list = writeList("NOIDX.LST", kVersion1);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    // A current index is still read.
    QCOMPARE(open(list, true), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), kVersion1Topics);

    // A stale one is neither rewritten nor removed, and every opening scans.
    writeList("NOIDX.LST", kVersion2, kT0 + 60);
    const Snapshot index = Snapshot::of(path("NOIDX.tavov"));
    // Two rounds are needed, because an index written by the first opening would show up as the
    // source of the second.
    for (int opening = 0; opening < 2; ++opening) {
        QCOMPARE(open(list, true), ListCatalogue::Source::Scan);
        QCOMPARE(topics()[1], record("10", "Video", "V", 54, 7));
        // Leaving the index alone is intended here and must not be reported as a failed write.
        QVERIFY(m_feedback.errors.empty());
        QVERIFY(Snapshot::of(path("NOIDX.tavov")) == index);
    }
}

// Each row gives the list's time and mode and the time its index should get. Odd seconds go down
// to the even one below and fractions are dropped: 1700000001.7 becomes 1700000000.
void IndexFileTest::stamping_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("nanoseconds");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<qint64>("indexSeconds");

    QTest::newRow("odd second, fraction") << qint64(kT0 + 1) << 700000000 << 0644u << qint64(kT0);
    QTest::newRow("even second") << qint64(kT0 + 2) << 0 << 0640u << qint64(kT0 + 2);
    QTest::newRow("owner only") << qint64(kT0 + 3) << 1 << 0600u << qint64(kT0 + 2);
    // A fraction just short of the next second is dropped as well, not rounded up.
    QTest::newRow("executable bits") << qint64(kT0) << 999999999 << 0751u << qint64(kT0);
    QTest::newRow("read-only") << qint64(kT0 + 5) << 0 << 0444u << qint64(kT0 + 4);
    // Times a DOS date cannot hold are pinned to its first or last second.
    QTest::newRow("before 1980") << qint64(86400 * 400) << 0 << 0644u << qint64(localTime(1980, 1, 1, 0, 0, 0));
    // The last second of 2107 is 23:59:59, which is odd, so the pinned time is 23:59:58. The
    // limits are local times, as DOS dates are.
    QTest::newRow("after 2107") << qint64(localTime(2150, 6, 1, 12, 0, 1)) << 0 << 0644u
                                << qint64(localTime(2107, 12, 31, 23, 59, 58));
}

void IndexFileTest::stamping()
{
    QFETCH(qint64, seconds);
    QFETCH(int, nanoseconds);
    QFETCH(uint, mode);
    QFETCH(qint64, indexSeconds);

    // The list is written step by step instead of through writeList(), which takes no fraction and
    // no mode. The mode follows the writing because a list already at 0444 could not be written.
    const std::string list = path("STAMP.LST");
    QVERIFY(support::writeBytes(list, kVersion1));
    QVERIFY(::chmod(list.c_str(), mode) == 0);
    QVERIFY(support::setMtime(list, std::time_t(seconds), nanoseconds));
    const Snapshot before = Snapshot::of(list);

    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    const std::string index = path("STAMP.tavov");
    QCOMPARE(qint64(support::mtimeOf(index).tv_sec), indexSeconds);
    QCOMPARE(support::mtimeOf(index).tv_nsec, 0L);
    // The list's time, never its mode: an index is made as any new file is.
    QCOMPARE(support::modeOf(index), 0644u);
    // The list's own time may differ from the index's, by 1.7 seconds in the first row and by
    // decades in the last two. The comparison must therefore use the list's time reduced to a
    // stamp, or no such index would ever count as current.
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QVERIFY(Snapshot::of(list) == before);
}

void IndexFileTest::indexInTheCacheFolder_data()
{
    QTest::addColumn<QString>("hindrance");
    QTest::addColumn<bool>("cacheWritable");

    // This row depends on mode bits, which a privileged user can ignore; the test then skips it. A
    // folder in the way of the index file stops any user.
    QTest::newRow("a folder the user may not write") << "read-only folder" << true;
    QTest::newRow("a folder at the index path") << "folder at the index path" << true;
    QTest::newRow("neither place writable") << "folder at the index path" << false;
}

// Where the index cannot be written beside the list, it is kept in the cache
// folder, quietly, and read from there; the warning comes only when that
// cannot be written either.
void IndexFileTest::indexInTheCacheFolder()
{
    // Puts an obstacle where the index would go beside the list, opens the list twice and checks
    // where the index ended up and whether a warning was given.
    QFETCH(QString, hindrance);
    QFETCH(bool, cacheWritable);

    const std::string folder = path("lists");
    QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
    // Written before the folder is closed to writing, since afterwards the list could not be
    // created in it.
    const std::string list = writeList("lists/CMOS.LST", kVersion1);
    const std::string cache = path("cache/tavoviewer/indexes");
    // With a plain file in place of the cache folder's first directory, the folders below it
    // cannot be made.
    if (!cacheWritable)
        QVERIFY(support::writeBytes(path("cache"), "a file where the cache folder would be"));
    if (hindrance == "folder at the index path")
        QVERIFY(::mkdir(path("lists/CMOS.tavov").c_str(), 0755) == 0);
    support::ModeBitsApply modeBits;
    if (hindrance == "read-only folder") {
        QVERIFY(::chmod(folder.c_str(), 0555) == 0);
        if (support::canCreateIn(folder))
            QSKIP("the folder's mode bits do not hold here");
    }
    // Deleting the temporary folder needs write permission in this one. The guard runs on any
    // return after this point, including those made by a failing check.
    auto restore = qScopeGuard([&] { ::chmod(folder.c_str(), 0755); });

    // Set before the opening and pointing inside the temporary folder, so the test leaves no index
    // in the user's real cache.
    m_catalogue->indexCacheFolder = cache;
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QCOMPARE(m_feedback.errors, cacheWritable ? std::vector<int> {} : std::vector<int> { 2 });
    QCOMPARE(topics(), kVersion1Topics);
    const QStringList cached = QDir(QString::fromStdString(cache)).entryList(QDir::Files);
    QCOMPARE(cached.size(), cacheWritable ? 1 : 0);
    if (cacheWritable) {
        // The part between the dash and the suffix is what keeps lists of the same name apart; see
        // cachedIndexNames(). It is not compared here because it changes with the temporary
        // folder.
        QVERIFY2(cached.first().startsWith("CMOS.LST-") && cached.first().endsWith(".tavov"), qPrintable(cached.first()));
        QCOMPARE(support::readBytes(cache + "/" + cached.first().toStdString()), kVersion1Index);
        // After the index has moved to the cache folder, the catalogue must report that place and
        // not the one beside the list.
        QCOMPARE(m_catalogue->indexPath(), cache + "/" + cached.first().toStdString());
    }
    // With the cache working, the second opening reads from it. With neither place writable there
    // is nothing to read, so it scans and warns again.
    QCOMPARE(open(list), cacheWritable ? ListCatalogue::Source::IndexFile : ListCatalogue::Source::Scan);
    QCOMPARE(m_feedback.errors, cacheWritable ? std::vector<int> {} : std::vector<int> { 2 });
    QCOMPARE(topics(), kVersion1Topics);
    // Counts files alone, so the folder that blocks the index path does not appear. A partly
    // written index beside the list would.
    QCOMPARE(QDir(QString::fromStdString(folder)).entryList(QDir::Files), QStringList { "CMOS.LST" });
}

// Lists of one name in two folders keep apart in the cache folder.
void IndexFileTest::cachedIndexNames()
{
    QVERIFY(::mkdir(path("a").c_str(), 0755) == 0);
    QVERIFY(::mkdir(path("b").c_str(), 0755) == 0);
    // Both lists have the same name, bytes and time, so only their folders can make the cached
    // names differ.
    writeList("a/INTERRUP.LST", kVersion1);
    writeList("b/INTERRUP.LST", kVersion1);
    // Just the name is formed here; the folder "/c" need not exist.
    const std::string a = tavo::cachedIndexPathFor(path("a/INTERRUP.LST"), "/c");
    const std::string b = tavo::cachedIndexPathFor(path("b/INTERRUP.LST"), "/c");
    QVERIFY(a != b);
    QVERIFY(QString::fromStdString(a).startsWith("/c/INTERRUP.LST-"));
    // The same list by another spelling of its path is the same index.
    QCOMPARE(tavo::cachedIndexPathFor(path("a/../a/./INTERRUP.LST"), "/c"), a);
}

// Takes an index from freshly made, through read-only and out of date, to writable again, with the
// list read-only almost throughout.
void IndexFileTest::readOnlyList()
{
    const std::string list = path("RO.LST");
    const std::string index = path("RO.tavov");
    QVERIFY(support::writeBytes(list, kVersion1));
    QVERIFY(support::setMtime(list, kT0));
    QVERIFY(::chmod(list.c_str(), 0444) == 0);

    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    // Readable and writable as any new file, whatever the list's mode.
    QCOMPARE(support::modeOf(index), 0644u);
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);

    // Forcing a rebuild cannot recreate an index made read-only; the scan still completes.
    QVERIFY(::chmod(index.c_str(), 0444) == 0);
    m_catalogue->forcedRebuild = true;
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    m_catalogue->forcedRebuild = false;
    // The failed write is reported once, and it does not cost the user the topics, as the next
    // check shows.
    QCOMPARE(m_feedback.errors, std::vector<int> { 2 });
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(support::readBytes(index), kVersion1Index);

    // The list changes: every opening scans and shows error 2, the index stays as it was.
    writeList("RO.LST", kVersion2, kT0 + 10);
    // writeList() has made the list writable to replace it, so its mode is set back before the
    // snapshots are taken.
    QVERIFY(::chmod(list.c_str(), 0444) == 0);
    const Snapshot listBefore = Snapshot::of(list);
    const Snapshot indexBefore = Snapshot::of(index);
    // The second round shows that a failed write does not leave anything behind that would change
    // the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        QCOMPARE(open(list), ListCatalogue::Source::Scan);
        QCOMPARE(m_feedback.errors, std::vector<int> { 2 });
        QCOMPARE(topics()[1], record("10", "Video", "V", 54, 7));
        // The busy notice has to be closed even where writing the index fails, and the status
        // shows the three topics of the new list.
        QCOMPARE(m_feedback.busyClosed, 1);
        QCOMPARE(m_feedback.statusCount, 3);
        QVERIFY(Snapshot::of(index) == indexBefore);
    }

    // Writable again: the next scan rewrites it, with a new file's mode, not the one it replaces.
    QVERIFY(::chmod(index.c_str(), 0600) == 0);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    // Writing into the existing file would have kept its 0600. The mode 0644 shows that a new file
    // took its place.
    QCOMPARE(support::modeOf(index), 0644u);
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics()[1], record("10", "Video", "V", 54, 7));
    QVERIFY(Snapshot::of(list) == listBefore);
}

// A separator line may hold the index's own separator bytes: they must not
// shift the fields of the record read back, so they come back as blanks.
void IndexFileTest::separatorBytesInFields_data()
{
    // The row names give the bytes in decimal: 20 is 0x14, 21 to 23 are 0x15 to 0x17 and 31 is
    // 0x1F, the five separators of an index line.
    QTest::addColumn<QByteArray>("separatorLine");
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QByteArray>("category");

    // clang-format off
    QTest::newRow("byte 20 in the identifier") << separator('A', "x\x14y") << QByteArray("x y") << QByteArray("A");
    QTest::newRow("bytes 21 to 23 in the identifier") << separator('A', "q\x15\x16\x17" "z") << QByteArray("q   z") << QByteArray("A");
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape. Many literals in these tests are split for the same reason.
    QTest::newRow("byte 31 in the identifier") << separator('A', "a\x1f" "b") << QByteArray("a b") << QByteArray("A");
    QTest::newRow("byte 21 as the category") << separator('\x15', "id") << QByteArray("id") << QByteArray(" ");
    QTest::newRow("byte 31 as the category") << separator('\x1f', "id") << QByteArray("id") << QByteArray(" ");
    // clang-format on
}

void IndexFileTest::separatorBytesInFields()
{
    QFETCH(QByteArray, separatorLine);
    QFETCH(QByteArray, identifier);
    QFETCH(QByteArray, category);

    // The title holds two separator bytes as well and keeps them. It comes last on the index line,
    // after the first 0x1F, so they cannot shift a field.
    const QByteArray bytes = joinLines(
        { "Header", separatorLine, "Title \x14\x1f kept", "body", separator('B', "next"), "t", "" });
    const std::string list = writeList("CTRL.LST", bytes);
    QCOMPARE(open(list), ListCatalogue::Source::Scan);
    // The expected table starts from the scan, and just the two fields that carry separator bytes
    // are replaced. The other fields and records must come back exactly as scanned.
    TopicTable expected = topics();
    QCOMPARE(expected.size(), std::size_t(3));
    expected[1].identifier = identifier.toStdString();
    expected[1].category = category.toStdString();

    support::RecordingFeedback otherFeedback;
    ListCatalogue other(otherFeedback);
    other.setListPath(list);
    QCOMPARE(other.fill(false), ListCatalogue::Source::IndexFile);
    QCOMPARE(tavo::fieldsOf(other.topics()), expected);
}

// One rule explains these results. A field lies between the first occurrences of its two
// separators, a missing start separator counts as the start of the line, and a field whose end is
// missing or lies before its start is empty. The title is what follows the first 0x1F, or the
// whole line without one.
void IndexFileTest::cutIndexLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TopicRecord>("expected");

    // Fields: identifier, title, category, offset, length.
    // clang-format off
    QTest::newRow("complete") << QByteArray("ID" "\x14" "B" "\x15" "12" "\x16" "34" "\x17\x1f" "Title")
                              << TopicRecord { "ID", "Title", "B", "12", "34" };
    QTest::newRow("empty title") << QByteArray("ID" "\x14" "B" "\x15" "12" "\x16" "34" "\x17\x1f")
                                 // clang-format on
                                 << TopicRecord { "ID", "", "B", "12", "34" };
    // Without 0x14 the identifier is empty and the category is the line's first byte, here p.
    // Without 0x1F the title is the whole line.
    QTest::newRow("no separators") << QByteArray("plain text") << TopicRecord { "", "plain text", "p", "", "" };
    // clang-format off
    QTest::newRow("no 0x14") << QByteArray("IDB" "\x15" "12" "\x16" "34" "\x17\x1f" "T")
                             << TopicRecord { "", "T", "I", "12", "34" };
    // The offset starts at the line's beginning for want of 0x15 and runs up to 0x16, so it takes
    // in the identifier and category.
    QTest::newRow("no 0x15") << QByteArray("ID" "\x14" "B" "12" "\x16" "34" "\x17\x1f" "T")
                             << TopicRecord { "ID", "T", "B", "ID\x14" "B12", "34" };
    // Without 0x16 the offset has no end and is empty, while the length runs from the line's start
    // to 0x17.
    QTest::newRow("no 0x16") << QByteArray("ID" "\x14" "B" "\x15" "1234" "\x17\x1f" "T")
                             << TopicRecord { "ID", "T", "B", "", "ID\x14" "B\x15" "1234" };
    QTest::newRow("no 0x17") << QByteArray("ID" "\x14" "B" "\x15" "12" "\x16" "34" "\x1f" "T")
                             << TopicRecord { "ID", "T", "B", "12", "" };
    QTest::newRow("no 0x1F") << QByteArray("ID" "\x14" "B" "\x15" "12" "\x16" "34" "\x17" "Title")
                             << TopicRecord { "ID", "ID\x14" "B\x15" "12\x16" "34\x17" "Title", "B", "12", "34" };
    // clang-format on
    QTest::newRow("ends after 0x14") << QByteArray("ID\x14") << TopicRecord { "ID", "ID\x14", "", "", "" };
    QTest::newRow("only 0x14") << QByteArray("\x14") << TopicRecord { "", "\x14", "", "", "" };
    QTest::newRow("empty") << QByteArray() << TopicRecord {};
    // The identifier ends at 0x14, the last byte, and the title begins after 0x1F, the first.
    // Offset and length would end before they start, so they are empty, and nothing follows 0x14
    // to be a category.
    QTest::newRow("reverse order") << QByteArray("\x1f\x17\x16\x15\x14")
                                   << TopicRecord { "\x1f\x17\x16\x15", "\x17\x16\x15\x14", "", "", "" };
    // clang-format off
    QTest::newRow("doubled 0x14") << QByteArray("A" "\x14\x14" "B" "\x15" "1" "\x16" "2" "\x17\x1f" "T")
                                  << TopicRecord { "A", "T", "\x14", "1", "2" };
    QTest::newRow("separator bytes in the title")
        << QByteArray("ID" "\x14" "B" "\x15" "1" "\x16" "2" "\x17\x1f" "a\x14" "b\x1f" "c")
        << TopicRecord { "ID", "a\x14" "b\x1f" "c", "B", "1", "2" };
    // Cutting keeps the texts as they stand. Whether they are numbers is decided when a topic is
    // read, which topicBytes() tests.
    QTest::newRow("non-digits kept") << QByteArray("ID" "\x14" "B" "\x15" "-x" "\x16" "9999999999" "\x17\x1f" "T")
                                     // clang-format on
                                     << TopicRecord { "ID", "T", "B", "-x", "9999999999" };
}

// Tests the cutting of a single line without any file. The line is passed with its length, so it
// need not end in a NUL.
void IndexFileTest::cutIndexLine()
{
    QFETCH(QByteArray, line);
    QFETCH(TopicRecord, expected);

    tavo::NumberTextStore numberTexts;
    QCOMPARE(tavo::fieldsOf(tavo::cutIndexLine(std::string_view(line.constData(), std::size_t(line.size())), numberTexts)),
        expected);
}

void IndexFileTest::loadDamaged_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<TopicTable>("expected");
    QTest::addColumn<QByteArrayList>("entries");

    const QByteArray none = "\xB7 No categories available";
    // Fit for kVersion1: a ends where its text ends (a line end before the
    // end of the file), c is the topic after the last separator, e's
    // numbers do not read.
    // clang-format off
    const QByteArray a = "A" "\x14" "B" "\x15" "0" "\x16" "154" "\x17\x1f" "t1";
    // Its range, 154 to 156, follows directly on the end of a's, so the two can stand together in
    // an index for this list.
    const QByteArray c = "C" "\x14" "D" "\x15" "154" "\x16" "2" "\x17\x1f" "t2";
    const QByteArray e = "E" "\x14" "!" "\x15" "7x" "\x16" "6" "\x17\x1f" "t3";
    // clang-format on
    const TopicRecord ra { "A", "t1", "B", "0", "154" };
    const TopicRecord rc { "C", "t2", "D", "154", "2" };
    const TopicRecord re { "E", "t3", "!", "7x", "6" };
    // The entry for all categories heads the list once two or more listed categories occur. With a
    // alone, the list is just "B BIOS".
    const QByteArrayList bd { "\xB7 All categories", "B BIOS", "D DOS kernel" };

    // clang-format off
    QTest::newRow("one empty line after an index line") << a + "\r\n\r\n" << TopicTable { ra, TopicRecord {} }
                                                        << QByteArrayList { "B BIOS" };
    // A line end after the last line ends that line and does not start an empty record.
    QTest::newRow("lone LF") << a + "\n" + c + "\n" << TopicTable { ra, rc } << bd;
    QTest::newRow("lone CR") << a + "\r" + c + "\r" << TopicTable { ra, rc } << bd;
    QTest::newRow("mixed, no final end") << a + "\r\n" + c + "\r" + e << TopicTable { ra, rc, re }
                                         << QByteArrayList { "\xB7 All categories", "B BIOS", "D DOS kernel",
                                                // clang-format on
                                                "! Information" };
    // Three line ends follow a: the first ends its line and the other two each make an empty
    // record. These stay in the table, so row numbers match the lines of the file.
    QTest::newRow("blank lines between") << a + "\r\n\r\n\n" + c + "\r\n"
                                         << TopicTable { ra, TopicRecord {}, TopicRecord {}, rc } << bd;
    // The first CR ends a's line by itself, and the CR LF after it ends an empty one. Hence two
    // records, not one or three.
    QTest::newRow("CR CR LF") << a + "\r\r\n" << TopicTable { ra, TopicRecord {} } << QByteArrayList { "B BIOS" };
    // clang-format off
    QTest::newRow("binary bytes")
        << QByteArray("\x80\xFF" "\x14" "b" "\x15" "0" "\x16" "156" "\x17\x1f" "\x01\x02\x7f\xe9\r\n")
        << TopicTable { TopicRecord { "\x80\xFF", "\x01\x02\x7f\xe9", "b", "0", "156" } }
        << QByteArrayList { "b Vendor-specific BIOS extensions" };
    // A NUL in the identifier and one in the title: reading the line as a C string would lose what
    // follows the first.
    QTest::newRow("NUL bytes")
        << nul("A", "B\x14" "Z" "\x15" "0" "\x16" "156" "\x17\x1f" "t") + nul("", "t\r\n")
        << TopicTable { TopicRecord { nulString("A", "B"), nulString("t", "t"), "Z", "0", "156" } }
        << QByteArrayList { "Z Unknown" };
    // clang-format on
    // Lines of no index's form are loaded as they are among index lines
    // (alone they are no index at all).
    QTest::newRow("no separators") << a + "\r\nplain text\r\n"
                                   << TopicTable { ra, TopicRecord { "", "plain text", "p", "", "" } }
                                   << QByteArrayList { "\xB7 All categories", "B BIOS", "p Power management" };
    QTest::newRow("ends after 0x14") << a + "\r\nID\x14\r\n"
                                     << TopicTable { ra, TopicRecord { "ID", "ID\x14", "", "", "" } }
                                     << QByteArrayList { "B BIOS" };
    // clang-format off
    QTest::newRow("categories outside the mapping")
        << QByteArray("X" "\x14" "5" "\x15" "0" "\x16" "0" "\x17\x1f" "\r\n" "Y" "\x14" "#" "\x15" "0" "\x16" "156" "\x17\x1f" "\r\n")
        << TopicTable { TopicRecord { "X", "", "5", "0", "0" }, TopicRecord { "Y", "", "#", "0", "156" } }
        << QByteArrayList { none };
    // clang-format on
    const std::string longTitle(6 * 1024 * 1024, 'x');
    // Since a ends in its title "t1", the added text makes that title six megabytes longer. A line
    // buffer of fixed size would cut it or split the record.
    QTest::newRow("a line of several megabytes")
        << a + QByteArray::fromStdString(longTitle) + "\r\n" + c
        << TopicTable { TopicRecord { "A", "t1" + longTitle, "B", "0", "154" }, rc } << bd;
}

// Puts a hand-made index with the right time beside the list and expects it to be read, odd lines
// included, not replaced by a scan.
void IndexFileTest::loadDamaged()
{
    QFETCH(QByteArray, index);
    QFETCH(TopicTable, expected);
    QFETCH(QByteArrayList, entries);

    const std::string list = writeList("DAMAGED.LST", kVersion1);
    QVERIFY(support::writeBytes(path("DAMAGED.tavov"), index));
    QVERIFY(support::setMtime(path("DAMAGED.tavov"), kT0));

    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(topics(), expected);
    QCOMPARE(m_catalogue->topicCount(), int(expected.size()));
    QCOMPARE(m_feedback.statusCount, int(expected.size()));
    QCOMPARE(support::toList(m_feedback.entries), entries);
    // Lines that make no sense as records are shown as they were cut and do not count as a failed
    // read.
    QVERIFY(m_feedback.ioErrors.empty());
    QCOMPARE(m_feedback.busyClosed, 1);
}

// The rows of a category, chosen by its byte: a byte 0 that is a category
// is one, a line too short to hold a category has none.
void IndexFileTest::rowsOfCategory_data()
{
    QTest::addColumn<char>("category");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("B") << 'B' << QList<int> { 0, 3 };
    QTest::newRow("byte 0") << '\0' << QList<int> { 2 };
    QTest::newRow("absent") << 'Q' << QList<int> {};
    // Row 4 is the empty line. It belongs here although it has no category, and it must not turn
    // up in the row for byte 0.
    QTest::newRow("all categories") << tavo::kAllCategoriesChar << QList<int> { 0, 1, 2, 3, 4 };
}

void IndexFileTest::rowsOfCategory()
{
    QFETCH(char, category);
    QFETCH(QList<int>, rows);

    const std::string list = writeList("ROWS.LST", kVersion1);
    // Records in file order, apart, within the list: the index is current.
    // clang-format off
    QByteArray index = "A" "\x14" "B" "\x15" "0" "\x16" "0" "\x17\x1f" "t1\r\n";
    index += "C" "\x14" "D" "\x15" "0" "\x16" "0" "\x17\x1f" "t2\r\n";
    // The length is given because the category is a byte 0, where the constructor would otherwise
    // stop. The line is 14 bytes long with its line end.
    index += QByteArray("N" "\x14" "\0" "\x15" "0" "\x16" "50" "\x17\x1f" "t3\r\n", 14);
    // Starts at 50, where the record before it ends, and 50 + 106 reaches the end of the list at
    // 156.
    index += "E" "\x14" "B" "\x15" "50" "\x16" "106" "\x17\x1f" "t4\r\n";
    // clang-format on
    index += "\r\n";
    QVERIFY(support::writeBytes(path("ROWS.tavov"), index));
    QVERIFY(support::setMtime(path("ROWS.tavov"), kT0));
    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(m_catalogue->topicCount(), 5);

    std::vector<int> progress;
    const std::vector<std::int32_t> got = tavo::rowsOfCategory(*m_catalogue->topicStore(), category,
        [&](int percent) { progress.push_back(percent); });
    QCOMPARE(QList<int>(got.begin(), got.end()), rows);
    // Progress is reported as each row is begun, as the share of rows already done: row 3 of 5
    // gives 60. So it ends at 80, not 100, and does not depend on the category asked for.
    QCOMPARE(progress, (std::vector<int> { 0, 20, 40, 60, 80 }));
}

// A view made from one opening keeps its records, texts and all, while the
// catalogue holds the next list's.
void IndexFileTest::tableOutlivesTheNextOpening()
{
    const std::string first = writeList("FIRST.LST", kVersion1);
    QCOMPARE(open(first), ListCatalogue::Source::Scan);
    // Shares ownership of the table, which keeps it alive after the catalogue has gone on to
    // another one.
    const tavo::SharedTopicStore kept = m_catalogue->topicStore();
    QCOMPARE(open(first), ListCatalogue::Source::IndexFile);
    const std::string second = writeList("SECOND.LST", kVersion2);
    QCOMPARE(open(second), ListCatalogue::Source::Scan);
    // The opening must put a new table in place. Filling the old one again would change it under
    // whoever still holds it.
    QVERIFY(kept != m_catalogue->topicStore());
    QCOMPARE(tavo::fieldsOf(*kept), kVersion1Topics);
}

// The offset and length of a record read from an index: one sign at most, then digits, within 32 bits.
void IndexFileTest::recordNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("digits") << QByteArray("1234") << true << 1234;
    QTest::newRow("plus") << QByteArray("+7") << true << 7;
    QTest::newRow("minus") << QByteArray("-7") << true << -7;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
    // minus before it would have a wider type.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
    // Skipping a plus and then handing the rest to a parser that accepts a minus would read this
    // as -5. The next rows cover the other ways to combine signs.
    QTest::newRow("plus then minus") << QByteArray("+-5") << false << 0;
    QTest::newRow("minus then plus") << QByteArray("-+5") << false << 0;
    QTest::newRow("two plus") << QByteArray("++5") << false << 0;
    QTest::newRow("sign only") << QByteArray("+") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    // Unlike strtol, the parser neither skips leading blanks nor stops quietly at the first byte
    // that is no digit.
    QTest::newRow("blank") << QByteArray(" 5") << false << 0;
    QTest::newRow("trailing text") << QByteArray("5x") << false << 0;
}

void IndexFileTest::recordNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const auto parsed = tavo::parseDecimal32(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(parsed.has_value(), valid);
    // Without a value there is nothing to dereference, so the value column does not count in the
    // invalid rows.
    if (valid)
        QCOMPARE(*parsed, value);
}

void IndexFileTest::loadProgress_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("progress");

    QTest::newRow("one line") << 1 << QList<int> {};
    QTest::newRow("two lines") << 2 << QList<int> { 0, 100 };
    QTest::newRow("three lines") << 3 << QList<int> { 0, 50, 100 };
    QTest::newRow("five lines") << 5 << QList<int> { 0, 25, 50, 75, 100 };
    QTest::newRow("eight lines") << 8 << QList<int> { 0, 14, 29, 43, 57, 71, 86, 100 };
}

void IndexFileTest::loadProgress()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, progress);

    const std::string list = writeList("Prog.Lst", kVersion1);
    QByteArray index;
    // All records but the last are empty ranges at 0, and the last covers the 156 bytes of the
    // list. That keeps the index acceptable for any number of lines, a single one included.
    for (int i = 0; i < lines; ++i)
        index += QByteArray::number(i)
            + "\x14"
              "B"
              "\x15"
              "0"
              "\x16"
            + (i + 1 < lines ? "0" : "156")
            + "\x17\x1f"
              "\r\n";
    QVERIFY(support::writeBytes(path("Prog.tavov"), index));
    QVERIFY(support::setMtime(path("Prog.tavov"), kT0));

    QCOMPARE(open(list), ListCatalogue::Source::IndexFile);
    QCOMPARE(m_feedback.busyShown, 1);
    QCOMPARE(m_feedback.busyClosed, 1);
    // The name is shown as it is spelled on disk and without its folder.
    QCOMPARE(m_feedback.busyCaption, std::string("Prog.Lst"));
    QCOMPARE(m_feedback.busyAction, std::string("Loading topic titles..."));
    QCOMPARE(QList<int>(m_feedback.progress.begin(), m_feedback.progress.end()), progress);
    QCOMPARE(m_feedback.statusName, std::string("Prog.Lst"));
    QCOMPARE(m_feedback.statusCount, lines);
}

// An index that passes the freshness test but cannot be read ends the
// loading; the table keeps what it held.
void IndexFileTest::unreadableIndexKeepsTable()
{
    const std::string first = writeList("FIRST.LST", kVersion1);
    QCOMPARE(open(first), ListCatalogue::Source::Scan);

    // The index passes the freshness test, then a folder takes its place.
    const std::string list = writeList("LOCKED.LST", kVersion2);
    const std::string index = path("LOCKED.tavov");
    // An empty file is enough here, as indexIsCurrent() accepts it for its time. That an empty
    // index does not fit a list with text is found later in an ordinary opening, as
    // emptyIndexRescans() shows.
    QVERIFY(support::writeBytes(index, QByteArray()));
    QVERIFY(support::setMtime(index, kT0));
    m_feedback.reset();
    // From here the test takes the steps of an opening one by one instead of calling fill(), since
    // it has to swap the index between the freshness test and the loading.
    m_catalogue->setListPath(list);
    m_catalogue->lookUpEntries();
    QVERIFY(m_catalogue->indexIsCurrent());
    QVERIFY(::unlink(index.c_str()) == 0);
    QVERIFY(QDir().mkdir(QString::fromStdString(index)));

    QVERIFY_THROWS_EXCEPTION(tavo::IoError, m_catalogue->LoadIndexFile());
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(m_feedback.busyShown, 1);
    // The busy notice is closed although the loading ends in an exception.
    QCOMPARE(m_feedback.busyClosed, 1);
    QCOMPARE(m_feedback.statusUpdates, 0);
    // The first list set marks for its categories. They are cleared when loading starts and are
    // not brought back, even though the table itself stays.
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QVERIFY(!m_catalogue->presenceMarks().isSet(row));
}

void IndexFileTest::listIsItsOwnIndex_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("link");

    // clang-format off
    QTest::newRow("index a symbolic link to the list") << "REAL.LST" << "symlink";
    QTest::newRow("index a hard link to the list") << "REAL.LST" << "hardlink";
    // clang-format on
}

// Whatever the index path leads to, the list itself is never emptied or rewritten.
void IndexFileTest::listIsItsOwnIndex()
{
    QFETCH(QString, list);
    QFETCH(QString, link);

    const std::string listPath = writeList(list.toStdString(), kVersion1);
    // The link is made at exactly the path where the catalogue will look for the index, and later
    // try to write it.
    const std::string indexPath = tavo::indexPathFor(listPath);
    if (link == "symlink")
        QVERIFY(::symlink(listPath.c_str(), indexPath.c_str()) == 0);
    if (link == "hardlink")
        QVERIFY(::link(listPath.c_str(), indexPath.c_str()) == 0);
    // Taken after linking, because making a hard link changes the list's link count and change
    // time.
    const Snapshot before = Snapshot::of(listPath);

    // Though it carries the list's own stamp, it is no index: the list is scanned.
    QCOMPARE(open(listPath), ListCatalogue::Source::Scan);
    QCOMPARE(m_feedback.errors, std::vector<int> { 2 });
    QCOMPARE(topics(), kVersion1Topics);

    // A forced rebuild goes straight to writing, so it is the case most likely to overwrite the
    // list through the link.
    m_catalogue->forcedRebuild = true;
    QCOMPARE(open(listPath), ListCatalogue::Source::Scan);
    m_catalogue->forcedRebuild = false;
    QCOMPARE(m_feedback.errors, std::vector<int> { 2 });
    QCOMPARE(topics(), kVersion1Topics);
    QVERIFY(Snapshot::of(listPath) == before);
}

// Provides a main() with an application object but no user interface, so the tests run without a
// display.
QTEST_GUILESS_MAIN(IndexFileTest)
// Opening a list: a missing file changes nothing; the first opening scans,
// the next reads the index; either way the handle reads the list's topics.
void IndexFileTest::openListFile()
{
    using tavo::ListOpening;
    const std::string list = writeList("OPEN.LST", kVersion1);
    tavo::RandomAccessFile handle;

    QCOMPARE(tavo::openListFile(*m_catalogue, handle, path("NONE.LST"), false), ListOpening::Missing);
    // The path was not even set, so the catalogue can go on showing the list it had before.
    QVERIFY(m_catalogue->listPath().empty());
    QVERIFY(!handle.isOpen());

    QCOMPARE(tavo::openListFile(*m_catalogue, handle, list, false), ListOpening::Scanned);
    QCOMPARE(topics(), kVersion1Topics);
    QCOMPARE(handle.path(), list);
    // Row 2 is the record Admin at offset 109 with length 3, which is the line "x" and its line
    // end. Reading it shows that the handle is open on the list to which the table belongs.
    QCOMPARE(QByteArray::fromStdString(tavo::readTopicBytes(handle, m_catalogue->topics(), 2)), QByteArray("x\r\n"));

    // The handle is still open from the opening before, so opening again must cope with one in
    // use.
    QCOMPARE(tavo::openListFile(*m_catalogue, handle, list, false), ListOpening::FromIndexFile);
    QCOMPARE(topics(), kVersion1Topics);
    QVERIFY(handle.isOpen());
}

// A record read from a damaged index: a field that is not a number is
// damaged data, a range past the end of the list a failed read.
void IndexFileTest::topicBytes_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("in range") << QByteArray("2") << QByteArray("3") << "234";
    QTest::newRow("whole file") << QByteArray("0") << QByteArray("10") << "0123456789";
    QTest::newRow("offset not a number") << QByteArray("zz") << QByteArray("1") << "NumberError";
    // This is 2 to the power of 32. Cut down to 32 bits it would become 0 and look like an empty
    // topic.
    QTest::newRow("length too large for 32 bits") << QByteArray("0") << QByteArray("4294967296") << "NumberError";
    // The range would end at 13 in a file of 10 bytes. The read fails as a whole and does not
    // return the two bytes that are there.
    QTest::newRow("past the end") << QByteArray("8") << QByteArray("5") << "IoError";
    QTest::newRow("negative length") << QByteArray("0") << QByteArray("-1") << "IoError";
}

// Turns each result into one text, either the bytes read or the name of the exception, so that a
// single column can hold the expected outcome.
void IndexFileTest::topicBytes()
{
    QFETCH(QByteArray, offset);
    QFETCH(QByteArray, length);
    QFETCH(QString, outcome);

    QVERIFY(support::writeBytes(path("T.LST"), "0123456789"));
    tavo::RandomAccessFile list;
    QVERIFY(list.open(path("T.LST")));
    tavo::TopicFields fields = support::record("X", "", "B", 0, 0);
    // record() takes numbers, so the texts that are not numbers are put into the fields
    // afterwards.
    fields.offset = offset.toStdString();
    fields.length = length.toStdString();
    const auto topics = support::storeOf({ fields });
    QString got;
    try {
        got = QString::fromStdString(tavo::readTopicBytes(list, *topics, 0));
    } catch (const tavo::NumberError&) {
        got = "NumberError";
    } catch (const tavo::IoError& error) {
        got = "IoError";
        // The message has to name the file, or the user could not tell which list failed.
        QVERIFY2(QString::fromStdString(error.what()).contains(QString::fromStdString(path("T.LST"))), error.what());
    }
    QCOMPARE(got, outcome);
}

// What a topic shows: its bytes up to the first NUL, its range checked
// whole as the bytes' is.
void IndexFileTest::topicText_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("outcome");

    // As long as one read of the text, so that whatever is added to it falls into a second one.
    const QByteArray piece(tavo::kTopicTextPiece, 'p');
    // clang-format off
    QTest::newRow("no NUL") << QByteArray("0123456789") << 2 << 5 << "23456";
    // The literal is split after \0, because the digits after it would be read as part of an octal
    // escape. Offset 1 skips the "0", and the text ends before the NUL at 3.
    QTest::newRow("NUL inside") << QByteArray("012\0" "456789", 10) << 1 << 8 << "12";
    QTest::newRow("NUL first") << QByteArray("\0" "123", 4) << 0 << 4 << "";
    // The topic covers bytes 0 to 2 and the NUL is at 3, outside its range, so it plays no part.
    QTest::newRow("NUL just past the topic") << QByteArray("012\0", 4) << 0 << 3 << "012";
    // The first piece holds no NUL, so reading has to go on, and the text stops two bytes into the
    // second piece.
    QTest::newRow("NUL in the second piece") << piece + "ab" + QByteArray(1, '\0') + "cd" << 0 << tavo::kTopicTextPiece + 5
                                             << QString(piece + "ab");
    QTest::newRow("two pieces, no NUL") << piece + "abc" << 0 << tavo::kTopicTextPiece + 3 << QString(piece + "abc");
    // The NUL at 2 would end the text long before the missing byte. It is still an error, since
    // the range of 11 bytes is checked against the file's 10 before the text is cut.
    QTest::newRow("past the end") << QByteArray("01\0" "3456789", 10) << 0 << 11 << "IoError";
    QTest::newRow("negative length") << QByteArray("0123") << 0 << -1 << "IoError";
    QTest::newRow("negative offset") << QByteArray("0123") << -1 << 2 << "IoError";
    // clang-format on
}

// Works like topicBytes(), but the offsets and lengths are always numbers here, so a bad range is
// the one failure expected.
void IndexFileTest::topicText()
{
    QFETCH(QByteArray, list);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, outcome);

    QVERIFY(support::writeBytes(path("T.LST"), list));
    tavo::RandomAccessFile file;
    QVERIFY(file.open(path("T.LST")));
    const auto topics = support::storeOf({ support::record("X", "", "B", offset, length) });
    QString got;
    try {
        got = QString::fromStdString(tavo::readTopicText(file, *topics, 0));
    } catch (const tavo::IoError& error) {
        got = "IoError";
        QVERIFY2(QString::fromStdString(error.what()).contains(QString::fromStdString(path("T.LST"))), error.what());
    }
    QCOMPARE(got, outcome);
}

// A topic that spans a hole of zeros costs what it shows: the text before
// the hole, read in pieces, not a buffer of the topic's claimed length.
void IndexFileTest::topicTextOfAHole()
{
    const std::string list = path("HOLE.LST");
    QVERIFY(support::writeBytes(list, "INT 21 - last topic\r\ntext\r\n"));
    // The largest length a record can hold, 2147483647, since its numbers have to fit 32 bits.
    const std::int64_t size = std::numeric_limits<std::int32_t>::max();
    // Lengthens the file without writing to it: the added part reads as zeros and, on file systems
    // with sparse files, takes up next to no space.
    QVERIFY(::truncate(list.c_str(), size) == 0);
    tavo::RandomAccessFile file;
    QVERIFY(file.open(list));
    const auto topics = support::storeOf({ support::record("X", "", "B", 0, int(size)) });
    const std::string text = tavo::readTopicText(file, *topics, 0);
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("INT 21 - last topic\r\ntext\r\n"));
    // The text is 27 bytes long. A buffer sized by the record would take two gigabytes, so the
    // capacity is checked as well as the contents.
    QVERIFY(text.capacity() <= std::size_t(tavo::kTopicTextPiece));
}

#include "index_file_test.moc"
