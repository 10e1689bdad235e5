// Scanning a list file into the master topic table.

#include "support/catalogue_records.h"
#include "support/list_files.h"

#include "catalogue/category_filter.h"
#include "catalogue/category_table.h"
#include "catalogue/list_catalogue.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unistd.h>

using support::joinLines;
using support::record;
using support::separator;
using tavo::ListCatalogue;
using TopicTable = support::FieldsTable;

namespace {

// Stops at the first CR or LF and leaves the line end out; input without a line end comes back
// whole, and empty input gives an empty line.
QByteArray firstLine(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.left(end);
}

// Turns the first tab alone into a blank, as the scanner is expected to do for titles: "A\tB\tC"
// becomes "A B\tC". The line is taken by value, so the caller's bytes stay as they were.
QByteArray asTitle(QByteArray line)
{
    qsizetype tab = line.indexOf('\t');
    if (tab >= 0)
        line[tab] = ' ';
    return line;
}

// A second statement of the separator rule, used to check the scanner from outside: 36 to 74
// bytes, eight dashes, one free byte for the category at index 8, then a dash at index 9. The
// length test must come first, because it keeps line[9] within the line.
bool looksLikeSeparator(const QByteArray& line)
{
    return line.size() >= 36 && line.size() <= 74 && line.startsWith("--------") && line[9] == '-';
}

// The gap between two records holds separator lines only, each with its line end.
bool gapIsSeparators(QByteArray gap)
{
    // Two neighbouring records need at least one separator between them, so records that touch
    // fail here.
    if (gap.isEmpty())
        return false;
    while (!gap.isEmpty()) {
        // The gap is eaten from the front, one line and its line end per round. A last line
        // without a line end simply leaves the gap empty and ends the loop.
        QByteArray line = firstLine(gap);
        if (!looksLikeSeparator(line))
            return false;
        gap.remove(0, line.size());
        // CR LF has to be tried before a lone CR. Otherwise the LF left behind would be read as an
        // empty line, which is no separator, and a good gap would fail.
        if (gap.startsWith("\r\n"))
            gap.remove(0, 2);
        else if (gap.startsWith('\r') || gap.startsWith('\n'))
            gap.remove(0, 1);
    }
    return true;
}

// Records of a list with separator lines cover the file from its start, one
// after the other with only separator lines between them, and each normal
// topic's text begins with its title line.
void checkTiling(const QByteArray& bytes, const TopicTable& table)
{
    QVERIFY(!table.empty());
    QCOMPARE(table[0].identifier, std::string("[List Info]"));
    QCOMPARE(table[0].offset, std::string("0"));
    // The value -1 means that no record has been seen yet, so the first record has no gap to
    // check; its offset is fixed at 0 above.
    qint64 previousEnd = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const tavo::TopicFields& r = table[i];
        const qint64 offset = std::stoll(r.offset);
        const qint64 length = std::stoll(r.length);
        // Checked before the bytes are cut out below, so that offset and length are known to lie
        // inside the file. The identifier is printed on failure to show which record is off.
        QVERIFY2(offset >= 0 && length >= 0 && offset + length <= bytes.size(), r.identifier.c_str());
        if (previousEnd >= 0)
            QVERIFY2(gapIsSeparators(bytes.mid(previousEnd, offset - previousEnd)), r.identifier.c_str());
        previousEnd = offset + length;
        // Three kinds of record have no title line to compare: the leading "[List Info]", a "!"
        // topic with an empty title, and a topic of length 0. The last kind comes from a separator
        // at the end of the list, whose title is the separator line itself and so lies before the
        // record's offset.
        const bool hasTitleLine = i > 0 && (r.category != "!" || !r.title.empty()) && length > 0;
        if (hasTitleLine)
            QCOMPARE(asTitle(firstLine(bytes.mid(offset, length))), QByteArray::fromStdString(r.title));
    }
    // Only a byte 26 may leave bytes after the last record.
    if (previousEnd < bytes.size())
        QCOMPARE(bytes.at(previousEnd), '\x1a');
}

} // namespace

// Tests the catalogue from end to end: a test writes a list into a temporary folder, lets the
// catalogue fill itself from it, and compares the table, the index file and the recorded feedback
// with offsets worked out by hand. Qt Test calls each _data slot once to build the rows, then
// calls init() and the test slot for each row, so rows share no catalogue, folder or feedback
// counts.
class ListScannerTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void separatorRecognition_data();
    void separatorRecognition();
    void titles_data();
    void titles();
    void separatorSequences_data();
    void separatorSequences();
    void lineEnds_data();
    void lineEnds();
    void wholeFileRecord_data();
    void wholeFileRecord();
    void ctrlZ_data();
    void ctrlZ();
    void topicsAcrossReadBlocks_data();
    void topicsAcrossReadBlocks();
    void tableHoldsTheIndexText_data();
    void tableHoldsTheIndexText();
    void categoriesOutsideMapping();
    void busyWindow_data();
    void busyWindow();
    void rescanReplacesTable();
    void missingListKeepsTable();
    void oversizedListRefused();
    void readErrorEndsScan();
    void indexWrittenAhead_data();
    void indexWrittenAhead();

