// The one-pass scan of a list with separator lines, read in blocks of every
// size from one byte up: block edges fall inside separators, titles and CR LF
// pairs, and the topics must not change.

#include "support/catalogue_records.h"
#include "support/list_files.h"

#include "catalogue/separated_scan.h"
#include "platform/random_access_file.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using support::joinLines;
using support::separator;
using TopicTable = support::FieldsTable;

namespace {

// Fields that may hold a NUL, which record() would cut.
tavo::TopicFields row(const QByteArray& identifier, const QByteArray& title, char category, int offset, int length)
{
    // toStdString goes by the array's size, so a NUL stays inside the text. Offset and length
    // become decimal text because the tables compare text fields: 48 and 13 are held as "48" and
    // "13".
    return { identifier.toStdString(), title.toStdString(), std::string(1, category), std::to_string(offset),
        std::to_string(length) };
}

// Appends rows and percentages in the order the scan reports them and never clears them, so a test
// that compares them needs a fresh sink for each scan.
class RecordingSink : public tavo::SeparatedScanSink {
public:
    void topic(const tavo::ScannedTopic& topic, std::int64_t length) override
    {
        // The field order is that of row(), so recorded and expected topics compare field by
        // field.
        rows.push_back({ topic.identifier, topic.title, std::string(1, topic.category), std::to_string(topic.offset),
            std::to_string(length) });
        // Calling an empty std::function throws, hence the check. The row is stored first, so a
        // hook that disturbs the file cannot lose the topic just reported.
        if (onTopic)
            onTopic();
    }
    void progress(int percent) override { shown.push_back(percent); }

    TopicTable rows;
    QList<int> shown;
    // Runs inside the scan, after each recorded topic, which lets a test change the file while it
    // is being read.
    std::function<void()> onTopic;
};

// With the identifiers used here a separator is 40 bytes long: in kCrLfList this one runs from 6
// to 46, and its CR LF puts the next line at 48.
const QByteArray kSepB = separator('B', "1");
const QByteArray kSepD = separator('D', "2");
// Lines end 6, 48, 55, 61, 103 and 107 bytes in.
const QByteArray kCrLfList = joinLines({ "Head", kSepB, "T\tone", "body", kSepD, "T2" });

} // namespace

// Expected rows depend neither on the block size nor on the number of pieces, so one data table
// serves two of the tests. The others work on kCrLfList, and their cuts, limits and percentages
// follow from its line ends: changing that list means working those numbers out again.
class SeparatedScanTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everyBlockSize_data();
    void everyBlockSize();
    // Qt Test finds a data function by the test's name plus _data, so sharing the table needs this
    // forwarding slot.
    void piecesSplitAnywhere_data() { everyBlockSize_data(); }
    void piecesSplitAnywhere();
    void percentagesAtLineEnds();
    void partsReadAsOne();
    void listShrinkingDuringTheScan();
    void textPastTheLimit();

