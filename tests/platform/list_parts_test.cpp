// Which files a list published in parts is read from, and how it is named.

#include "platform/list_parts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A part whose first line gives the count, or a plain one.
QByteArray partText(int n, int of)
{
    // A count of 0 gives a plain first line, and n is then not used.
    return of ? "Interrupt List, part " + QByteArray::number(n) + " of " + QByteArray::number(of) + "\r\nbody\r\n"
              : QByteArray("--------A-1000------------------------------\r\nbody\r\n");
}

} // namespace

class ListPartsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for each test and each row, so that files left by one row cannot join the
        // set of the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void setOfParts_data();
    void setOfParts();
    void partCountInFirstLine_data();
    void partCountInFirstLine();
    void entryOfTheSet();
    void stampChangesWithAnyPart();
    void aFolderOrFifoIsNoPart();

private:
    std::string path(const QString& name) const { return QFile::encodeName(m_dir->path() + "/" + name).toStdString(); }
    // The file is closed when f goes out of scope, so its bytes are on hand before the caller
    // looks the list up.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir->path() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    bool setTime(const QString& name, std::time_t seconds)
    {
        // Sets access and modification time alike, to a whole second.
        const struct timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
        return ::utimensat(AT_FDCWD, path(name).c_str(), times, 0) == 0;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void ListPartsTest::setOfParts_data()
{
    // The rows rest on one rule: the letter gives a part its number, A being 1, and a count found
    // in a part's first line says where the set ends. Files that are there are joined, and gaps
    // are named.
    QTest::addColumn<QStringList>("files"); // name=count ("L.B=3": "part 2 of 3"); no count: a plain part
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("letters"); // empty: read alone
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("three parts, from the middle") << QStringList { "L.A", "L.B=3", "L.C=3" } << "L.B" << "ABC"
                                                   << "L (parts A-C)";
    // In names a run of three or more letters is shortened, as in A-C above, while a pair such as
    // D, E is written out.
    QTest::newRow("a gap said") << QStringList { "L.A", "L.B=5", "L.D=5", "L.E=5" } << "L.E" << "ABDE"
                                << "L (parts A, B, D, E; C missing)";
    QTest::newRow("the last ones missing, by the count") << QStringList { "L.A", "L.B=4" } << "L.A" << "AB"
                                                         << "L (parts A, B; C, D missing)";
    // L.B says there are two parts, so L.C is outside the set and is read alone. The next row
    // opens L.A from the same files and gets A and B.
    QTest::newRow("past the count, alone") << QStringList { "L.A", "L.B=2", "L.C" } << "L.C" << "" << "L.C";
    QTest::newRow("the count stops the set") << QStringList { "L.A", "L.B=2", "L.C" } << "L.A" << "AB"
                                             << "L (parts A, B)";
    // With no count the search covers the whole alphabet, so K is found past the gap after A. No
    // end is known, so nothing could be named missing after the last part found.
    QTest::newRow("no count: every letter to Z") << QStringList { "L.A", "L.K", "L.Z" } << "L.K" << "AKZ"
                                                 << "L (parts A, K, Z; B-J, L-Y missing)";
    QTest::newRow("the first missing") << QStringList { "L.B=3", "L.C=3" } << "L.C" << "BC"
                                       << "L (parts B, C; A missing)";
    QTest::newRow("one part alone") << QStringList { "L.A" } << "L.A" << "" << "L.A";
    // One file is enough for a set when it gives a count. The 18th letter is R, so A, B and D to R
    // are missing.
    QTest::newRow("one part that says it is one of several") << QStringList { "L.C=18" } << "L.C" << "C"
                                                            << "L (parts C; A, B, D-R missing)";
    // The opened file's letter sets the case: l.C is neither joined nor named.
    QTest::newRow("lower case keeps to its case") << QStringList { "l.a", "l.b", "l.C" } << "l.b" << "ab"
                                                  << "l (parts a, b)";
    QTest::newRow("a list file") << QStringList { "L.LST", "L.A", "L.B" } << "L.LST" << "" << "L.LST";
    // Nothing stands before the dot, so .A and .B are not taken for parts of one list.
    QTest::newRow("a name that is only an extension") << QStringList { ".A", ".B" } << ".A" << "" << ".A";
    QTest::newRow("a digit is no letter") << QStringList { "L.1", "L.2" } << "L.1" << "" << "L.1";
    // clang-format on
}

void ListPartsTest::setOfParts()
{
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    QFETCH(QString, letters);
    QFETCH(QString, name);
    for (const QString& file : files) {
        const QStringList pieces = file.split('=');
        const int of = pieces.size() > 1 ? pieces[1].toInt() : 0;
        // The part number comes from the last letter, so L.B writes "part 2". For names such as
        // L.LST or L.1 the result means nothing, but those rows give no count and the number is
        // not written.
        write(pieces[0], partText(pieces[0].back().toUpper().unicode() - 'A' + 1, of));
    }
    const tavo::ListFiles set = tavo::listFilesOf(path(opened));
    QCOMPARE(QString::fromStdString(set.letters), letters);
    QCOMPARE(QString::fromStdString(tavo::listFilesName(set)), name);
    // A file read alone has no letters, yet its path is still listed, so callers can read from
    // paths in either case.
    if (letters.isEmpty()) {
        QCOMPARE(set.paths, std::vector<std::string> { path(opened) });
        return;
    }
    std::vector<std::string> expected;
    // The parts must come in letter order, whichever one was opened, as their texts are joined in
    // that order. The expected paths differ from the opened one in the last character.
    for (const QChar letter : letters)
        expected.push_back(path(opened.left(opened.size() - 1) + letter));
    QCOMPARE(set.paths, expected);
}

void ListPartsTest::partCountInFirstLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("count");
    QTest::newRow("as published") << "Interrupt List, part 2 of 18" << 18;
    QTest::newRow("any case, tabs") << "PORTS LIST  PART\t3\tOF  3" << 3;
    // The "part" in "partial" is passed over and the search goes on to the real mention.
    QTest::newRow("a later mention") << "partial: part 1 of 2" << 2;
    // A part number must lie between 1 and the count; otherwise the line counts as giving none,
    // which is 0.
    QTest::newRow("more parts than it counts") << "part 5 of 4" << 0;
    QTest::newRow("part 0") << "part 0 of 4" << 0;
    QTest::newRow("within a word") << "counterpart 2 of 3" << 0;
    QTest::newRow("no number") << "part two of three" << 0;
    QTest::newRow("nothing") << "" << 0;
}

