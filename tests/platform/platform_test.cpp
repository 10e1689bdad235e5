// File access underneath the catalogue: line reading, directory entries and
// stamps, writing, reading at an offset.

#include "platform/atomic_file_writer.h"
#include "platform/dir_entry.h"
#include "platform/file_writer.h"
#include "platform/folder_listing.h"
#include "platform/folder_tree.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"
#include "platform/page_buffer.h"
#include "platform/random_access_file.h"
#include "platform/whole_file.h"
#include "support/local_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using tavo::LineReader;

namespace {

using Lines = QList<std::pair<QByteArray, int>>;

// Opening with WriteOnly truncates a file that is already there and writes into that same file, so
// a handle opened on it earlier sees the new bytes. The bytes reach the disk at the latest when
// `file` is destroyed, before the caller goes on.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes also proves that the file exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path that does not open ends the whole run through qFatal, so this is for files the test has
// just written. An IoError from next() passes through to the caller.
Lines readAllLines(const QString& path)
{
    LineReader reader;
    if (!reader.open(path.toStdString()))
        qFatal("cannot open %s", qPrintable(path));
    Lines lines;
    std::string_view line;
    // The ends that count are 0, 1 and 2, so -1 shows up in a comparison if next() returns a line
    // without setting the end. The text is copied out of the view on each round because a view
    // owns no bytes.
    int end = -1;
    while (reader.next(line, end))
        lines.push_back({ QByteArray(line.data(), qsizetype(line.size())), end });
    return lines;
}

// A plain splitter to check the block-wise reader against.
Lines splitPlainly(const QByteArray& bytes)
{
    Lines lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Byte 26 ends the text wherever it stands. What precedes it on the line becomes a last
        // line with end 0, but only if there is something: "a\r\n" and then byte 26 gives one
        // line, not an empty second one.
        if (c == '\x1a') {
            if (i > begin)
                lines.push_back({ bytes.mid(begin, i - begin), 0 });
            return lines;
        }
        if (c == '\r' || c == '\n') {
            // A CR counts as two bytes only with an LF right behind it. In "a\r\r\n" the CR at
            // index 1 is followed by a CR, so "a" has end 1; the CR at index 2 is followed by the
            // LF and ends an empty line with end 2. The size check keeps a CR that is the last
            // byte from looking past the array.
            const int end = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            lines.push_back({ bytes.mid(begin, i - begin), end });
            // Together with the loop's own ++i this steps over the LF of a CR LF. Without it the
            // LF would be counted again as the end of an empty line.
            i += end - 1;
            begin = i + 1;
        }
    }
    // Text after the last line end is a line with end 0. If the bytes finish with a line end,
    // `begin` equals the size and no empty line is added.
    if (begin < bytes.size())
        lines.push_back({ bytes.mid(begin), 0 });
    return lines;
}

// `size` bytes of short CR LF lines of `lineLength` bytes and a last line
// without its end, so that the next byte written ends a line at `size`.
QByteArray shortLines(qsizetype size, qsizetype lineLength)
{
    const QByteArray line = QByteArray(lineLength, 's') + "\r\n";
    QByteArray bytes;
    bytes.reserve(size);
    // The strict comparison always leaves at least one byte for the unended last line. With size
    // 10 and lines of 3 bytes three lines fit and one 'x' follows; with size 9 the loop stops
    // after two lines and the last one is three 'x'.
    while (size - bytes.size() > line.size())
        bytes += line;
    return bytes + QByteArray(size - bytes.size(), 'x');
}

} // namespace

// Rows carry Lines through Qt Test's table as a stored meta-type value, so the type is declared
// here, at global scope, where the macro has to stand. The alias also hides the comma of the pair,
// which the macro would take for a second argument.
Q_DECLARE_METATYPE(Lines)

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the slots by name and runs them in the order declared. A slot whose name ends
    // in _data fills the table for its partner, which then runs once per row, and init() runs
    // again before each of those rows.
    void init();

    void lineReader_data();
    void lineReader();
    void lineReaderAcrossBlocks_data();
    void lineReaderAcrossBlocks();
    void lineReaderSkipsLines_data();
    void lineReaderSkipsLines();
    void lineReaderLastLine_data();
    void lineReaderLastLine();
    void lineReaderMissingFile();
    void lineReaderReadError();

    void dosTimeLayout();
    void dosTimeRoundTrip_data();
    void dosTimeRoundTrip();
    void dosTimeOutOfRange_data();
    void dosTimeOutOfRange();
    void lookUpEntry();
    void stampFile();
    void listFolderTellsFiles();
    void entryNoticesARewriteWithinTwoSeconds();

    void fileWriterWrites();
    void fileWriterRefuses_data();
    void fileWriterRefuses();

    void randomAccess_data();
    void randomAccess();
    void randomAccessClosed();
    void randomAccessParts_data();
    void randomAccessParts();
    void randomAccessPartChanged();
    void randomAccessStamp_data();
    void randomAccessStamp();
    void randomAccessRegularFiles_data();
    void randomAccessRegularFiles();
    void lineReaderAcrossParts_data();
    void lineReaderAcrossParts();
    void wholeFile();
    void pageBufferKeepsItsBytes_data();
    void pageBufferKeepsItsBytes();
    void pageBufferReusesPagesLetGo_data();
    void pageBufferReusesPagesLetGo();
    void ioErrorsNameTheFile_data();
    void ioErrorsNameTheFile();

    void entryTellsRegularFiles_data();
    void entryTellsRegularFiles();
    void wholeFileNeverBlocks_data();
    void wholeFileNeverBlocks();
    void fileWriterReplacesLinks_data();
    void fileWriterReplacesLinks();
    void fileWriterRefusesForeignEntries_data();
    void fileWriterRefusesForeignEntries();
    void fileWriterStampsBeforeRenaming();
    void atomicWriterLeavesNothingBehind();
    void fileWriterFailedCommitKeepsTheOldFile();
    void removeTreeNeverFollowsLinks();
    void createNewFileTakesNoExistingPath();

private:
    // Only joins the names and creates nothing. m_dir is null until init() has run, so this cannot
    // be used from a constructor.
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each row gets a folder of its own: the assignment destroys the previous QTemporaryDir, which
// removes its folder with the contents. That is why tests can reuse names such as "f" or "entry"
// and call mkdir without looking for leftovers.
void PlatformTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// An expected line is its text without the line end, paired with the length of that end: 2 for CR
// LF, 1 for a lone CR or LF, 0 when the file or byte 26 cuts the line off.
void PlatformTest::lineReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << Lines {};
    QTest::newRow("no line end") << QByteArray("a") << Lines { { "a", 0 } };
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << Lines { { "a", 2 }, { "b", 2 } };
    QTest::newRow("LF") << QByteArray("a\nb\n") << Lines { { "a", 1 }, { "b", 1 } };
    QTest::newRow("CR") << QByteArray("a\rb\r") << Lines { { "a", 1 }, { "b", 1 } };
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << Lines { { "a", 1 }, { "", 2 } };
    // LF CR is no pair: the LF ends "a", the CR ends an empty line, and "b" is left without an
    // end.
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << Lines { { "a", 1 }, { "", 1 }, { "b", 0 } };
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\n") << Lines { { "", 2 }, { "", 2 }, { "", 1 } };
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << Lines { { "a", 2 }, { "b", 0 } };
    // The literal is split after \x1a because a hex escape takes in every hex digit that follows,
    // and 'c' is one. The same holds for the 'a' and 'b' in the rows below.
    QTest::newRow("byte 26 inside a line") << QByteArray("a\r\nb\x1a" "c\r\nd\r\n") << Lines { { "a", 2 }, { "b", 0 } };
    QTest::newRow("byte 26 at line start") << QByteArray("a\r\n\x1a" "b\r\n") << Lines { { "a", 2 } };
    QTest::newRow("byte 26 first") << QByteArray("\x1a" "a\r\n") << Lines {};
    // The byte after the CR is neither LF nor text, so the CR stands alone with end 1, and the LF
    // behind byte 26 is never looked at.
    QTest::newRow("byte 26 after CR") << QByteArray("a\r\x1a\n") << Lines { { "a", 1 } };
    // The lengths 6 and 4 are given by hand because the NUL would otherwise end the literal after
    // "x".
    QTest::newRow("NUL and high bytes") << QByteArray("x\0y\xff\r\n", 6) << Lines { { QByteArray("x\0y\xff", 4), 2 } };
    QTest::newRow("tab kept") << QByteArray("a\tb\n") << Lines { { "a\tb", 1 } };
    // clang-format on
}