private:
    std::string path(const std::string& name) const { return m_dir->path().toStdString() + "/" + name; }
    // Gives an empty table when the list cannot be opened or the scan fails, and then leaves shown
    // alone. No expected table is empty, since even an empty list has one row, so a failure cannot
    // pass for a match.
    TopicTable scanned(const std::string& file, std::size_t blockSize, QList<int>* shown = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SeparatedScanTest::init()
{
    // Qt Test calls init() before every data row too, so each starts in an empty directory.
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TopicTable SeparatedScanTest::scanned(const std::string& file, std::size_t blockSize, QList<int>* shown)
{
    tavo::RandomAccessFile list;
    // QVERIFY returns without a value and so cannot stand in a function that returns a table; the
    // empty table carries the failure to the caller's comparison.
    if (!list.open(file))
        return {};
    RecordingSink sink;
    if (!tavo::scanSeparatedList(list, list.size(), "TEST.LST", 0x7FFFFFFF, sink, blockSize))
        return {};
    if (shown)
        *shown = sink.shown;
    return sink.rows;
}

void SeparatedScanTest::everyBlockSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TopicTable>("expected");

    // A topic's bytes start at its title, after the separator's line end, and run up to the next
    // separator: 61 - 48 = 13. The tab in the title comes out as a blank.
    QTest::newRow("CR LF") << kCrLfList
                           << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "T one", 'B', 48, 13),
                                  row("2", "T2", 'D', 103, 4) };
    // Every line end is one byte shorter, so the first separator line ends at 5 + 41 = 46 and the
    // topic has 6 + 5 = 11 bytes.
    QTest::newRow("lone CR") << joinLines({ "Head", kSepB, "T\tone", "body", kSepD, "T2" }, support::kCr)
                             << TopicTable { row("[List Info]", "", '!', 0, 5), row("1", "T one", 'B', 46, 11),
                                    row("2", "T2", 'D', 98, 3) };
    // clang-format off
    QTest::newRow("LF CR: an empty title")
        << "Head\r\n" + kSepB + "\n\rbody\r\n"
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "", 'B', 47, 7) };
    QTest::newRow("last topic without line end")
        << joinLines({ "Head", kSepB, "T", "body" }, support::kCrLf, false)
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "T", 'B', 48, 7) };
    // No line follows the last separator, so its own text serves as the title. The topic lies at
    // the end of the list, 51 + 40 = 91, with no bytes.
    QTest::newRow("separator as last line, no line end")
        << joinLines({ "Head", kSepB, "T", kSepD }, support::kCrLf, false)
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "T", 'B', 48, 3), row("2", kSepD, 'D', 91, 0) };
    // The line end alone brings no title line, so the separator's text is the title here too, at 6
    // + 41 = 47.
    QTest::newRow("separator, then a lone CR at the end")
        << "Head\r\n" + kSepB + "\r" << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", kSepB, 'B', 47, 0) };
    // A NUL counts as an ordinary byte: 7 + 42 = 49 for the offset, 8 + 3 = 11 for the length. The
    // identifier's literal is split because \02 would be read as one octal escape.
    QTest::newRow("NUL bytes") << joinLines({ QByteArray("He\0ad", 5), separator('B', QByteArray("1\0" "2", 3)),
        // clang-format on
        QByteArray("Ti\0tle", 6), "x" })
                               << TopicTable { row("[List Info]", "", '!', 0, 7),
                                      row(QByteArray("1\0"
                                                     "2",
                                              3),
                                          QByteArray("Ti\0tle", 6), 'B', 49, 11) };
    // clang-format off
    QTest::newRow("byte 26 in the title")
        << joinLines({ "Head", kSepB, "Ti\x1atle", kSepD, "T2" })
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "Ti", 'B', 48, 2) };
    // Byte 26 ends the list, so no title line is left and the separator's text takes its place.
    QTest::newRow("byte 26 where the title would be")
        << "Head\r\n" + kSepB + "\r\n\x1aT\r\n"
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("1", kSepB, 'B', 48, 0) };
    // Only 20 of the separator's 40 bytes come before byte 26, so it opens nothing. The list is
    // one topic under the file's name, 6 + 20 = 26 bytes long.
    QTest::newRow("byte 26 in a separator")
        << "Head\r\n" + kSepB.left(20) + "\x1a" + kSepB.mid(20) + "\r\nT\r\n" << TopicTable { row("TEST.LST", "", '-', 0, 26) };
    // A line of exactly 74 dashes is a separator with category '-' and an empty identifier; one
    // dash more, in the next row, makes it plain text.
    QTest::newRow("74 dashes at the end") << "Head\r\n" + QByteArray(74, '-')
                                          << TopicTable { row("[List Info]", "", '!', 0, 6),
                                                 // clang-format on
                                                 row("", QByteArray(74, '-'), '-', 80, 0) };
    // clang-format off
    QTest::newRow("75 dashes at the end") << "Head\r\n" + QByteArray(75, '-') << TopicTable { row("TEST.LST", "", '-', 0, 81) };
    // Near misses stay in the text before the first separator: 6 + 16 + 12 + 77 + 13 = 124 bytes.
    QTest::newRow("dashes that open no topic")
        << joinLines({ "Head", "-------- table", "--------X-", QByteArray(75, '-'), "x--------B-", kSepB, "T" })
        << TopicTable { row("[List Info]", "", '!', 0, 124), row("1", "T", 'B', 166, 3) };
    // The B separator has another separator where its title should be and gives no topic. The
    // second one starts its text at 6 + 42 + 42 = 90.
    QTest::newRow("B, then !, then its title")
        << joinLines({ "Head", kSepB, separator('!', "A"), "Next", "x" })
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("A", "Next", '!', 90, 9) };
    // Unlike B above, a '!' topic is reported even when a separator follows at once, with an empty
    // title and no bytes.
    QTest::newRow("!, then a separator")
        << joinLines({ "Head", separator('!', "A"), kSepB, "T", "x" })
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("A", "", '!', 48, 0), row("1", "T", 'B', 90, 6) };
    QTest::newRow("back-to-back separators")
        << joinLines({ "Head", kSepB, kSepD, "T2", "x" })
        << TopicTable { row("[List Info]", "", '!', 0, 6), row("2", "T2", 'D', 90, 7) };
    // Without a separator the last line end is left out of the length: 7 + 6 - 2 = 11.
    QTest::newRow("no separator") << QByteArray("alpha\r\nbeta\r\n") << TopicTable { row("TEST.LST", "", '-', 0, 11) };
    QTest::newRow("empty") << QByteArray() << TopicTable { row("TEST.LST", "", '-', 0, 0) };
    // clang-format on
}