private:
    std::string path(const std::string& name) const { return m_dir->path().toStdString() + "/" + name; }
    // Writes the bytes as a list, fills the catalogue and requires a real scan without errors.
    // Tests that expect a failure call fill() themselves.
    void scan(const QByteArray& bytes, const std::string& name = "TEST.LST", bool dontUseIndexFile = false);
    // Builds a table of plain strings on every call, so a result kept in a variable stays the same
    // when the catalogue is filled again.
    TopicTable topics() const { return tavo::fieldsOf(m_catalogue->topics()); }

    // The order of these members matters: they are destroyed from last to first, so the catalogue
    // goes before the feedback object it was built with and before the folder that holds its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    support::RecordingFeedback m_feedback;
    std::unique_ptr<ListCatalogue> m_catalogue;
};

void ListScannerTest::init()
{
    // Assigning a new folder destroys the one from the previous test, and QTemporaryDir then
    // deletes what is in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_feedback.reset();
    m_catalogue = std::make_unique<ListCatalogue>(m_feedback);
}

void ListScannerTest::scan(const QByteArray& bytes, const std::string& name, bool dontUseIndexFile)
{
    const std::string list = path(name);
    QVERIFY(support::writeBytes(list, bytes));
    m_catalogue->setListPath(list);
    // The source is checked because a fill from an existing index file would give a table too, and
    // the test would then say nothing about the scanner.
    QCOMPARE(m_catalogue->fill(dontUseIndexFile), ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    QVERIFY(m_feedback.ioErrors.empty());
}

// Rows vary one property at a time: the length at both limits (35/36 and 74/75), the dash at index
// 9, the eight leading dashes, and how the identifier is cut from the middle. Rows that are no
// separator leave category and identifier empty, as the test doesn't read them then.
void ListScannerTest::separatorRecognition_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isSeparator");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QByteArray>("identifier");

    // clang-format off
    QTest::newRow("35 dashes") << QByteArray(35, '-') << false << QByteArray() << QByteArray();
    // With dashes throughout, the category is the dash at index 8, and the middle trims away to an
    // empty identifier.
    QTest::newRow("36 dashes") << QByteArray(36, '-') << true << QByteArray("-") << QByteArray();
    QTest::newRow("74 dashes") << QByteArray(74, '-') << true << QByteArray("-") << QByteArray();
    QTest::newRow("75 dashes") << QByteArray(75, '-') << false << QByteArray() << QByteArray();
    QTest::newRow("35 with id") << separator('B', "1000", 35) << false << QByteArray() << QByteArray();
    QTest::newRow("36 with id") << separator('B', "1000", 36) << true << QByteArray("B") << QByteArray("1000");
    QTest::newRow("74 with id") << separator('B', "1000", 74) << true << QByteArray("B") << QByteArray("1000");
    QTest::newRow("75 with id") << separator('B', "1000", 75) << false << QByteArray() << QByteArray();
    // Index 9 holds "X" here and a blank in the next row; a category byte followed by something
    // other than a dash makes the line plain text.
    QTest::newRow("tenth not dash") << QByteArray("--------BX1000").leftJustified(40, '-') << false << QByteArray()
                                    << QByteArray();
    QTest::newRow("tenth blank") << QByteArray("--------B 1000").leftJustified(40, '-') << false << QByteArray()
                                 << QByteArray();
    // Index 7 holds "x", so only seven dashes lead the line, although index 9 is a dash and the
    // length of 40 fits.
    QTest::newRow("seven dashes") << QByteArray("-------xB-1000").leftJustified(40, '-') << false << QByteArray()
                                  << QByteArray();
    // Dashes at both ends of the middle part are trimmed, so "--Admin" followed by filler dashes
    // gives "Admin".
    QTest::newRow("admin") << separator('!', "--Admin") << true << QByteArray("!") << QByteArray("Admin");
    QTest::newRow("dash category with id") << separator('-', "1000") << true << QByteArray("-") << QByteArray("1000");
    QTest::newRow("inner dashes become blanks") << separator('D', "21--42") << true << QByteArray("D")
                                                << QByteArray("21  42");
    // clang-format on
    // The last character never belongs to the identifier.
    // clang-format off
    QTest::newRow("no dash in the middle") << (QByteArray("--------B-   ABC xyz").leftJustified(39, ' ') + 'Q')
                                           << true << QByteArray("B") << QByteArray("ABC xyz");
    // Ten leading bytes and 26 letters make exactly 36. The "Z" in last place is left out of the
    // identifier, which ends with "Y".
    QTest::newRow("middle filled to the end") << QByteArray("--------b-ABCDEFGHIJKLMNOPQRSTUVWXYZ") << true
                                              << QByteArray("b") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // Trimming takes the tab and the bytes 0x01 and 0x1F as well as blanks and dashes. The next
    // row shows that 0xA0, a no-break space in Latin-1, is kept.
    QTest::newRow("control characters trimmed") << separator('B', "\t\x01ID\x1f") << true << QByteArray("B")
                                                << QByteArray("ID");
    QTest::newRow("high bytes kept") << separator('B', "\xA0ID\xA0") << true << QByteArray("B")
                                     << QByteArray("\xA0ID\xA0");
    QTest::newRow("digit category") << separator('5', "X") << true << QByteArray("5") << QByteArray("X");
    QTest::newRow("blank category") << separator(' ', "X") << true << QByteArray(" ") << QByteArray("X");
    // clang-format on
}