void PlatformTest::lineReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);

    QVERIFY(writeBytes(path("f"), bytes));
    QCOMPARE(readAllLines(path("f")), lines);
}

// Line ends and lines that straddle the reader's block boundaries.
void PlatformTest::lineReaderAcrossBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Offsets are counted from the reader's own constant, so the rows stay on the boundary if the
    // block size changes. With block - 1 bytes in front, the next byte is the last one of the
    // first block, and the one after it opens the second.
    const qsizetype block = qsizetype(LineReader::kBlockSize);
    // clang-format off
    QTest::newRow("CR LF split over the boundary") << QByteArray(block - 1, 'x') + "\r\nnext\r\n";
    // At the block's last byte the reader cannot yet tell whether the CR has an LF behind it. It
    // has to look into the next block, and here finds text, so the end is 1 and the 'n' must not
    // be lost.
    QTest::newRow("CR last of the block, then text") << QByteArray(block - 1, 'x') + "\rnext";
    // Here the look beyond the CR meets the end of the file: the line has end 1, and no empty line
    // may follow it.
    QTest::newRow("CR last byte of the file at the boundary") << QByteArray(block - 1, 'x') + "\r";
    QTest::newRow("LF first of the next block") << QByteArray(block, 'x') + "\nnext";
    QTest::newRow("byte 26 first of the next block") << QByteArray(block, 'x') + "\x1a" "after\r\n";
    // clang-format on
    // Short lines are ended inside the reader's 64-byte window, so these
    // line ends at the block's last byte are met there.
    for (const qsizetype lineLength : { 1, 5, 10, 30 }) {
        QTest::addRow("short lines of %d, CR LF split over the boundary", int(lineLength))
            << shortLines(block - 1, lineLength) + "\r\nnext\r\n";
    }
    // The long line starts at offset 3 and runs on for 17 bytes more than three blocks, so it is
    // in no single block and does not line up with a boundary. Lines before and after it show that
    // the reader finds its place again.
    QTest::newRow("line of three blocks") << "a\r\n" + QByteArray(3 * block + 17, 'y') + "\r\nz\n";

    // The fixed seed gives the same bytes in every run, so a failing line number can be looked up
    // again.
    QRandomGenerator random(1234);
    QByteArray mixed;
    const char* ends[] = { "\r\n", "\n", "\r" };
    while (mixed.size() < 4 * block) {
        // About one line in eight has 200000 to 1499999 bytes, the others 0 to 119, as bounded()
        // leaves out its upper limit. An empty line ended by LF may follow a CR and so merge into
        // a CR LF; that does no harm, since the expected lines are split from the finished bytes.
        const int length = random.bounded(8) == 0 ? random.bounded(200000, 1500000) : random.bounded(0, 120);
        mixed += QByteArray(length, char('a' + random.bounded(26))) + ends[random.bounded(3)];
    }
    // clang-format off
    QTest::newRow("random mixed ends") << mixed;
    // `mixed` finishes with a line end, so "tail" is a line by itself with end 0 and the last one
    // expected.
    QTest::newRow("random mixed ends, byte 26 near the end") << mixed + "tail\x1a" "never read\r\n";
    // clang-format on
}

void PlatformTest::lineReaderAcrossBlocks()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(writeBytes(path("f"), bytes));
    const Lines read = readAllLines(path("f"));
    const Lines expected = splitPlainly(bytes);
    // The sizes are compared first because a failing QCOMPARE leaves the function, which keeps the
    // index below within both lists.
    QCOMPARE(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        // Compared by hand so that a failure names the line's index; the texts can be more than a
        // million bytes long.
        QVERIFY2(read[i].first == expected[i].first, qPrintable(QString("line %1").arg(i)));
        QCOMPARE(read[i].second, expected[i].second);
    }
}

void PlatformTest::lineReaderSkipsLines_data()
{
    // This call adds the "bytes" column as well as its rows, so the column must not be added again
    // here.
    lineReaderAcrossBlocks_data();

    const qsizetype block = qsizetype(LineReader::kBlockSize);
    const QByteArray separator = "--------A-TITLE-------------------------";
    // The CR LF takes offsets block - 3 and block - 2, so the first separator starts at block - 1:
    // one dash in the first block and the rest in the next. The last two lines are bare dashes,
    // one ended by CR and one by the end of the file.
    QTest::newRow("separators around the boundary")
        << shortLines(block - 3, 9) + "\r\n" + separator + "\r\n" + separator + "\n--------\r--------";
    // The LF is at block - 4 and the separator starts at block - 3, so three of its eight leading
    // dashes are in the first block and five in the second.
    QTest::newRow("separator split over the boundary") << shortLines(block - 4, 7) + "\n" + separator + "\r\nx";
    QTest::newRow("separator first and last") << separator + "\r\n" + QByteArray(2 * block, 'y') + "\r\n" + separator;
    // Near misses: eight dashes that do not start their line, and a line with fewer than eight.
    // The empty line ended by a lone CR puts the next eight dashes at a line start, so those do
    // count.
    QTest::newRow("dashes inside lines") << QByteArray("x--------\r\n-------\r\n\r--------\n") + separator;
    QTest::newRow("byte 26 before a separator") << QByteArray(block + 5, 'y') + "\x1a\n" + separator + "\n";
}

// Lines passed over are whole lines up to the first that may be a separator,
// the first at or after the offset asked for, or the last line of the text.
void PlatformTest::lineReaderSkipsLines()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(writeBytes(path("f"), bytes));
    const Lines lines = splitPlainly(bytes);
    // starts[i] is the offset of line i, and one further entry holds the end of the text: "a\r\nb"
    // gives 0, 3, 4. A line has at least one byte counting its end, so the offsets strictly rise
    // and a position belongs to one index.
    QList<qint64> starts { 0 };
    for (const auto& [text, end] : lines)
        starts.push_back(starts.back() + text.size() + end);

    // Stride 0 puts the stop at the current line, so nothing may be passed over. Stride 1 allows
    // that one line at most, and the larger strides cover runs of short lines and, with 70000,
    // long stretches of them.
    for (const qint64 stride : { 0, 1, 100, 70000 }) {
        LineReader reader;
        QVERIFY(reader.open(path("f").toStdString()));
        qsizetype at = 0; // the line the reader is at
        std::string_view line;
        int end = -1;
        for (;;) {
            const qint64 stopAt = starts[at] + stride;
            const int passedEnd = reader.skipLines(stopAt);
            const qint64 position = reader.position();
            // The search begins at the current line, so a position in the middle of a line and a
            // step backwards both give -1 and fail the check below.
            const qsizetype landed = starts.indexOf(position, at);
            QVERIFY2(landed >= at, qPrintable(QString("landed at %1, not a line start").arg(position)));
            // The line the reader is at is passed over too, unless it may be a separator.
            for (qsizetype i = at; i < landed; ++i) {
                // A line that was passed over began before the stop and was no separator; a caller
                // looking for separators would otherwise miss one.
                QVERIFY(starts[i] < stopAt);
                QVERIFY(!lines[i].first.startsWith("--------"));
            }
            // skipLines() returns the end length of the last line it passed over, or -1 when it
            // passed none.
            QCOMPARE(passedEnd, landed > at ? lines[landed - 1].second : -1);
            // Once it has moved, the reader needs a reason to stop: a possible separator, or a
            // start at or beyond the stop. A last line without an end is left out, since the
            // reader may stop at it for lack of a line end.
            if (landed < lines.size() && lines[landed].second != 0 && landed > at)
                QVERIFY(lines[landed].first.startsWith("--------") || starts[landed] >= stopAt);
            // next() may report the end only when the skipping has already reached the end of the
            // text, so a line lost in between shows here.
            if (!reader.next(line, end)) {
                QCOMPARE(landed, lines.size());
                break;
            }
            QVERIFY(landed < lines.size());
            QVERIFY(QByteArray(line.data(), qsizetype(line.size())) == lines[landed].first);
            QCOMPARE(end, lines[landed].second);
            // next() has consumed the line landed on. After the last line `at` equals
            // lines.size(), which is still a valid index into starts because of its extra entry.
            at = landed + 1;
        }
    }
}