void ListPartsTest::partCountInFirstLine()
{
    QFETCH(QString, line);
    QFETCH(int, count);
    QCOMPARE(tavo::partCountInFirstLine(line.toStdString()), count);
}

void ListPartsTest::entryOfTheSet()
{
    write("S.A", "aaaa");
    write("S.B", "bb");
    // The first part is made 100 seconds newer than the last, so the two times checked below
    // cannot be mixed up.
    QVERIFY(setTime("S.A", 1700000100));
    QVERIFY(setTime("S.B", 1700000000));
    const tavo::ListFiles set = tavo::listFilesOf(path("S.A"));
    const std::optional<tavo::DirEntry> entry = tavo::lookUpListEntry(set);
    QVERIFY(entry);
    // Four bytes of S.A and two of S.B.
    QCOMPARE(entry->size, 6);
    // The last part's time, as the joined list gets it; the newest exact time.
    QCOMPARE(entry->dosTime, tavo::lookUpEntry(path("S.B"))->dosTime);
    QCOMPARE(entry->modifiedSeconds, 1700000100);
    QVERIFY(entry->regularFile);
    QVERIFY(QFile::remove(m_dir->path() + "/S.B"));
    // The set was fixed before the removal. With one of its files gone there is no entry at all,
    // not one for the rest.
    QVERIFY(!tavo::lookUpListEntry(set));
}

void ListPartsTest::stampChangesWithAnyPart()
{
    write("S.A", "aaaa");
    write("S.B", "bb");
    const tavo::ListFiles set = tavo::listFilesOf(path("S.B"));
    const std::string before = tavo::partsStamp(set);
    // After the word "parts" come a part's letter and its size, here A with 4 bytes.
    QCOMPARE(QByteArray::fromStdString(before).left(10), QByteArray("parts A:4:"));
    write("S.A", "aaab");
    // The new bytes are again four, so the size cannot show the change. A fixed time in the past
    // makes sure the time differs, even if both writes fall in the same instant.
    QVERIFY(setTime("S.A", 1700000000));
    QVERIFY(tavo::partsStamp(set) != before);
}

void ListPartsTest::aFolderOrFifoIsNoPart()
{
    // Without a count the search runs on through the letters, so it meets the folder and the FIFO
    // before it reaches F.D.
    write("F.A", partText(1, 0));
    QVERIFY(QDir(m_dir->path()).mkdir("F.B"));
    QCOMPARE(::mkfifo(path("F.C").c_str(), 0600), 0);
    write("F.D", partText(4, 0));
    // The FIFO's first line is never read (that would block).
    const tavo::ListFiles set = tavo::listFilesOf(path("F.A"));
    QCOMPARE(QString::fromStdString(set.letters), QString("AD"));
    // What is skipped is named as missing, just as if no file of that name were there.
    QCOMPARE(QString::fromStdString(tavo::listFilesName(set)), QString("F (parts A, D; B, C missing)"));
}

QTEST_GUILESS_MAIN(ListPartsTest)
#include "list_parts_test.moc"