void ListScannerTest::separatorRecognition()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, isSeparator);
    QFETCH(QByteArray, category);
    QFETCH(QByteArray, identifier);

    const QByteArray bytes = joinLines({ "Head", line, "Title", "text" });
    scan(bytes);
    if (!isSeparator) {
        // When the line is no separator, the list has none at all, and the whole file becomes one
        // record with category "-". Its length leaves out the final CR LF, hence the minus 2.
        QCOMPARE(topics(), (TopicTable { record("TEST.LST", "", "-", 0, int(bytes.size()) - 2) }));
        return;
    }
    // "Head" and its line end take 6 bytes, and the separator has a line end of 2, so a 36-byte
    // separator puts the topic at 6 + 36 + 2 = 44. The text from there is "Title" (7) and "text"
    // (6), 13 bytes, and here the final line end does count.
    const int offset = 6 + int(line.size()) + 2;
    // A "!" topic that follows ordinary text gets an empty title; its first line still belongs to
    // its text, so the length is the same.
    const char* title = category == "!" ? "" : "Title";
    QCOMPARE(topics(),
        (TopicTable { record("[List Info]", "", "!", 0, 6),
            record(identifier.constData(), title, category.constData(), offset, 13) }));
    checkTiling(bytes, topics());
}

void ListScannerTest::titles_data()
{
    QTest::addColumn<QByteArray>("titleLine");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("plain") << QByteArray("INT 21 - DOS") << QByteArray("INT 21 - DOS");
    QTest::newRow("two tabs keep the second") << QByteArray("A\tB\tC") << QByteArray("A B\tC");
    QTest::newRow("leading tab") << QByteArray("\tx") << QByteArray(" x");
    QTest::newRow("empty line") << QByteArray() << QByteArray();
    QTest::newRow("blanks not trimmed") << QByteArray("  x  ") << QByteArray("  x  ");
    QTest::newRow("high bytes") << QByteArray("Caf\xE9 \x80\xFF") << QByteArray("Caf\xE9 \x80\xFF");
    // One byte short of the smallest separator, so the line is taken as a title instead of opening
    // another topic.
    QTest::newRow("looks like a separator but 35 long") << QByteArray(35, '-') << QByteArray(35, '-');
}

void ListScannerTest::titles()
{
    QFETCH(QByteArray, titleLine);
    QFETCH(QByteArray, title);

    const QByteArray bytes = joinLines({ "Head", separator('B', "1000"), titleLine, "body" });
    scan(bytes);
    QCOMPARE(topics().size(), std::size_t(2));
    QCOMPARE(QByteArray::fromStdString(topics()[1].title), title);
    // The title line counts with its full bytes and its CR LF, followed by "body" and its CR LF
    // (6). For "INT 21 - DOS" that is 12 + 2 + 6 = 20.
    QCOMPARE(topics()[1].length, std::to_string(titleLine.size() + 2 + 6));
    checkTiling(bytes, topics());
}

// Covers separators that follow each other directly, start the list or end it. A topic still
// waiting for its title is dropped when another separator comes, whereas a "!" topic that waits
// for none is kept with length 0. The offsets follow from 42 bytes for each separator: after
// "Head" (6), one separator leads to 48, two to 90 and three to 132.
void ListScannerTest::separatorSequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TopicTable>("expected");

    // Every separator below is 40 bytes, 42 with its line end.
    const QByteArray sB = separator('B', "1");
    const QByteArray sB2 = separator('B', "2");
    const QByteArray sD = separator('D', "2");
    const QByteArray sBang = separator('!', "A");
    const QByteArray sBang2 = separator('!', "B");
    const QByteArray sTab = separator('D', "\t2");

    // clang-format off
    QTest::newRow("B then D: B dropped")
        << joinLines({ "Head", sB, sD, "T2", "x" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("2", "T2", "D", 90, 7) };
    QTest::newRow("B then B: no gap")
        << joinLines({ "H", sB, sB2, "T" })
        << TopicTable { record("[List Info]", "", "!", 0, 3), record("2", "T", "B", 87, 3) };
    QTest::newRow("! then D: ! kept with length 0")
        << joinLines({ "Head", sBang, sD, "T2" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("A", "", "!", 48, 0),
               // clang-format on
               record("2", "T2", "D", 90, 4) };
    // clang-format off
    QTest::newRow("B then !: ! takes the next line as title")
        << joinLines({ "Head", sB, sBang, "Next", "x" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("A", "Next", "!", 90, 9) };
    QTest::newRow("B then ! then D: both dropped")
        << joinLines({ "Head", sB, sBang, sD, "T2" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("2", "T2", "D", 132, 4) };
    QTest::newRow("! then !")
        << joinLines({ "Head", sBang, sBang2, "x" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("A", "", "!", 48, 0),
                                     // clang-format on
                                     record("B", "", "!", 90, 3) };
    // clang-format off
    QTest::newRow("first line a separator")
        << joinLines({ sB, "T", "y" })
        << TopicTable { record("[List Info]", "", "!", 0, 0), record("1", "T", "B", 42, 6) };
    // No line is left to give a title, so the separator line serves as one, with its first tab
    // turned into a blank. The offset is the end of the file: 48 + 3 + 42 = 93, or 91 in the next
    // row, where the final CR LF is missing.
    QTest::newRow("separator as last line")
        << joinLines({ "Head", sB, "T", sTab })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("1", "T", "B", 48, 3),
                                                   // clang-format on
                                                   record("2", asTitle(sTab).constData(), "D", 93, 0) };
    QTest::newRow("separator as last line without line end")
        << joinLines({ "Head", sB, "T", sTab }, support::kCrLf, false)
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("1", "T", "B", 48, 3),
               record("2", asTitle(sTab).constData(), "D", 91, 0) };
    // clang-format off
    QTest::newRow("! separator as last line")
        << joinLines({ "Head", sBang })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("A", "", "!", 48, 0) };
    QTest::newRow("only a separator")
        << joinLines({ sB })
        << TopicTable { record("[List Info]", "", "!", 0, 0), record("1", asTitle(sB).constData(), "B", 42, 0) };
    // clang-format on
}

void ListScannerTest::separatorSequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TopicTable, expected);

    scan(bytes);
    QCOMPARE(topics(), expected);
    QCOMPARE(m_catalogue->topicCount(), int(expected.size()));
    // The status shows the number of records kept, including "[List Info]"; dropped topics don't
    // count.
    QCOMPARE(m_feedback.statusCount, int(expected.size()));
    checkTiling(bytes, topics());

    // Dropped topics leave no line in the index file either.
    QByteArray index;
    for (const tavo::TopicFields& r : expected)
        index += support::indexLineOf(r);
    QCOMPARE(support::readBytes(m_catalogue->indexPath()), index);
}