// The last line near the block size and twice it, where the buffer grows or
// is compacted by the read that finds the end of the file.
void PlatformTest::lineReaderLastLine_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const qsizetype block = qsizetype(LineReader::kBlockSize);
    const std::pair<const char*, qsizetype> lengths[] = {
        // clang-format off
        { "block - 1", block - 1 }, { "block", block }, { "block + 1", block + 1 },
        { "2 blocks - 1", 2 * block - 1 }, { "2 blocks", 2 * block }, { "2 blocks + 1", 2 * block + 1 },
        // clang-format on
    };
    const std::pair<const char*, QByteArray> ends[] = {
        // clang-format off
        { "no end", QByteArray() }, { "CR LF", "\r\n" }, { "CR", "\r" }, { "LF", "\n" }, { "byte 26", "\x1a" },
        // clang-format on
    };
    const std::pair<const char*, QByteArray> firstLines[] = {
        { "alone", QByteArray() },
        { "after a line", "--------A-TITLE-------------------------\r\n" },
    };
    // Two beginnings, six lengths and five ends give 60 rows. The variant that counts the end adds
    // 48, as it needs one of the four real ends, and the variant for the whole file's size adds
    // 30, as it needs a first line.
    for (const auto& [firstName, first] : firstLines) {
        for (const auto& [lengthName, length] : lengths) {
            for (const auto& [endName, end] : ends) {
                QTest::addRow("%s, %s, %s", firstName, lengthName, endName) << first + QByteArray(length, 'A') + end;
                // The same length counting the line end, and as the size of the whole file.
                if (!end.isEmpty())
                    QTest::addRow("%s, %s with its end, %s", firstName, lengthName, endName)
                        << first + QByteArray(length - end.size(), 'A') + end;
                // Taking both the first line and the end off the length makes the file itself
                // exactly `length` bytes, so that its end, not the line's, meets the block
                // boundary.
                if (!first.isEmpty())
                    QTest::addRow("%s, file of %s, %s", firstName, lengthName, endName)
                        << first + QByteArray(length - first.size() - end.size(), 'A') + end;
            }
        }
    }
}

void PlatformTest::lineReaderLastLine()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(writeBytes(path("f"), bytes));
    const Lines read = readAllLines(path("f"));
    const Lines expected = splitPlainly(bytes);
    QCOMPARE(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        QVERIFY2(read[i].first == expected[i].first, qPrintable(QString("line %1").arg(i)));
        QCOMPARE(read[i].second, expected[i].second);
    }
}

// After a failed open next() must report the end of the text at once; it neither throws nor needs
// the caller to have checked open().
void PlatformTest::lineReaderMissingFile()
{
    LineReader reader;
    QVERIFY(!reader.open(path("missing").toStdString()));
    std::string_view line;
    int end = 0;
    QVERIFY(!reader.next(line, end));
}

// A folder can be opened for reading, and only the read itself fails. That has to come out as an
// exception, because a plain false from next() would look like an empty file.
void PlatformTest::lineReaderReadError()
{
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    LineReader reader;
    QVERIFY(reader.open(path("folder").toStdString()));
    std::string_view line;
    int end = 0;
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, reader.next(line, end));
}

void PlatformTest::dosTimeLayout()
{
    // Date in the high half, two-second units in the low half.
    const std::uint32_t dos = tavo::toDosDateTime(localTime(2024, 2, 29, 13, 45, 59));
    // The year counts from 1980 in the top seven bits, then come four bits of month and five of
    // day: 2024 gives 44, and with month 2 and day 29 the half is 0x585D.
    QCOMPARE(dos >> 16, (44u << 9) | (2u << 5) | 29u);
    // Five bits of hour, six of minute and five of half seconds: 59 / 2 drops to 29, so 13:45:59
    // is stored as 0x6DBD, the same as 13:45:58.
    QCOMPARE(dos & 0xFFFF, (13u << 11) | (45u << 5) | 29u);
    // The smallest value is not 0, since month and day count from 1: (1 << 5) | 1 is 0x21 in the
    // high half.
    QCOMPARE(tavo::toDosDateTime(localTime(1980, 1, 1, 0, 0, 0)), 0x00210000u);
}

// secondBack is the second after one trip through the two-second units: an even one survives, an
// odd one comes back one lower and never higher, so 59 gives 58 and not the next minute.
void PlatformTest::dosTimeRoundTrip_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("secondBack");

    QTest::newRow("first DOS second") << 1980 << 1 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("first DOS second + 1") << 1980 << 1 << 1 << 0 << 0 << 1 << 0;
    QTest::newRow("leap day, even") << 2024 << 2 << 29 << 13 << 45 << 58 << 58;
    QTest::newRow("leap day, odd") << 2024 << 2 << 29 << 13 << 45 << 59 << 58;
    QTest::newRow("new year's eve") << 1999 << 12 << 31 << 23 << 59 << 59 << 58;
    QTest::newRow("last DOS year") << 2107 << 12 << 31 << 23 << 59 << 58 << 58;
}

void PlatformTest::dosTimeRoundTrip()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(int, secondBack);

    const std::time_t t = localTime(year, month, day, hour, minute, second);
    // Both sides are made by localTime(), so the comparison does not depend on the time zone the
    // test runs in.
    QCOMPARE(tavo::fromDosDateTime(tavo::toDosDateTime(t)), localTime(year, month, day, hour, minute, secondBack));
}

void PlatformTest::dosTimeOutOfRange_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<quint32>("dos");

    // Before 1980: the first DOS second. After 2107: the last, 2107-12-31 23:59:58.
    QTest::newRow("1975") << 1975 << 6 << 1 << 12 << 0 << 0 << 0x00210000u;
    QTest::newRow("last second of 1979") << 1979 << 12 << 31 << 23 << 59 << 59 << 0x00210000u;
    // June 1 is (6 << 5) | 1 = 0xC1 with year 0, and 12:00 is 12 << 11 = 0x6000.
    QTest::newRow("inside 1980") << 1980 << 6 << 1 << 12 << 0 << 0 << 0x00C16000u;
    QTest::newRow("first second of 2107") << 2107 << 1 << 1 << 0 << 0 << 0 << 0xFE210000u;
    // Year 127 is 0xFE00 and June 15 adds 0xCF; 8:30:10 is 0x4000 + 0x3C0 + 5 = 0x43C5.
    QTest::newRow("inside 2107") << 2107 << 6 << 15 << 8 << 30 << 10 << 0xFECF43C5u;
    QTest::newRow("last second of 2107") << 2107 << 12 << 31 << 23 << 59 << 59 << 0xFF9FBF7Du;
    // 2108 would be year 128, which does not fit in seven bits. The result has to stay at the last
    // value instead of wrapping round to 1980 or spilling out of the field.
    QTest::newRow("first second of 2108") << 2108 << 1 << 1 << 0 << 0 << 0 << 0xFF9FBF7Du;
    QTest::newRow("2150") << 2150 << 1 << 1 << 0 << 0 << 0 << 0xFF9FBF7Du;
}