void SeparatedScanTest::everyBlockSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TopicTable, expected);

    QVERIFY(support::writeBytes(path("TEST.LST"), bytes));
    QList<int> wholeShown;
    QCOMPARE(scanned(path("TEST.LST"), tavo::kSeparatedScanBlock, &wholeShown), expected);
    // The last size is one byte more than the file, so the whole list fits in a block with room to
    // spare; an empty list is still read once.
    for (std::size_t block = 1; block <= std::size_t(bytes.size()) + 1; ++block) {
        QList<int> shown;
        QCOMPARE(scanned(path("TEST.LST"), block, &shown), expected);
        QCOMPARE(shown, wholeShown);
    }
}

// Scanned in pieces at once, split at every offset: each piece but the
// first starts at a separator whose line before is none, and together they
// give the topics and percentages of the scan of the whole. The stated size
// places the splits; the last piece reads on to the end of the file.
void SeparatedScanTest::piecesSplitAnywhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TopicTable, expected);

    QVERIFY(support::writeBytes(path("TEST.LST"), bytes));
    tavo::RandomAccessFile list;
    QVERIFY(list.open(path("TEST.LST")));
    // Going to twice the byte count and beyond lets the middle of the stated size move from the
    // start of the file to past its end.
    for (std::int64_t stated = 1; stated <= 2 * bytes.size() + 2; ++stated) {
        RecordingSink whole;
        QVERIFY(tavo::scanSeparatedList(list, stated, "TEST.LST", 0x7FFFFFFF, whole));
        QCOMPARE(whole.rows, expected);
        // Blocks of one byte: the look back at a piece's start reaches over block edges.
        const std::pair<std::size_t, std::size_t> splits[] { { 2, 1 }, { 2, tavo::kSeparatedScanBlock },
            { 3, tavo::kSeparatedScanBlock } };
        for (const auto& [pieces, block] : splits) {
            std::vector<RecordingSink> sinks(pieces);
            // These pointers stay valid because sinks got its full size above and does not grow
            // afterwards.
            std::vector<tavo::SeparatedScanSink*> each;
            for (RecordingSink& sink : sinks)
                each.push_back(&sink);
            const std::size_t used = tavo::scanSeparatedListInPieces(list, stated, "TEST.LST", 0x7FFFFFFF, each, 1, block);
            // 0 is the result of a failed scan. Fewer pieces than sinks may be used, so only the
            // first ones are gathered below, in file order.
            QVERIFY(used >= 1);
            TopicTable rows;
            for (std::size_t k = 0; k < used; ++k)
                rows.insert(rows.end(), sinks[k].rows.begin(), sinks[k].rows.end());
            QCOMPARE(rows, expected);
            // The first sink alone must show the same percentages as the scan of the whole.
            QCOMPARE(sinks[0].shown, whole.shown);
        }
    }
}

// The busy bar's percentage at each line end where it grows, the first line's too.
void SeparatedScanTest::percentagesAtLineEnds()
{
    QVERIFY(support::writeBytes(path("TEST.LST"), kCrLfList));
    for (std::size_t block : { std::size_t(1), std::size_t(7), tavo::kSeparatedScanBlock }) {
        QList<int> shown;
        scanned(path("TEST.LST"), block, &shown);
        // Each line end is taken against 107 bytes and rounded to the nearest: 6 gives 5.6, shown
        // as 6, and 48 gives 44.9, shown as 45.
        QCOMPARE(shown, (QList<int> { 6, 45, 51, 57, 96, 100 }));
    }
}