// The same six lines with different line ends; offsets are byte positions, so each end shifts what
// follows by its own size. With CR LF: "Header" 8, the separator 42, so the first topic starts at
// 50; its text is 11 + 6 = 17, and another 42 leads to 109.
void ListScannerTest::lineEnds_data()
{
    QTest::addColumn<QByteArrayList>("ends");
    QTest::addColumn<TopicTable>("expected");

    // Lines: Header, separator B 1000, "Title one", body, separator D 21, "Title two".
    const QByteArray crlf = support::kCrLf, lf = support::kLf, cr = support::kCr;
    // clang-format off
    QTest::newRow("CR LF")
        << QByteArrayList { crlf, crlf, crlf, crlf, crlf, crlf }
        << TopicTable { record("[List Info]", "", "!", 0, 8), record("1000", "Title one", "B", 50, 17),
                                  // clang-format on
                                  record("21", "Title two", "D", 109, 11) };
    // clang-format off
    QTest::newRow("LF")
        << QByteArrayList { lf, lf, lf, lf, lf, lf }
        << TopicTable { record("[List Info]", "", "!", 0, 7), record("1000", "Title one", "B", 48, 15),
                               // clang-format on
                               record("21", "Title two", "D", 104, 10) };
    // clang-format off
    QTest::newRow("CR")
        << QByteArrayList { cr, cr, cr, cr, cr, cr }
        << TopicTable { record("[List Info]", "", "!", 0, 7), record("1000", "Title one", "B", 48, 15),
                               // clang-format on
                               record("21", "Title two", "D", 104, 10) };
    QTest::newRow("CR LF, no final line end")
        << QByteArrayList { crlf, crlf, crlf, crlf, crlf, "" }
        << TopicTable { record("[List Info]", "", "!", 0, 8), record("1000", "Title one", "B", 50, 17),
               record("21", "Title two", "D", 109, 9) };
    // clang-format off
    QTest::newRow("LF, no final line end")
        << QByteArrayList { lf, lf, lf, lf, lf, "" }
        << TopicTable { record("[List Info]", "", "!", 0, 7), record("1000", "Title one", "B", 48, 15),
                                                  // clang-format on
                                                  record("21", "Title two", "D", 104, 9) };
    // clang-format off
    QTest::newRow("mixed")
        << QByteArrayList { crlf, lf, cr, crlf, lf, crlf }
        << TopicTable { record("[List Info]", "", "!", 0, 8), record("1000", "Title one", "B", 49, 16),
                                  // clang-format on
                                  record("21", "Title two", "D", 106, 11) };
    // LF CR is two line ends with an empty line between: the empty line is the title.
    // clang-format off
    QTest::newRow("LF CR after the separator")
        << QByteArrayList { crlf, "\n\r", crlf, crlf, crlf, crlf }
        << TopicTable { record("[List Info]", "", "!", 0, 8), record("1000", "", "B", 49, 18),
               // clang-format on
               record("21", "Title two", "D", 109, 11) };
}

void ListScannerTest::lineEnds()
{
    QFETCH(QByteArrayList, ends);
    QFETCH(TopicTable, expected);

    const QByteArrayList lines { "Header", separator('B', "1000"), "Title one", "body", separator('D', "21"), "Title two" };
    QByteArray bytes;
    // The two lists must have the same number of entries, since a line and its end are paired by
    // index. An empty end stands for a file that stops right after the line.
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += lines[i] + ends[i];
    scan(bytes);
    QCOMPARE(topics(), expected);
    checkTiling(bytes, topics());
}