void PlatformTest::dosTimeOutOfRange()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(quint32, dos);

    QCOMPARE(tavo::toDosDateTime(localTime(year, month, day, hour, minute, second)), dos);
}

void PlatformTest::lookUpEntry()
{
    const QString file = path("entry");
    QVERIFY(writeBytes(file, QByteArray(1234, 'x')));
    const std::string name = file.toStdString();
    QVERIFY(::chmod(name.c_str(), 0640) == 0);
    const std::time_t t = localTime(2023, 7, 14, 10, 20, 31);
    // The half second on top of :31 shows that the fraction is cut off: rounding 31.5 up to 32
    // would give the next DOS unit, 16 instead of 15, and the dosTime check below would fail.
    struct timespec times[2] = { { t, 500000000 }, { t, 500000000 } };
    QVERIFY(::utimensat(AT_FDCWD, name.c_str(), times, 0) == 0);

    const auto entry = tavo::lookUpEntry(name);
    QVERIFY(entry.has_value());
    QCOMPARE(entry->size, qint64(1234));
    // Attributes are the permission bits alone; the file type bits that stat() puts in the same
    // field are not in them.
    QCOMPARE(entry->attributes, 0640u);
    QCOMPARE(entry->dosTime, tavo::toDosDateTime(t));
    QVERIFY(!entry->readOnly());
    QVERIFY(::chmod(name.c_str(), 0444) == 0);
    QVERIFY(tavo::lookUpEntry(name)->readOnly());
    // Only the owner's write bit decides.
    QVERIFY(::chmod(name.c_str(), 0466) == 0);
    QVERIFY(tavo::lookUpEntry(name)->readOnly());

    QVERIFY(!tavo::lookUpEntry(path("missing").toStdString()).has_value());
    QVERIFY(tavo::fileExists(name));
    // The two questions shut each other out: a folder is no file and a file is no folder, while a
    // missing path is not a file either.
    QVERIFY(!tavo::fileExists(m_dir->path().toStdString()));
    QVERIFY(tavo::directoryExists(m_dir->path().toStdString()));
    QVERIFY(!tavo::directoryExists(name));
    QVERIFY(!tavo::fileExists(path("missing").toStdString()));

    QVERIFY(writeBytes(path("other"), "x"));
    QVERIFY(::symlink(name.c_str(), path("link").toStdString().c_str()) == 0);
    // Sameness goes by the file reached, not by the spelling of the path: a symbolic link and a
    // detour through "/./" both count. A missing path is not the same as anything, not even
    // itself, so true also means that the file exists.
    QVERIFY(tavo::sameFile(name, name));
    QVERIFY(tavo::sameFile(name, path("link").toStdString()));
    QVERIFY(tavo::sameFile(name, m_dir->path().toStdString() + "/./entry"));
    QVERIFY(!tavo::sameFile(name, path("other").toStdString()));
    QVERIFY(!tavo::sameFile(path("missing").toStdString(), path("missing").toStdString()));
}

// One entry for each kind a listing can meet: a file, a folder, a link to a file, a link to
// nothing and a FIFO. A link is judged by what it leads to, so C counts as a file and D does not.
void PlatformTest::listFolderTellsFiles()
{
    const QString d = m_dir->path();
    QFile file(d + "/A.LST");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(d).mkdir("B.LST"));
    QVERIFY(QFile::link(d + "/A.LST", d + "/C.LST"));
    QVERIFY(QFile::link(d + "/GONE", d + "/D.LST"));
    QVERIFY(::mkfifo(QFile::encodeName(d + "/E.LST").constData(), 0600) == 0);

    std::vector<tavo::FolderEntry> entries = tavo::listFolder(QFile::encodeName(d + '/').toStdString());
    // The order in which a folder yields its entries is not defined, so they are sorted before the
    // comparison.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    QStringList seen;
    for (const tavo::FolderEntry& e : entries)
        seen << QString::fromStdString(e.name) + (e.regularFile ? " file" : " other");
    QCOMPARE(seen, QStringList({ "A.LST file", "B.LST other", "C.LST file", "D.LST other", "E.LST other" }));
    // A missing folder gives an empty list, not an exception, so a caller cannot tell it from an
    // empty folder by this call.
    QVERIFY(tavo::listFolder(QFile::encodeName(d + "/none/").toStdString()).empty());
}

void PlatformTest::entryNoticesARewriteWithinTwoSeconds()
{
    const std::string path = QFile::encodeName(m_dir->path() + "/A.LST").toStdString();
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("one");
    file.close();
    // The time is set by hand to a known fraction of a second, so the second stamp can differ from
    // it by exactly half a second whatever the clock does.
    struct timespec times[2] = { { 1700000000, 100 }, { 1700000000, 100 } };
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
    const tavo::DirEntry before = *tavo::lookUpEntry(path);
    QVERIFY(tavo::lookUpEntry(path)->unchangedFrom(before));

    // Same size, same DOS time, half a second later.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("two");
    file.close();
    times[0].tv_nsec = times[1].tv_nsec = 500000100;
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
    const tavo::DirEntry after = *tavo::lookUpEntry(path);
    // Makes sure of the premise: the DOS times are equal and both texts have three bytes, so
    // unchangedFrom() can find the rewrite only by something finer than size and DOS time.
    QCOMPARE(after.dosTime, before.dosTime);
    QVERIFY(!after.unchangedFrom(before));
}

void PlatformTest::stampFile()
{
    const std::string name = path("stamped").toStdString();
    QVERIFY(writeBytes(path("stamped"), "x"));
    tavo::DirEntry entry;
    // The odd second is lost on the way: 55 is stored as 27 units, so the file's time reads :54
    // below, with no fraction.
    entry.dosTime = tavo::toDosDateTime(localTime(2001, 9, 8, 7, 6, 55));
    entry.attributes = 0751;
    QVERIFY(tavo::stampFile(name, entry));

    struct stat st {};
    QVERIFY(::stat(name.c_str(), &st) == 0);
    QCOMPARE(st.st_mtim.tv_sec, localTime(2001, 9, 8, 7, 6, 54));
    QCOMPARE(st.st_mtim.tv_nsec, 0L);
    QCOMPARE(unsigned(st.st_mode & 07777), 0751u);
    QCOMPARE(tavo::lookUpEntry(name)->dosTime, entry.dosTime);

    // Stamping a missing file fails and does not create it.
    QVERIFY(!tavo::stampFile(path("missing").toStdString(), entry));
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void PlatformTest::fileWriterWrites()
{
    const std::string name = path("out").toStdString();
    QVERIFY(writeBytes(path("out"), "old content that is longer"));
    QByteArray expected;
    {
        tavo::FileWriter writer;
        QVERIFY(writer.create(name));
        QVERIFY(writer.isOpen());
        // More than one internal block, with NUL bytes.
        for (int i = 0; i < 5000; ++i) {
            // The filler byte runs through the values 0 to 255, so NUL, byte 26, CR and LF all
            // turn up inside pieces and must pass unchanged. The view is built with an explicit
            // size because a NUL would cut it short.
            const QByteArray piece = QByteArray::number(i) + QByteArray(97, char(i % 256)) + "\r\n";
            writer.write(std::string_view(piece.constData(), std::size_t(piece.size())));
            expected += piece;
        }
        writer.close();
        QVERIFY(!writer.isOpen());
    }
    QCOMPARE(readBytes(path("out")), expected);

    // Abandoning never throws and leaves the earlier file as it was.
    tavo::FileWriter writer;
    // The same path is opened a second time, now with a finished file behind it. The new bytes may
    // not touch that file before close(), which abandon() stands in for here.
    QVERIFY(writer.create(name));
    writer.write("x");
    writer.abandon();
    QVERIFY(!writer.isOpen());
    QCOMPARE(readBytes(path("out")), expected);
}

void PlatformTest::fileWriterRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("mode");

    QTest::newRow("read-only file") << "ro" << 0444u;
    QTest::newRow("owner may not write") << "group" << 0466u;
    QTest::newRow("no rights at all") << "none" << 0000u;
    QTest::newRow("directory") << "dir" << 0755u;
    QTest::newRow("missing folder") << "nofolder/file" << 0644u;
}

