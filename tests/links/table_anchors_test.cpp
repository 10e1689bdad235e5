// The table anchors of a list's text, read in large blocks: where each
// "(Table ...)" line starts, whatever the line ends, the parts, or where the
// blocks fall.

#include "links/table_anchors.h"
#include "platform/random_access_file.h"
#include "support/list_files.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>

using Anchors = std::map<std::string, std::int64_t>;

// Lets the map travel through the test's data columns. The alias is needed because the macro would
// split the full type at its comma.
Q_DECLARE_METATYPE(Anchors)

namespace {

// 4 MiB, the size of a block read at once.
constexpr int kBlock = 4 * 1024 * 1024;

} // namespace

class TableAnchorsTest : public QObject {
    Q_OBJECT

private slots:
    void anchorsOfText_data();
    void anchorsOfText();
    void anchorsAcrossParts();

private:
    Anchors anchorsOf(const QList<QByteArray>& parts);
    QTemporaryDir m_dir;
};

// Writes each part to a file of its own, LIST.A, LIST.B and so on, and reads them as one text. A
// failure comes back as a map with offset -1, which matches no expected row and so shows up in the
// comparison. The copy into an ordered map gives the declared column type.
Anchors TableAnchorsTest::anchorsOf(const QList<QByteArray>& parts)
{
    std::vector<std::string> paths;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        paths.push_back(m_dir.filePath(QStringLiteral("LIST.%1").arg(QChar('A' + int(i)))).toStdString());
        if (!support::writeBytes(paths.back(), parts[i]))
            return { { "not written", -1 } };
    }
    tavo::RandomAccessFile text;
    if (!text.openParts(paths))
        return { { "not opened", -1 } };
    std::unordered_map<std::string, std::int64_t> found;
    tavo::addTableAnchors(text, found);
    return Anchors(found.begin(), found.end());
}

void TableAnchorsTest::anchorsOfText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Anchors>("anchors");

    // clang-format off
    QTest::newRow("LF lines") << QByteArray("a\n(Table 01234)\nb") << Anchors { { "01234", 2 } };
    // The offset is that of the line, 3, not of the bracket at 5. The name is put in capitals.
    QTest::newRow("CR LF lines, upper case") << QByteArray("a\r\nx (Table p0123) y\r\n") << Anchors { { "P0123", 3 } };
    QTest::newRow("a lone CR") << QByteArray("ab\r(Table 1)") << Anchors { { "1", 3 } };
    // The second (Table 7) stands on the line at 22 and does not replace the 0 already stored.
    QTest::newRow("two on a line, the first line kept")
        << QByteArray("x (Table 7) (Table 8)\n(Table 7)\n") << Anchors { { "7", 0 }, { "8", 0 } };
    QTest::newRow("eight characters") << QByteArray("(Table 12345678)") << Anchors { { "12345678", 0 } };
    QTest::newRow("nine characters") << QByteArray("(Table 123456789)") << Anchors {};
    QTest::newRow("closed on the next line") << QByteArray("(Table 12\n)") << Anchors {};
    QTest::newRow("never closed") << QByteArray("x\n(Table 1") << Anchors {};
    // Byte 26 ends the text: what follows it is not read, while the row below keeps the anchor
    // before it.
    QTest::newRow("after a byte 26") << QByteArray("a\n\x1a(Table 1)") << Anchors {};
    QTest::newRow("before a byte 26") << QByteArray("a\n(Table 2)\x1a(Table 1)") << Anchors { { "2", 2 } };
    // The first line starts a whole block before its anchor. The second starts at kBlock + 10,
    // plus 9 for the anchor and 2 for CR LF.
    QTest::newRow("a line longer than a block")
        << QByteArray(kBlock + 10, 'x') + "(Table 9)\r\n(Table 10)"
        << Anchors { { "9", 0 }, { "10", kBlock + 21 } };
    // CR is the last byte of the first block and LF the first of the second.
    QTest::newRow("a CR LF cut by the block's end")
        << QByteArray(kBlock - 1, 'x') + "\r\n(Table 5)" << Anchors { { "5", kBlock + 1 } };
    // The bracket is at kBlock - 3, so "(Ta" ends one block and "ble 6)" begins the next.
    QTest::newRow("an anchor cut by the block's end")
        << QByteArray(kBlock - 4, 'x') + "\n(Table 6)\n" << Anchors { { "6", kBlock - 3 } };
    // clang-format on
}

void TableAnchorsTest::anchorsOfText()
{
    QFETCH(QByteArray, text);
    QFETCH(Anchors, anchors);
    QCOMPARE(anchorsOf({ text }), anchors);
}

void TableAnchorsTest::anchorsAcrossParts()
{
    // The parts are one text: offsets run on, and a line goes on into the next part.
    QCOMPARE(anchorsOf({ "a\n", "(Table 3)" }), (Anchors { { "3", 2 } }));
    // The line starts at 2 in the first part, and that is the offset kept although the anchor
    // closes in the second.
    QCOMPARE(anchorsOf({ "x\nab(Tab", "le 4)\n" }), (Anchors { { "4", 2 } }));
}

QTEST_GUILESS_MAIN(TableAnchorsTest)
#include "table_anchors_test.moc"