// Lists without a separator give one record with an empty title and the file name in upper case as
// its identifier. The length leaves out exactly one final line end, whichever kind it is:
// "alpha\r\nbeta\r\n" is 13 bytes and gives 11, while "alpha\nbeta\n" is 11 bytes and gives 10.
void ListScannerTest::wholeFileRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<int>("length");

    QTest::newRow("readme.txt") << "readme.txt" << QByteArray("alpha\r\nbeta\r\n") << QByteArray("README.TXT") << 11;
    QTest::newRow("LF") << "notes.lst" << QByteArray("alpha\nbeta\n") << QByteArray("NOTES.LST") << 10;
    QTest::newRow("CR") << "notes.lst" << QByteArray("alpha\rbeta\r") << QByteArray("NOTES.LST") << 10;
    QTest::newRow("no final line end") << "Mixed.Lst" << QByteArray("alpha\r\nbeta") << QByteArray("MIXED.LST") << 11;
    QTest::newRow("mixed, LF last") << "x.lst" << QByteArray("alpha\r\nbeta\n") << QByteArray("X.LST") << 11;
    QTest::newRow("only a line end") << "x.lst" << QByteArray("\r\n") << QByteArray("X.LST") << 0;
    QTest::newRow("empty file") << "empty.lst" << QByteArray() << QByteArray("EMPTY.LST") << 0;
    // Only a-z are upper-cased; other bytes of the name stay.
    QTest::newRow("non-ASCII name") << QString::fromLatin1("r\xe9sum\xe9.lst") << QByteArray("x\r\n")
                                    << QByteArray("R\xe9SUM\xe9.LST") << 1;
}

void ListScannerTest::wholeFileRecord()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, identifier);
    QFETCH(int, length);

    scan(bytes, name.toLatin1().toStdString());
    // QTemporaryDir cannot remove names that are not UTF-8.
    auto cleanup = qScopeGuard([this] {
        ::unlink(m_catalogue->listPath().c_str());
        ::unlink(m_catalogue->indexPath().c_str());
    });
    QCOMPARE(topics(), (TopicTable { record(identifier.constData(), "", "-", 0, length) }));
    // Row 55 is the mark set for category "-". It is the one category present, and the selector
    // then holds its entry without an "All categories" line.
    QVERIFY(m_catalogue->presenceMarks().isSet(55));
    QCOMPARE(support::toList(m_feedback.entries), QByteArrayList { "- Uncategorized" });
}

// A byte 26 ends the list wherever it stands: neither it nor anything after it is scanned, so the
// D topic in the tail must not appear in any row.
void ListScannerTest::ctrlZ_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TopicTable>("expected");

    const QByteArray head = "Head\r\n" + separator('B', "1") + "\r\n";
    const QByteArray rest = "tail\r\n" + separator('D', "2") + "\r\nT2\r\n";
    // clang-format off
    QTest::newRow("at line start")
        << head + "T\r\nbody\r\n\x1a" + rest
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("1", "T", "B", 48, 9) };
    QTest::newRow("inside a line")
        << head + "T\r\nbo\x1a" + "dy\r\n" + rest
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("1", "T", "B", 48, 5) };
    // The cut title line still serves as a title, "Ti", and the topic's length is its 2 bytes.
    QTest::newRow("inside the title line")
        << head + "Ti\x1atle\r\n" + rest
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("1", "Ti", "B", 48, 2) };
    // The byte leaves 20 bytes of the separator, too few for one. So the list has no separator and
    // becomes a whole-file record of 6 + 20 = 26 bytes.
    QTest::newRow("inside a separator line")
        << "Head\r\n" + separator('B', "1").left(20) + "\x1a" + separator('B', "1").mid(20) + "\r\n" + rest
        << TopicTable { record("TEST.LST", "", "-", 0, 26) };
    QTest::newRow("first byte") << QByteArray("\x1aHead\r\n") << TopicTable { record("TEST.LST", "", "-", 0, 0) };
    // The literal is split because "f" is a hex digit and would otherwise be read as part of the
    // \x1a escape.
    QTest::newRow("no separator, inside a line")
        << QByteArray("abc\r\nde\x1a" "fg\r\n") << TopicTable { record("TEST.LST", "", "-", 0, 7) };
    // clang-format on
}

void ListScannerTest::ctrlZ()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TopicTable, expected);

    scan(bytes);
    QCOMPARE(topics(), expected);
    // Whole-file records have no "[List Info]" row, which checkTiling() insists on, so rows with a
    // single record skip it.
    if (expected.size() > 1)
        checkTiling(bytes, topics());
}

// Lines longer than a read block, line ends split across blocks, mixed ends:
// offsets must stay exact over a file of several megabytes.
void ListScannerTest::tableHoldsTheIndexText_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<TopicTable>("expected");
    QTest::addColumn<QByteArray>("index");

    const QByteArray sep = separator('B', "2F");
    // clang-format off
    QTest::newRow("two topics")
        << joinLines({ "Head", sep, "T\tone", "body" })
        << TopicTable { record("[List Info]", "", "!", 0, 6), record("2F", "T one", "B", 48, 13) }
        << QByteArray("[List Info]\x14!\x15" "0\x16" "6\x17\x1f\r\n" "2F\x14" "B\x15" "48\x16" "13\x17\x1f" "T one\r\n");
    // clang-format on
    // The index holds a separator byte of an identifier or a category as a
    // blank; the table shows it as the list has it.
    // clang-format off
    QTest::newRow("separator bytes")
        << joinLines({ separator('\x16', "A\x14" "B"), "T" })
        << TopicTable { record("[List Info]", "", "!", 0, 0), record("A\x14" "B", "T", "\x16", 42, 3) }
        << QByteArray("[List Info]\x14!\x15" "0\x16" "0\x17\x1f\r\n" "A B\x14 \x15" "42\x16" "3\x17\x1f" "T\r\n");
    // clang-format on
    // clang-format off
    QTest::newRow("no separator") << QByteArray("text\n") << TopicTable { record("L.LST", "", "-", 0, 4) }
                                  << QByteArray("L.LST\x14-\x15" "0\x16" "4\x17\x1f\r\n");
    // clang-format on
}