// Refused even for root, and the file stays as it was.
void PlatformTest::fileWriterRefuses()
{
    QFETCH(QString, name);
    QFETCH(uint, mode);

    const std::string target = path(name).toStdString();
    // The mode column matters for plain files only; the folder and the path in a missing folder
    // are refused for what they are.
    const bool isFile = !name.contains('/') && name != "dir";
    if (name == "dir")
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    if (isFile) {
        QVERIFY(writeBytes(path(name), "keep me"));
        QVERIFY(::chmod(target.c_str(), mode) == 0);
    }

    tavo::FileWriter writer;
    QVERIFY(!writer.create(target));
    QVERIFY(!writer.isOpen());
    // After a refused create(), write() and close() must do nothing and not throw, so a caller
    // that goes on regardless does no damage.
    writer.write("ignored");
    writer.close();
    if (isFile) {
        // Rights are given back first, because with mode 0000 the test itself could not read the
        // file to compare it.
        QVERIFY(::chmod(target.c_str(), 0644) == 0);
        QCOMPARE(readBytes(path(name)), QByteArray("keep me"));
    }
    QVERIFY(!QFileInfo::exists(path("nofolder")));
}

void PlatformTest::randomAccess_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("whole file") << qint64(0) << qint64(10) << true << QByteArray("0123456789");
    QTest::newRow("middle") << qint64(3) << qint64(4) << true << QByteArray("3456");
    QTest::newRow("last byte") << qint64(9) << qint64(1) << true << QByteArray("9");
    // Offset 10 is the end of the file and still allowed for a read of nothing, while offset 11 is
    // refused even for length 0.
    QTest::newRow("nothing at the end") << qint64(10) << qint64(0) << true << QByteArray();
    QTest::newRow("nothing at the start") << qint64(0) << qint64(0) << true << QByteArray();
    // A read that reaches past the end fails as a whole; it does not hand back the one byte that
    // is there.
    QTest::newRow("one past the end") << qint64(9) << qint64(2) << false << QByteArray();
    QTest::newRow("start past the end") << qint64(11) << qint64(0) << false << QByteArray();
    QTest::newRow("negative offset") << qint64(-1) << qint64(1) << false << QByteArray();
    QTest::newRow("negative length") << qint64(0) << qint64(-1) << false << QByteArray();
    // The limits in this row and the next would overflow a check that adds offset and length, for
    // instance LLONG_MAX + 1, so the check has to compare without forming that sum.
    QTest::newRow("huge length") << qint64(0) << qint64(LLONG_MAX) << false << QByteArray();
    QTest::newRow("huge offset") << qint64(LLONG_MAX) << qint64(1) << false << QByteArray();
    QTest::newRow("32-bit limits") << qint64(INT_MAX) << qint64(INT_MAX) << false << QByteArray();
}

void PlatformTest::randomAccess()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);

    QVERIFY(writeBytes(path("ra"), "0123456789"));
    tavo::RandomAccessFile file;
    QVERIFY(file.open(path("ra").toStdString()));
    QCOMPARE(file.size(), qint64(10));
    if (ok) {
        const std::string read = file.readAt(offset, length);
        QCOMPARE(QByteArray(read.data(), qsizetype(read.size())), bytes);
    } else {
        QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readAt(offset, length));
    }
}

void PlatformTest::randomAccessClosed()
{
    tavo::RandomAccessFile file;
    QVERIFY(!file.open(path("missing").toStdString()));
    QVERIFY(!file.isOpen());
    // With nothing open the size is -1, not 0, which would mean an empty file. Reading no bytes at
    // offset 0 also throws here, though it is allowed on an open file.
    QCOMPARE(file.size(), qint64(-1));
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readAt(0, 0));

    // A file that shrinks under the open handle is checked against its new size.
    QVERIFY(writeBytes(path("shrink"), "0123456789"));
    QVERIFY(file.open(path("shrink").toStdString()));
    QVERIFY(::truncate(path("shrink").toStdString().c_str(), 4) == 0);
    // Bytes 2 to 6 were inside the file of 10 when it was opened but are not inside the 4 that are
    // left. The failed read leaves the handle usable, as the next line shows.
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readAt(2, 5));
    QCOMPARE(QByteArray::fromStdString(file.readAt(0, 4)), QByteArray("0123"));
}

// Three parts, one of them empty, read as "0123456789".
void PlatformTest::randomAccessParts_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("within the first") << qint64(0) << qint64(3) << true << QByteArray("012");
    // The parts start at 0, 4 and 4. This read takes "23" from the first, nothing from the empty
    // one and "4" from the third.
    QTest::newRow("across the empty part") << qint64(2) << qint64(3) << true << QByteArray("234");
    QTest::newRow("all") << qint64(0) << qint64(10) << true << QByteArray("0123456789");
    // Offset 4 is the start of both the empty part and the third, so finding the part must not
    // stop at the empty one.
    QTest::newRow("at a part's start") << qint64(4) << qint64(6) << true << QByteArray("456789");
    QTest::newRow("none at the end") << qint64(10) << qint64(0) << true << QByteArray();
    QTest::newRow("past the end") << qint64(8) << qint64(3) << false << QByteArray();
    QTest::newRow("negative") << qint64(-1) << qint64(2) << false << QByteArray();
}

void PlatformTest::randomAccessParts()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);

    QVERIFY(writeBytes(path("p.a"), "0123"));
    QVERIFY(writeBytes(path("p.b"), ""));
    QVERIFY(writeBytes(path("p.c"), "456789"));
    tavo::RandomAccessFile file;
    QVERIFY(file.openParts({ path("p.a").toStdString(), path("p.b").toStdString(), path("p.c").toStdString() }));
    QCOMPARE(file.size(), qint64(10));
    // The empty part still counts as a part.
    QCOMPARE(file.partCount(), std::size_t(3));
    if (ok) {
        const std::string read = file.readAt(offset, length);
        QCOMPARE(QByteArray::fromStdString(read), bytes);
        char buffer[16] = {};
        // Unlike readAt(), readInto() takes its length as an upper limit: 16 bytes are asked for,
        // and at offset 2 it returns the 8 that are left, at the end of the text 0.
        const std::size_t n = file.readInto(offset, buffer, sizeof buffer);
        QCOMPARE(QByteArray(buffer, qsizetype(n)), QByteArray("0123456789").mid(offset));
    } else {
        QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readAt(offset, length));
    }
}

// A part that changes size would shift every offset after it: reads refuse.
void PlatformTest::randomAccessPartChanged()
{
    QVERIFY(writeBytes(path("q.a"), "0123"));
    QVERIFY(writeBytes(path("q.b"), "4567"));
    tavo::RandomAccessFile file;
    // One missing part makes the whole open fail and leaves nothing open, and the same object can
    // then be opened again.
    QVERIFY(!file.openParts({ path("q.a").toStdString(), path("missing").toStdString() }));
    QVERIFY(!file.isOpen());
    QVERIFY(file.openParts({ path("q.a").toStdString(), path("q.b").toStdString() }));
    QVERIFY(::truncate(path("q.a").toStdString().c_str(), 2) == 0);
    // Parts differ from a single file here, which is read at its new size after shrinking. The
    // joint size becomes -1, and offset 6 is refused although it lies in the second part, which
    // has not changed.
    QCOMPARE(file.size(), qint64(-1));
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readAt(6, 1));
    char c = 0;
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, file.readInto(6, &c, 1));
}