// Parts cut inside the separator, between its CR and LF, and inside the title.
void SeparatedScanTest::partsReadAsOne()
{
    // The separator covers 6 to 46 and its LF is byte 47, so 47 parts CR from LF; 50 falls after
    // the title's tab. The last cut is the list's end and closes the fourth part.
    const QList<qsizetype> cuts { 10, 47, 50, kCrLfList.size() };
    std::vector<std::string> parts;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        // The name is made before the part is added, so the size still counts the earlier parts:
        // T.A, T.B, T.C, T.D.
        parts.push_back(path("T." + std::string(1, char('A' + parts.size()))));
        QVERIFY(support::writeBytes(parts.back(), kCrLfList.mid(from, cut - from)));
        from = cut;
    }
    for (std::size_t block : { std::size_t(3), tavo::kSeparatedScanBlock }) {
        tavo::RandomAccessFile list;
        QVERIFY(list.openParts(parts));
        RecordingSink sink;
        QVERIFY(tavo::scanSeparatedList(list, list.size(), "T", 0x7FFFFFFF, sink, block));
        QCOMPARE(sink.rows,
            (TopicTable { row("[List Info]", "", '!', 0, 6), row("1", "T one", 'B', 48, 13), row("2", "T2", 'D', 103, 4) }));
    }
}

// The file is cut short once the scan is under way: the scan ends where the
// bytes end, every topic within what the list held.
void SeparatedScanTest::listShrinkingDuringTheScan()
{
    // The file is written anew for each size, as the run before left it cut. A first block of 60
    // bytes ends between the CR and LF after "body".
    for (std::size_t block : { std::size_t(1), std::size_t(5), std::size_t(60) }) {
        QVERIFY(support::writeBytes(path("TEST.LST"), kCrLfList));
        tavo::RandomAccessFile list;
        QVERIFY(list.open(path("TEST.LST")));
        RecordingSink sink;
        // 52 lies inside the title, which covers 48 to 53. Later topics cut to the same size
        // again, which changes nothing.
        sink.onTopic = [this] { QVERIFY(::truncate(path("TEST.LST").c_str(), 52) == 0); };
        QVERIFY(tavo::scanSeparatedList(list, list.size(), "TEST.LST", 0x7FFFFFFF, sink, block));
        QVERIFY(sink.rows.size() >= 2);
        QCOMPARE(sink.rows[0], row("[List Info]", "", '!', 0, 6));
        // How many bytes were read before the cut depends on the block size, so only this bound is
        // checked, not exact rows.
        for (const tavo::TopicFields& r : sink.rows)
            QVERIFY(std::stoll(r.offset) + std::stoll(r.length) <= kCrLfList.size());
    }
}

void SeparatedScanTest::textPastTheLimit()
{
    QVERIFY(support::writeBytes(path("TEST.LST"), kCrLfList));
    for (std::size_t block : { std::size_t(4), tavo::kSeparatedScanBlock }) {
        tavo::RandomAccessFile list;
        QVERIFY(list.open(path("TEST.LST")));
        RecordingSink fits;
        // The limit is inclusive: a list of 107 bytes passes at 107 and fails at 106.
        QVERIFY(tavo::scanSeparatedList(list, list.size(), "TEST.LST", 107, fits, block));
        RecordingSink past;
        QVERIFY(!tavo::scanSeparatedList(list, list.size(), "TEST.LST", 106, past, block));
        RecordingSink first, second;
        const std::vector<tavo::SeparatedScanSink*> pieces { &first, &second };
        // Only the returned counts matter here, so the two sinks can serve both calls: 2 pieces
        // used at the limit, 0 for failure past it.
        QCOMPARE(tavo::scanSeparatedListInPieces(list, list.size(), "TEST.LST", 107, pieces, 1, block), std::size_t(2));
        QCOMPARE(tavo::scanSeparatedListInPieces(list, list.size(), "TEST.LST", 106, pieces, 1, block), std::size_t(0));
    }
}

QTEST_GUILESS_MAIN(SeparatedScanTest)
#include "separated_scan_test.moc"