// The table's text is the index file's, byte for byte, and the table read
// back from that file is the scan's but for the blanks.
void ListScannerTest::tableHoldsTheIndexText()
{
    QFETCH(QByteArray, list);
    QFETCH(TopicTable, expected);
    QFETCH(QByteArray, index);

    scan(list, "L.LST");
    QCOMPARE(topics(), expected);
    const std::string_view text = m_catalogue->topics().indexText();
    // The text is compared twice, in memory and in the file, to show that both hold the same
    // bytes. An index for a single list begins directly with the first record.
    QCOMPARE(QByteArray(text.data(), qsizetype(text.size())), index);
    QCOMPARE(support::readBytes(path("L.tavov")), index);

    ListCatalogue reopened(m_feedback);
    reopened.setListPath(path("L.LST"));
    // A new catalogue has nothing in memory, so this table can come from the index file alone.
    QCOMPARE(reopened.fill(false), ListCatalogue::Source::IndexFile);
    // What the index stores as a blank can't be turned back, so the expected table is changed to
    // match. QFETCH made a local copy, so the row's own data is not touched.
    for (std::size_t i = 0; i < expected.size(); ++i)
        std::replace_if(
            expected[i].identifier.begin(), expected[i].identifier.end(), [](char c) { return c == '\x14'; }, ' ');
    if (expected.size() > 1 && expected[1].category == "\x16")
        expected[1].category = " ";
    QCOMPARE(tavo::fieldsOf(reopened.topics()), expected);
}

void ListScannerTest::topicsAcrossReadBlocks_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("megabytes");
    QTest::newRow("one thread") << 1 << 5;
    // Pieces of a few megabytes or more, each scanned on a thread of its own.
    QTest::newRow("in pieces at once") << 4 << 9;
}

void ListScannerTest::topicsAcrossReadBlocks()
{
    QFETCH(int, threads);
    QFETCH(int, megabytes);
    // The fixed seed gives the same list on every run, so a failure can be repeated.
    QRandomGenerator random(20240229);
    const QByteArray ends[] = { "\r\n", "\n", "\r" };
    QByteArray bytes = "Header line\r\n";
    // A record is added with length 0 and gets its real length when the next separator is about to
    // be written, or after the loop for the last one.
    TopicTable expected { record("[List Info]", "", "!", 0, 0) };
    qint64 pendingOffset = 0;
    const char categories[] = "BDbV!#";
    for (int topic = 0; bytes.size() < megabytes * 1024 * 1024; ++topic) {
        expected.back().length = std::to_string(bytes.size() - pendingOffset);
        const char category = categories[topic % 6];
        const QByteArray id = QByteArray::number(topic);
        // Widths run through 36 to 74, every length a separator may have, as topic % 39 goes from
        // 0 to 38.
        bytes += separator(category, id, 36 + topic % 39) + ends[random.bounded(3)];
        pendingOffset = bytes.size();
        const QByteArray title = "Title\t" + id;
        // Every separator is followed by a title line, so no topic is left waiting when a "!"
        // comes, and "!" topics get an empty title throughout.
        expected.push_back(record(id.constData(), category == '!' ? "" : asTitle(title).constData(),
            std::string(1, category).c_str(), int(pendingOffset), 0));
        bytes += title + ends[random.bounded(3)];
        // Now and then a line longer than the reader's block.
        const int bodyLines = random.bounded(1, 40);
        for (int i = 0; i < bodyLines; ++i) {
            // A length of 0 is possible. An empty line ending in LF after a line ending in CR then
            // reads as one CR LF, which changes no expected value, because offsets and lengths
            // count bytes and not lines.
            const int length = (topic % 41 == 40 && i == 0) ? 1300000 : random.bounded(0, 300);
            bytes += QByteArray(length, char('a' + i % 26)) + ends[random.bounded(3)];
        }
    }
    expected.back().length = std::to_string(bytes.size() - pendingOffset);

    // Has to be set before scan(), which does the filling. init() builds a new catalogue for the
    // next row, so the setting doesn't carry over.
    m_catalogue->scanThreads = std::size_t(threads);
    scan(bytes);
    QCOMPARE(topics().size(), expected.size());
    QCOMPARE(topics(), expected);
    checkTiling(bytes, topics());
}

void ListScannerTest::categoriesOutsideMapping()
{
    const QByteArray bytes = joinLines({ "Head", separator('5', "X"), "Digit", separator('#', "Y"), "Hash" });
    scan(bytes);
    QCOMPARE(topics(),
        (TopicTable { record("[List Info]", "", "!", 0, 6), record("X", "Digit", "5", 48, 7), record("Y", "Hash", "#", 97, 6) }));
    // Row 53 is the mark for "!", set by "[List Info]". The categories "5" and "#" set no mark, so
    // they get no selector entry either.
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QCOMPARE(m_catalogue->presenceMarks().isSet(row), row == 53);
    QCOMPARE(support::toList(m_feedback.entries), QByteArrayList { "! Information" });
    // Such topics show only under all categories.
    QCOMPARE(tavo::rowsOfCategory(m_catalogue->topics(), tavo::kAllCategoriesChar, nullptr),
        (std::vector<std::int32_t> { 0, 1, 2 }));
    // The filter compares the category byte of the topics themselves, so it finds "5" although
    // that category has no mark.
    QCOMPARE(tavo::rowsOfCategory(m_catalogue->topics(), '5', nullptr), std::vector<std::int32_t> { 1 });
}