// Whether the file at the path is still the one a handle opened; a
// duplicate reads the opened file's bytes whatever the path names now.
void PlatformTest::randomAccessStamp_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("unchanged");

    QTest::newRow("none") << "none" << true;
    QTest::newRow("another file moved over it") << "moved" << false;
    QTest::newRow("rewritten in place, same size") << "rewritten" << false;
    QTest::newRow("grown") << "grown" << false;
    QTest::newRow("removed") << "removed" << false;
}

void PlatformTest::randomAccessStamp()
{
    QFETCH(QString, change);
    QFETCH(bool, unchanged);

    const std::string at = path("st").toStdString();
    QVERIFY(writeBytes(path("st"), "0123456789"));
    // A time far in the past means that a rewrite a moment later is sure to get a different one,
    // however coarse the clock.
    struct timespec old[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    QVERIFY(::utimensat(AT_FDCWD, at.c_str(), old, 0) == 0);
    tavo::RandomAccessFile file;
    QVERIFY(file.open(at));
    if (change == "moved") {
        QVERIFY(writeBytes(path("other"), "abcdefghij"));
        // The replacement has the same size and the same modification time, so neither of them can
        // give it away.
        QVERIFY(::utimensat(AT_FDCWD, path("other").toStdString().c_str(), old, 0) == 0);
        QVERIFY(::rename(path("other").toStdString().c_str(), at.c_str()) == 0);
    } else if (change == "rewritten") {
        QVERIFY(writeBytes(path("st"), "abcdefghij"));
    } else if (change == "grown") {
        QVERIFY(writeBytes(path("st"), "0123456789+"));
        // The time is put back so that the modification time does not tell; the size does.
        QVERIFY(::utimensat(AT_FDCWD, at.c_str(), old, 0) == 0);
    } else if (change == "removed") {
        QVERIFY(::unlink(at.c_str()) == 0);
    }
    QCOMPARE(file.unchangedOnDisk(), unchanged);
    // The duplicate is made after the change and must still give the original's answer, so it
    // carries the stamp taken when the file was opened and does not take a new one.
    const tavo::RandomAccessFile copy = file.duplicate();
    QVERIFY(copy.isOpen());
    QCOMPARE(copy.unchangedOnDisk(), unchanged);
    // "rewritten" and "grown" write into the file that the handle has open, so the new bytes are
    // read. After a move or a removal the opened file lives on without its name, and the old bytes
    // are read.
    const QByteArray expected = change == "rewritten" ? "abcdefghij" : change == "grown" ? "0123456789+" : "0123456789";
    QCOMPARE(QByteArray::fromStdString(copy.readAt(0, copy.size())), expected);
    QVERIFY(!tavo::RandomAccessFile().unchangedOnDisk());
}

// What the handles opened, not what the paths name: a FIFO opens at once
// (the open does not wait for a writer) and is told apart from a file.
void PlatformTest::randomAccessRegularFiles_data()
{
    QTest::addColumn<QStringList>("parts"); // f: a file, p: a FIFO, d: a folder
    QTest::addColumn<bool>("regular");

    QTest::newRow("a file") << QStringList { "f" } << true;
    QTest::newRow("parts, all files") << QStringList { "f", "f" } << true;
    QTest::newRow("a FIFO") << QStringList { "p" } << false;
    QTest::newRow("a FIFO among the parts") << QStringList { "f", "p" } << false;
    QTest::newRow("a folder") << QStringList { "d" } << false;
}

void PlatformTest::randomAccessRegularFiles()
{
    QFETCH(QStringList, parts);
    QFETCH(bool, regular);

    std::vector<std::string> paths;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString at = path("kind" + QString::number(i));
        paths.push_back(at.toStdString());
        if (parts[i] == "f")
            QVERIFY(writeBytes(at, "text\n"));
        else if (parts[i] == "p")
            QVERIFY(::mkfifo(paths.back().c_str(), 0600) == 0);
        else
            QVERIFY(QDir().mkdir(at));
    }
    tavo::RandomAccessFile file;
    QVERIFY(file.openParts(paths));
    // One part that is no regular file is enough for a false answer. A duplicate answers alike,
    // and an object with nothing open says false.
    QCOMPARE(file.regularFiles(), regular);
    QCOMPARE(file.duplicate().regularFiles(), regular);
    QVERIFY(!tavo::RandomAccessFile().regularFiles());
}

void PlatformTest::lineReaderAcrossParts_data()
{
    QTest::addColumn<QByteArrayList>("parts");

    // The CR is the last byte of one file and the LF the first of the next, yet they are one line
    // end of two bytes; no empty line may appear between them.
    QTest::newRow("CR LF split between parts") << QByteArrayList { "one\r", "\ntwo\r\n" };
    // Joined, this is "one\ntwo": the lines "one" with end 1 and "two" with end 0, with an empty
    // part in the middle of the first.
    QTest::newRow("a line across three parts") << QByteArrayList { "on", "", "e\ntw", "o" };
    QTest::newRow("Ctrl-Z in a later part ends the text") << QByteArrayList { "a\n", "b\x1a", "c\n" };
    // shortLines() leaves its last line open, so the end of the first part and the first line of
    // the second make one line.
    QTest::newRow("parts larger than a block")
        << QByteArrayList { shortLines(qsizetype(LineReader::kBlockSize) + 7, 9), shortLines(100003, 30) + "\n" };
}

// The parts read as one text read exactly as their concatenation does.
void PlatformTest::lineReaderAcrossParts()
{
    QFETCH(QByteArrayList, parts);

    std::vector<std::string> paths;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        paths.push_back(path("part" + QString::number(i)).toStdString());
        QVERIFY(writeBytes(QString::fromStdString(paths.back()), parts[i]));
    }
    LineReader reader;
    QVERIFY(reader.openParts(paths));
    Lines lines;
    std::string_view line;
    int end = -1;
    while (reader.next(line, end))
        lines.push_back({ QByteArray(line.data(), qsizetype(line.size())), end });
    QCOMPARE(lines, splitPlainly(parts.join()));
}

void PlatformTest::pageBufferKeepsItsBytes_data()
{
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("pieces");

    QTest::newRow("one byte") << 1 << 1;
    // 9000 bytes in pieces of 1000, so that pieces lie across the edges of pages of 4096.
    QTest::newRow("across a page") << 1000 << 9;
    // Past the huge-page size, so that the pages are moved at least once.
    QTest::newRow("megabytes") << 65537 << 100;
}

// What was written stays as the buffer grows, the rows of a vector over it too.
void PlatformTest::pageBufferKeepsItsBytes()
{
    QFETCH(int, piece);
    QFETCH(int, pieces);

    tavo::PageBuffer buffer;
    tavo::PageVector<std::uint64_t> rows;
    for (int i = 0; i < pieces; ++i) {
        buffer.append(std::string(std::size_t(piece), char('a' + i % 26)));
        // The factor puts i into both halves of the 64-bit value, so a row with either half lost
        // or moved does not compare equal.
        rows.push_back(std::uint64_t(i) * 0x100000001ull);
    }
    QCOMPARE(buffer.size(), std::size_t(piece) * std::size_t(pieces));
    QVERIFY(buffer.capacity() >= buffer.size());
    for (int i = 0; i < pieces; ++i) {
        const std::string_view got = buffer.view().substr(std::size_t(i) * std::size_t(piece), std::size_t(piece));
        QVERIFY2(got == std::string(std::size_t(piece), char('a' + i % 26)), qPrintable(QString::number(i)));
        QCOMPARE(rows[std::size_t(i)], std::uint64_t(i) * 0x100000001ull);
    }
    QCOMPARE(rows.size(), std::size_t(pieces));
    tavo::PageBuffer moved = std::move(buffer);
    // The moved-from buffer is read on purpose: it must be empty, not left pointing at pages that
    // now belong to `moved`.
    QCOMPARE(buffer.size(), std::size_t(0));
    QCOMPARE(moved.view().substr(0, 1), std::string_view("a"));
    moved.truncate(1);
    QCOMPARE(moved.view(), std::string_view("a"));
}