void ListScannerTest::busyWindow_data()
{
    QTest::addColumn<bool>("dontUseIndexFile");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<QByteArray>("action");

    QTest::newRow("writing the index") << false << true << QByteArray("Creating new indexfile for list...");
    QTest::newRow("index off") << true << true << QByteArray("Loading topic titles from list...");
    QTest::newRow("no final line end") << false << false << QByteArray("Creating new indexfile for list...");
}

void ListScannerTest::busyWindow()
{
    QFETCH(bool, dontUseIndexFile);
    QFETCH(bool, finalLineEnd);
    QFETCH(QByteArray, action);

    QByteArrayList lines { "Header" };
    // Thirty topics with bodies from 0 to 203 bytes, so that line ends fall at uneven steps of the
    // progress bar.
    for (int i = 0; i < 30; ++i)
        lines << separator(i % 2 ? 'B' : 'D', QByteArray::number(i)) << "Title" << QByteArray(i * 7, 'x');
    const QByteArray bytes = joinLines(lines, support::kCrLf, finalLineEnd);
    const std::string list = path("My List.LST");
    QVERIFY(support::writeBytes(list, bytes));
    // A fixed time in the past makes any later write to the list visible in the snapshot compared
    // at the end.
    QVERIFY(support::setMtime(list, 1700000000));
    const support::Snapshot before = support::Snapshot::of(list);

    m_catalogue->setListPath(list);
    QCOMPARE(m_catalogue->fill(dontUseIndexFile), ListCatalogue::Source::Scan);

    QCOMPARE(m_feedback.busyShown, 1);
    QCOMPARE(m_feedback.busyClosed, 1);
    QCOMPARE(m_feedback.busyCaption, std::string("My List.LST"));
    QCOMPARE(QByteArray::fromStdString(m_feedback.busyAction), action);
    // The bar shows every percentage some line end reaches, once it is reached.
    std::vector<int> reached;
    qint64 lineEnd = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Adds the line and its CR LF; without a final line end the last line adds just its own
        // bytes, so the sum still reaches the file size and 100 percent.
        lineEnd += lines[i].size() + (finalLineEnd || i + 1 < lines.size() ? 2 : 0);
        // Rounds to the nearest whole percent, not down. With the final line end the list has 4583
        // bytes: the first line end at 8 gives 0, the second at 50 gives 1.
        const int percent = int(std::nearbyint(double(lineEnd) / double(bytes.size()) * 100.0));
        if (reached.empty() || reached.back() != percent)
            reached.push_back(percent);
    }
    // The same percentage may be reported several times in a row, so repeats are removed before
    // the two sequences are compared.
    std::vector<int> shown = m_feedback.progress;
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    QCOMPARE(shown, reached);
    QVERIFY(std::is_sorted(m_feedback.progress.begin(), m_feedback.progress.end()));
    QVERIFY(m_feedback.progress.front() < 10);
    QCOMPARE(m_feedback.progress.back(), 100);
    QCOMPARE(m_feedback.statusName, std::string("My List.LST"));
    // The thirty topics and "[List Info]".
    QCOMPARE(m_feedback.statusCount, 31);
    QCOMPARE(m_feedback.selectorRebuilds, 1);
    // With several categories present, "All categories" comes first, followed by entries for just
    // those the list contains.
    QCOMPARE(support::toList(m_feedback.entries),
        (QByteArrayList { "\xB7 All categories", "B BIOS", "D DOS kernel", "! Information" }));
    QCOMPARE(support::exists(m_catalogue->indexPath()), !dontUseIndexFile);
    QVERIFY(support::Snapshot::of(list) == before);
}

// Fills one catalogue twice, from a list with four records and then from one without separators.
// Table, count and marks must come from the second list alone, with nothing left over.
void ListScannerTest::rescanReplacesTable()
{
    scan(joinLines({ "Head", separator('B', "1"), "T1", separator('B', "2"), "T2", separator('D', "3"), "T3" }), "BIG.LST");
    QCOMPARE(topics().size(), std::size_t(4));
    scan("just text\r\n", "SMALL.LST");
    QCOMPARE(topics(), (TopicTable { record("SMALL.LST", "", "-", 0, 9) }));
    QCOMPARE(m_feedback.statusCount, 1);
    QVERIFY(!m_catalogue->presenceMarks().isSet(3));
}

void ListScannerTest::missingListKeepsTable()
{
    scan(joinLines({ "Head", separator('B', "1"), "T1" }));
    const TopicTable before = topics();
    const auto entries = m_feedback.entries;
    // Clears what the first scan recorded, so that the counts below belong to the failed fill.
    m_feedback.reset();

    m_catalogue->setListPath(path("GONE.LST"));
    m_catalogue->fill(false);
    // A list that is not there is reported through errors, whereas a failure while reading is
    // reported through ioErrors, as readErrorEndsScan() shows.
    QCOMPARE(m_feedback.errors, std::vector<int> { 1 });
    QCOMPARE(topics(), before);
    QCOMPARE(m_feedback.busyShown, 1);
    QCOMPARE(m_feedback.busyClosed, 1);
    QCOMPARE(m_feedback.selectorRebuilds, 0);
    QCOMPARE(m_feedback.statusUpdates, 0);
    QCOMPARE(m_catalogue->selectorEntries(), entries);
    // The marks are cleared although the table and the selector entries stay, so after a failed
    // fill the marks no longer describe the table that is still held.
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QVERIFY(!m_catalogue->presenceMarks().isSet(row));
    QVERIFY(!support::exists(path("GONE.tavov")));
}

// A list too large for 32-bit offsets is refused before a byte of it is read.
void ListScannerTest::oversizedListRefused()
{
    const std::string list = path("HUGE.LST");
    // The file begins as a good list with a topic in it, so an empty table afterwards shows that
    // the size was the reason.
    QVERIFY(support::writeBytes(list, joinLines({ "Head", separator('B', "1"), "T1" })));
    // Extends the file to 2147483648 bytes, one more than the largest signed 32-bit value. The
    // extension is a hole that takes little disk space where the file system allows it. The cast
    // comes before the shift because 1 << 31 doesn't fit an int.
    if (::truncate(list.c_str(), off_t(1) << 31) != 0)
        QSKIP("cannot make a sparse file of 2 GiB here");
    m_catalogue->setListPath(list);
    m_catalogue->fill(false);
    QCOMPARE(m_feedback.errors, std::vector<int> { 1 });
    QVERIFY(m_catalogue->topics().empty());
    // Compares the two counts with each other and not with a number: a busy window may or may not
    // appear, but it must not stay open.
    QCOMPARE(m_feedback.busyClosed, m_feedback.busyShown);
    QVERIFY(!support::exists(path("HUGE.tavov")));
}

// A read failure after the start ends the scan; what the table held stays.
void ListScannerTest::readErrorEndsScan()
{
    scan(joinLines({ "Head", separator('B', "1"), "T1" }));
    const TopicTable before = topics();
    m_feedback.reset();

    const std::string notAFile = path("FOLDER.LST");
    // A folder with the name of a list can be opened for reading, but reading from it fails, which
    // gives a read error without faulty hardware.
    QVERIFY(QDir().mkdir(QString::fromStdString(notAFile)));
    m_catalogue->setListPath(notAFile);
    QCOMPARE(m_catalogue->fill(false), ListCatalogue::Source::Failed);
    QCOMPARE(m_feedback.ioErrors.size(), std::size_t(1));
    QCOMPARE(topics(), before);
    QCOMPARE(m_feedback.busyShown, 1);
    QCOMPARE(m_feedback.busyClosed, 1);
    QCOMPARE(m_feedback.statusUpdates, 0);
}

void ListScannerTest::indexWrittenAhead_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    // Two pieces of 5.6 MB, the second starting in the first part.
    QTest::newRow("in pieces at once") << 4;
}

// An index of megabytes goes out while the scan runs: in the file, the set's
// stamp line comes first, then the table's text byte for byte, and the index
// is current when read back.
void ListScannerTest::indexWrittenAhead()
{
    QFETCH(int, threads);
    QByteArray first, second;
    // One topic is 42 bytes of separator and 3 of title, 45 in all, so the parts hold 4,500,000
    // and 6,750,000 bytes. Numbers run on from the first part into the second.
    for (int i = 0; i < 250000; ++i)
        (i < 100000 ? first : second) += separator('B', QByteArray::number(i)) + "\r\nT\r\n";
    QVERIFY(support::writeBytes(path("BIG.A"), first));
    QVERIFY(support::writeBytes(path("BIG.B"), second));
    m_catalogue->scanThreads = std::size_t(threads);
    // Only the first part is named, yet the records of both are expected: 250000 topics and the
    // "[List Info]" at the start.
    m_catalogue->setListPath(path("BIG.A"));
    QCOMPARE(m_catalogue->fill(false), ListCatalogue::Source::Scan);
    QCOMPARE(m_catalogue->topicCount(), 250001);

    const QByteArray index = support::readBytes(m_catalogue->indexPath());
    const std::string_view text = m_catalogue->topics().indexText();
    // Makes sure that the index is large enough for this test to mean something. The last topic's
    // line takes 24 bytes, so 250000 lines come to almost 6 million.
    QVERIFY(text.size() > 5000000);
    // The stamp is a line of the file alone and not part of the table's text, so it is skipped
    // before the comparison.
    const qsizetype stampEnd = index.indexOf("\r\n") + 2;
    QVERIFY(index.startsWith("parts A:"));
    QCOMPARE(index.mid(stampEnd), QByteArray(text.data(), qsizetype(text.size())));

    ListCatalogue reopened(m_feedback);
    reopened.setListPath(path("BIG.A"));
    // A stamp that didn't match the parts on disk would lead to a new scan, so this source shows
    // that the index was finished properly as well as written.
    QCOMPARE(reopened.fill(false), ListCatalogue::Source::IndexFile);
    QCOMPARE(tavo::fieldsOf(reopened.topics()), topics());
}

// Creates a main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(ListScannerTest)
#include "list_scanner_test.moc"