void PlatformTest::pageBufferReusesPagesLetGo_data()
{
    QTest::addColumn<int>("kept");  // KiB in the buffer let go
    QTest::addColumn<int>("asked"); // KiB asked of reusing()
    QTest::addColumn<bool>("reused");

    // A spare is taken if it holds what is asked and is at most twice as large: 512 of 1024 fits,
    // 500 of 1024 does not, nor does 513 of 512. Small spares are let off the second rule, as 1 of
    // 64 shows, and 33 MiB are not kept at all.
    QTest::newRow("the same size") << 512 << 512 << true;
    QTest::newRow("half of it") << 1024 << 512 << true;
    QTest::newRow("less than half") << 1024 << 500 << false;
    QTest::newRow("more than it holds") << 512 << 513 << false;
    QTest::newRow("a few small pages") << 64 << 1 << true;
    QTest::newRow("more than is kept") << 33 * 1024 << 33 * 1024 << false;
}

// Pages let go are written again by the next buffer of about their size:
// fresh pages would read as zeros, kept ones still hold what was written.
void PlatformTest::pageBufferReusesPagesLetGo()
{
    QFETCH(int, kept);
    QFETCH(int, asked);
    QFETCH(bool, reused);

    // Spare pages belong to the class and not to one buffer, so those of an earlier row could be
    // handed out here and change the result.
    tavo::PageBuffer::dropSpares();
    const std::size_t keptBytes = std::size_t(kept) * 1024;
    tavo::PageBuffer before;
    std::memset(before.extend(keptBytes), 'k', keptBytes);
    before.letGo();
    QCOMPARE(before.size(), std::size_t(0));
    QCOMPARE(before.capacity(), std::size_t(0));

    tavo::PageBuffer after = tavo::PageBuffer::reusing(std::size_t(asked) * 1024);
    QCOMPARE(after.size(), std::size_t(0));
    QVERIFY(after.capacity() >= std::size_t(asked) * 1024);
    // The buffer's size is 0, so this looks at memory within its capacity but before anything has
    // been written: 'k' proves old pages, and a zero fresh ones.
    QCOMPARE(after.data()[0] == 'k', reused);
    // Taken once only.
    tavo::PageBuffer again = tavo::PageBuffer::reusing(std::size_t(asked) * 1024);
    QCOMPARE(again.data()[0], '\0');
    tavo::PageBuffer::dropSpares();
}

void PlatformTest::wholeFile()
{
    // Seven bytes counted by hand because of the NUL. Byte 26 is an ordinary byte here and does
    // not end the content as it does for the line reader.
    const QByteArray bytes = QByteArray("a\0b\r\n\x1a\xff", 7) + QByteArray(200000, 'z');
    QVERIFY(writeBytes(path("whole"), bytes));
    const std::string read = tavo::readWholeFile(path("whole").toStdString());
    QCOMPARE(QByteArray(read.data(), qsizetype(read.size())), bytes);
    QVERIFY(writeBytes(path("empty"), {}));
    // An empty file gives an empty string while a missing one throws, so the two cannot be mixed
    // up.
    QVERIFY(tavo::readWholeFile(path("empty").toStdString()).empty());
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, tavo::readWholeFile(path("missing").toStdString()));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY_THROWS_EXCEPTION(tavo::IoError, tavo::readWholeFile(path("folder").toStdString()));
}

namespace {

// Ends the test run instead of letting a blocking open hang the suite.
class HangGuard {
public:
    // SIGALRM is left at its default action, which ends the process after 20 seconds. A process
    // has a single alarm, so two guards must not overlap: the inner one would replace the outer
    // one's time and then cancel it.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

// lstat() looks at the entry itself; stat() would follow a link and report the file behind it.
bool isRegularNotLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// Makes `name` in `dir` of the given kind: file, folder, fifo, link-file, link-folder, link-fifo.
static void makeEntry(const QString& dir, const QString& name, const QString& kind)
{
    const std::string path = (dir + "/" + name).toStdString();
    // For the link kinds the real object is made under the name "target" and the link leads there;
    // for the others the object is the entry itself. "link-fifo" thus passes two of the conditions
    // below, "fifo" only one.
    const std::string target = kind.startsWith("link") ? (dir + "/target").toStdString() : path;
    if (kind.endsWith("file"))
        QVERIFY(writeBytes(QString::fromStdString(target), "bytes"));
    if (kind.endsWith("folder"))
        QVERIFY(::mkdir(target.c_str(), 0755) == 0);
    if (kind.endsWith("fifo"))
        QVERIFY(::mkfifo(target.c_str(), 0644) == 0);
    if (kind.startsWith("link"))
        QVERIFY(::symlink(target.c_str(), path.c_str()) == 0);
}

void PlatformTest::entryTellsRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("regular");
    QTest::newRow("file") << "file" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a file") << "link-file" << true; // fine to read
    QTest::newRow("link to a folder") << "link-folder" << false;
    QTest::newRow("link to a FIFO") << "link-fifo" << false;
}

void PlatformTest::entryTellsRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, regular);
    makeEntry(m_dir->path(), "entry", kind);
    const auto entry = tavo::lookUpEntry(path("entry").toStdString());
    QVERIFY(entry);
    QCOMPARE(entry->regularFile, regular);
}

void PlatformTest::wholeFileNeverBlocks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "link-fifo";
    QTest::newRow("folder") << "folder";
}

// Nothing but a regular file is read whole; a FIFO neither blocks the open
// nor gives what a writer might send.
void PlatformTest::wholeFileNeverBlocks()
{
    QFETCH(QString, kind);
    // Set before the read, so that an open waiting for a writer of the FIFO ends the run rather
    // than hanging it.
    const HangGuard guard;
    makeEntry(m_dir->path(), "entry", kind);
    try {
        tavo::readWholeFile(path("entry").toStdString());
        QFAIL("no IoError");
    } catch (const tavo::IoError& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(path("entry")), error.what());
    }
}

void PlatformTest::fileWriterReplacesLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("symbolic link") << "symlink";
    QTest::newRow("hard link") << "hardlink";
    QTest::newRow("symbolic link to a read-only file") << "symlink-ro";
}

// The file behind a link keeps its bytes, mode and time; the link gives way.
void PlatformTest::fileWriterReplacesLinks()
{
    QFETCH(QString, link);
    const std::string other = path("other").toStdString();
    const std::string name = path("out").toStdString();
    QVERIFY(writeBytes(path("other"), "precious"));
    // The read-only mode is on the file behind the link and must not cause a refusal, because that
    // file is not written. A read-only file at the path itself is refused, as fileWriterRefuses()
    // checks.
    QVERIFY(::chmod(other.c_str(), link == "symlink-ro" ? 0400 : 0600) == 0);
    struct timespec old[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    QVERIFY(::utimensat(AT_FDCWD, other.c_str(), old, 0) == 0);
    if (link == "hardlink")
        QVERIFY(::link(other.c_str(), name.c_str()) == 0);
    else
        QVERIFY(::symlink(other.c_str(), name.c_str()) == 0);

    tavo::FileWriter writer;
    QVERIFY(writer.create(name));
    writer.write("new");
    writer.close();

    QCOMPARE(readBytes(path("out")), QByteArray("new"));
    // The name now holds a regular file of its own. For the hard link this was true from the
    // start, so there it is the link count at the end that tells.
    QVERIFY(isRegularNotLink(name));
    QCOMPARE(readBytes(path("other")), QByteArray("precious"));
    struct stat st {};
    QVERIFY(::stat(other.c_str(), &st) == 0);
    QCOMPARE(unsigned(st.st_mode & 07777), link == "symlink-ro" ? 0400u : 0600u);
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1000000000));
    // With a hard link the count was 2 before the write; 1 means that the name was parted from the
    // old file and not written through.
    QCOMPARE(qint64(st.st_nlink), qint64(1));
}

void PlatformTest::fileWriterRefusesForeignEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
}

void PlatformTest::fileWriterRefusesForeignEntries()
{
    QFETCH(QString, kind);
    const HangGuard guard;
    makeEntry(m_dir->path(), "entry", kind);
    tavo::FileWriter writer;
    QVERIFY(!writer.create(path("entry").toStdString()));
    // A refusal must not leave a temporary file either. The Hidden and System filters are needed
    // for that, since without them QDir leaves out dot files and the FIFO itself.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "entry" });
}

// Mode and time set on the open file come with it into place, even a
// read-only mode.
void PlatformTest::fileWriterStampsBeforeRenaming()
{
    const std::string name = path("stamped").toStdString();
    tavo::FileWriter writer;
    QVERIFY(writer.create(name));
    writer.write("abc");
    // The text has to be in the file before the stamp: a write that came later, out of the buffer,
    // would set the modification time anew.
    writer.flush();
    tavo::DirEntry entry;
    // The value is an even second, so it passes through the two-second units unchanged and can be
    // compared exactly below.
    entry.dosTime = tavo::toDosDateTime(1700000000);
    entry.attributes = 0444;
    QVERIFY(tavo::stampOpenFile(writer.descriptor().get(), entry));
    // Until close() the text is under another name, so nobody can see the file without its final
    // mode and time.
    QVERIFY(!QFileInfo::exists(path("stamped")));
    writer.close();
    struct stat st {};
    QVERIFY(::stat(name.c_str(), &st) == 0);
    QCOMPARE(unsigned(st.st_mode & 07777), 0444u);
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1700000000));
    QCOMPARE(readBytes(path("stamped")), QByteArray("abc"));
}

// Abandoned, or ended by the writer's destruction: the earlier file stays,
// and no temporary file is left in the folder.
void PlatformTest::atomicWriterLeavesNothingBehind()
{
    const std::string name = path("kept").toStdString();
    QVERIFY(writeBytes(path("kept"), "earlier"));
    {
        tavo::AtomicFileWriter writer;
        // open() gives 0 on success, unlike the bool of FileWriter::create().
        QCOMPARE(writer.open(name), 0);
        QVERIFY(writer.file().writeAll("later", 5));
        writer.abandon();
    }
    {
        // No abandon() here: leaving the block destroys the writer with its bytes written but not
        // committed, and that must have the same effect.
        tavo::AtomicFileWriter writer;
        QCOMPARE(writer.open(name), 0);
        QVERIFY(writer.file().writeAll("later", 5));
    }
    QCOMPARE(readBytes(path("kept")), QByteArray("earlier"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "kept" });
}

// An index whose commit fails (here the temporary file is taken away, so
// the rename fails for real) is reported, and the earlier one stays.
void PlatformTest::fileWriterFailedCommitKeepsTheOldFile()
{
    const std::string name = path("index").toStdString();
    QVERIFY(writeBytes(path("index"), "earlier"));
    tavo::AtomicFileWriter::setCommitFault([](const std::string& temporary) {
        ::unlink(temporary.c_str());
        return 0;
    });
    // The fault hook is set on the class and would hit the writers of later tests too. The guard
    // clears it on every way out, including the early return of a failing QVERIFY.
    const auto noFault = qScopeGuard([] { tavo::AtomicFileWriter::setCommitFault({}); });
    tavo::FileWriter writer;
    QVERIFY(writer.create(name));
    writer.write("later");
    try {
        // The failure shows only here, since create() and write() work on the temporary file. The
        // exception has to name the file asked for.
        writer.close();
        QFAIL("the failed rename was not reported");
    } catch (const tavo::IoError& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(path("index")), error.what());
    }
    QCOMPARE(readBytes(path("index")), QByteArray("earlier"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "index" });
}

// Expands to a main() that runs the tests under a QCoreApplication, so no display is needed. The
// class is declared above, so the tests defined further down are run as well.
QTEST_GUILESS_MAIN(PlatformTest)
// Whatever fails, the message tells which file it was.
void PlatformTest::ioErrorsNameTheFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("line reader on a folder") << "lines" << "folder";
    QTest::newRow("read beyond the end") << "beyond" << "short";
    QTest::newRow("negative offset") << "negative" << "short";
    QTest::newRow("whole file of a folder") << "whole" << "folder";
    QTest::newRow("whole file missing") << "whole" << "missing";
    // clang-format on
}

void PlatformTest::ioErrorsNameTheFile()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);

    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(writeBytes(path("short"), "0123"));
    const std::string file = path(name).toStdString();
    try {
        // The folder opens without complaint and fails at the first next(), so the reader must
        // still know its path by then.
        if (operation == "lines") {
            LineReader reader;
            QVERIFY(reader.open(file));
            std::string_view line;
            int end = 0;
            reader.next(line, end);
        } else if (operation == "whole") {
            tavo::readWholeFile(file);
        } else {
            tavo::RandomAccessFile random;
            QVERIFY(random.open(file));
            // The file has 4 bytes, so 5 from offset 2 would reach to 7; with -1 the offset is
            // already wrong. Both refusals must carry the path.
            random.readAt(operation == "negative" ? -1 : 2, 5);
        }
        QFAIL("no IoError");
    } catch (const tavo::IoError& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(path(name)), error.what());
    }
}

// A folder of the cache is removed whole; what its links lead to stays.
void PlatformTest::removeTreeNeverFollowsLinks()
{
    const QString outside = path("outside");
    QVERIFY(QDir().mkpath(outside + "/inner"));
    QVERIFY(writeBytes(outside + "/KEEP.LST", "kept"));
    const QString tree = path("tree");
    QVERIFY(QDir().mkpath(tree + "/sub"));
    QVERIFY(writeBytes(tree + "/sub/LIST.A", "part"));
    // Two links lead out of the tree, one to a folder at the top and one to a file a level down,
    // so following either of them would show in what is left outside.
    QVERIFY(::symlink(qPrintable(outside), qPrintable(tree + "/to-folder")) == 0);
    QVERIFY(::symlink(qPrintable(outside + "/KEEP.LST"), qPrintable(tree + "/sub/to-file")) == 0);
    QVERIFY(tavo::removeTree(tree.toStdString()));
    QVERIFY(!QFileInfo::exists(tree));
    // "inner" is empty and would go without trouble if the link to the folder were followed, so
    // its survival is checked along with the file's.
    QVERIFY(QFileInfo(outside + "/inner").isDir());
    QCOMPARE(readBytes(outside + "/KEEP.LST"), QByteArray("kept"));
    // Nothing there is nothing to remove.
    QVERIFY(tavo::removeTree(tree.toStdString()));
}

void PlatformTest::createNewFileTakesNoExistingPath()
{
    QVERIFY(writeBytes(path("TARGET"), "target"));
    QVERIFY(::symlink(qPrintable(path("TARGET")), qPrintable(path("LINK"))) == 0);
    for (const char* name : { "TARGET", "LINK" }) {
        // Both names are taken, the second by a link. The link is refused as such and not followed
        // to a file that could be opened and cut to nothing, which the check of TARGET below would
        // reveal.
        const tavo::FileDescriptor file = tavo::createNewFile(path(name).toStdString());
        QVERIFY2(!file.isOpen(), name);
    }
    QCOMPARE(readBytes(path("TARGET")), QByteArray("target"));
    const tavo::FileDescriptor created = tavo::createNewFile(path("NEW").toStdString());
    QVERIFY(created.isOpen());
    QVERIFY(created.writeAll("new", 3));
    // `created` is still open at this point, so writeAll() has to have passed the bytes on to the
    // file and not kept them until closing.
    QCOMPARE(readBytes(path("NEW")), QByteArray("new"));
}

#include "platform_test.moc"
