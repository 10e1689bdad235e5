// Unpacking the lists of an archive into the cache: a good archive once and
// checked, every hostile one refused with its reason and nothing written.

#include "archive/archive_unpacker.h"
#include "support/zip_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using support::ZipEntry;
using support::zipFile;

// Lets the list of entries be held as a metatype value, which the "entries" column and its QFETCH
// below need. It stands at global scope because the macro does not work inside a namespace.
Q_DECLARE_METATYPE(QList<support::ZipEntry>)

namespace {

// Goes through encodeName() so that the unpacker gets the path in the bytes the file system uses
// for names.
std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Every path under `folder`, relative to it, links not followed.
QStringList treeOf(const QString& folder)
{
    QStringList paths;
    // Hidden brings in dot files such as ".unpacked". System brings in FIFOs, devices and broken
    // links, which would otherwise be left out of the listing and so escape the comparisons in
    // checkRefused().
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the paths are sorted to compare as lists.
    paths.sort();
    return paths;
}

// The names directly in a folder, hidden ones included. On the cache it tells how many unpacked
// folders there are and shows leftovers beside them.
QStringList topOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives a text of its own rather than an empty one, so a missing
    // file can't pass for an empty list.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The parts all differ, so one written under another's name fails the comparison of contents.
const QByteArray kPartA = "Interrupt List, part 1 of 3\r\n--------!---Section-----\r\n";
const QByteArray kPartB = "Interrupt List, part 2 of 3\r\n--------B-1000---------\r\nINT 10 - VIDEO\r\n";
const QByteArray kPartC = "Interrupt List, part 3 of 3\r\n--------D-2100---------\r\nINT 21 - DOS\r\n";
const QByteArray kMemory = "--------M-00000000-----\r\nReal-mode IVT\r\n";

// Four lists among things that are none: a note and a folder entry must stay behind, and
// LISTS/MEMORY.LST must come out without its folder. The number given to zipFile() is the file's
// time in seconds since 1970, which unpacksTheListsOnce() reads back from the unpacked part.
QList<ZipEntry> goodEntries()
{
    return {
        zipFile("INTERRUP.A", kPartA, 960000000),
        zipFile("INTERRUP.B", kPartB, 960000100),
        zipFile("INTERRUP.C", kPartC, 960000200),
        zipFile("README.TXT", "Not a list.\r\n"),
        { "DOCS/", {}, ZipEntry::Folder },
        zipFile("LISTS/MEMORY.LST", kMemory),
    };
}

} // namespace

// Each test writes an archive below m_dir, has unpackArchive() unpack it into m_cache, and then
// checks both the answer and what is on disk. QTest runs init() and cleanup() around every data
// row too, so no row finds the cache of the one before. The refusals all end in checkRefused().
class ArchiveUnpackTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Only the path is set. The folder is not made here, so the unpacker has to make it, and
        // refusesWhatIsNoArchiveFile() can check that it did not.
        m_cache = m_dir.filePath("cache/archives");
    }

    // One temporary folder serves the whole run. removeRecursively() takes the folder itself away
    // with its contents, so it is made again under the same path for the next init().
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void unpacksTheListsOnce()
    {
        const QString zip = m_dir.filePath("GOOD.ZIP");
        QVERIFY(support::writeZip(zip, goodEntries()));
        const tavo::UnpackedLists unpacked = tavo::unpackArchive(toPath(zip), toPath(m_cache));
        // The error is compared before anything else, as a failure then prints the reason the
        // unpacker gave.
        QCOMPARE(QString::fromStdString(unpacked.error), QString());
        const QString folder = QString::fromStdString(unpacked.folder);
        // Only the start of the folder's name is fixed: the archive's file name and a dash. What
        // follows is left open.
        QVERIFY2(folder.startsWith(m_cache + "/GOOD.ZIP-"), qPrintable(folder));
        QCOMPARE(unpacked.names, (std::vector<std::string> { "INTERRUP.A", "INTERRUP.B", "INTERRUP.C", "MEMORY.LST" }));
        // Only the lists, flat, byte for byte, with their times; the notes stay packed.
        QCOMPARE(treeOf(folder), (QStringList { ".unpacked", "INTERRUP.A", "INTERRUP.B", "INTERRUP.C", "MEMORY.LST" }));
        QCOMPARE(readFile(folder + "/INTERRUP.B"), kPartB);
        QCOMPARE(readFile(folder + "/MEMORY.LST"), kMemory);
        // The same number that goodEntries() gave for INTERRUP.C, so the file carries its time
        // from the archive and not the time of unpacking.
        QCOMPARE(QFileInfo(folder + "/INTERRUP.C").lastModified().toSecsSinceEpoch(), 960000200);
        // The cache holds this one folder and nothing else, so no half-made folder stays beside
        // it.
        QCOMPARE(topOf(m_cache), QStringList { QFileInfo(folder).fileName() });

        // Found again, not unpacked again: a mark left in it stays.
        QVERIFY(support::writeZipBytes(folder + "/INTERRUP.A.tavov", "index"));
        // The added file also shows that something more in the folder does not count as damage, as
        // long as the lists are whole.
        const tavo::UnpackedLists again = tavo::unpackArchive(toPath(zip), toPath(m_cache));
        QCOMPARE(QString::fromStdString(again.folder), folder);
        QVERIFY(QFileInfo::exists(folder + "/INTERRUP.A.tavov"));
    }

    // The second call has to notice that a list no longer is what was unpacked. The damage here
    // changes the length, three bytes in place of the whole part; a change that keeps the length
    // is not tried.
    void unpacksAgainWhatWasDamaged()
    {
        const QString zip = m_dir.filePath("GOOD.ZIP");
        QVERIFY(support::writeZip(zip, goodEntries()));
        const std::string folder = tavo::unpackArchive(toPath(zip), toPath(m_cache)).folder;
        QVERIFY(!folder.empty());
        const QString part = QString::fromStdString(folder) + "/INTERRUP.B";
        QVERIFY(support::writeZipBytes(part, "cut"));
        const tavo::UnpackedLists again = tavo::unpackArchive(toPath(zip), toPath(m_cache));
        // The archive is the same, so the repaired lists are in a folder of the same name and
        // paths kept from the first call still lead to them.
        QCOMPARE(again.folder, folder);
        QCOMPARE(readFile(part), kPartB);
    }

    void aChangedArchiveTakesTheEarlierOnesPlace()
    {
        const QString zip = m_dir.filePath("GOOD.ZIP");
        QVERIFY(support::writeZip(zip, goodEntries()));
        const std::string first = tavo::unpackArchive(toPath(zip), toPath(m_cache)).folder;
        // The same file name with other contents: one short list in place of four.
        QVERIFY(support::writeZip(zip, { zipFile("INTERRUP.A", "newer\r\n") }));
        QFile(zip).setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime);
        const tavo::UnpackedLists second = tavo::unpackArchive(toPath(zip), toPath(m_cache));
        QVERIFY(!second.folder.empty());
        QVERIFY(second.folder != first);
        QCOMPARE(readFile(QString::fromStdString(second.folder) + "/INTERRUP.A"), QByteArray("newer\r\n"));
        // The folder of the earlier contents is gone, so an archive that changes often does not
        // fill the cache with old copies.
        QCOMPARE(topOf(m_cache), QStringList { QFileInfo(QString::fromStdString(second.folder)).fileName() });
    }

    // A zero in one of the three limit columns keeps the default limit. The reason may be just a
    // part of the message, as checkRefused() looks for it anywhere in the error.
    void refusesHostileArchives_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<int>("entryBytes");
        QTest::addColumn<int>("totalBytes");
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<QString>("reason");

        // A good list put beside the bad entry in many rows. Such an archive can't be refused for
        // holding no list, and the list would show up in the cache if it were written before the
        // refusal.
        const ZipEntry list = zipFile("INTERRUP.A", kPartA);
        QTest::newRow("climbing path") << QList<ZipEntry> { list, zipFile("../ESCAPED.LST", kMemory) } << 0 << 0 << 0
                                       << "it holds \"../ESCAPED.LST\", a path that climbs out of the archive's folder.";
        // One folder down and two up ends one above the start, so looking only at the beginning of
        // the path would miss it.
        QTest::newRow("climbing from a folder") << QList<ZipEntry> { zipFile("LISTS/../../ESCAPED.LST", kMemory) } << 0 << 0 << 0
                                                << "a path that climbs out of the archive's folder.";
        // A backslash separates folders just as a slash does, also on systems where it is an
        // ordinary character in a file name.
        QTest::newRow("climbing, DOS slashes") << QList<ZipEntry> { zipFile("..\\ESCAPED.LST", kMemory) } << 0 << 0 << 0
                                               << "a path that climbs out of the archive's folder.";
        // README.TXT is no list and would stay packed anyway, yet its path is enough to refuse the
        // whole archive.
        QTest::newRow("climbing, a note") << QList<ZipEntry> { list, zipFile("../README.TXT", "x") } << 0 << 0 << 0
                                          << "a path that climbs out of the archive's folder.";
        // Absolute, but inside the test's folder, should it ever be written.
        const QByteArray absolute = QFile::encodeName(m_dir.filePath("ESCAPED.LST"));
        // clang-format off
        QTest::newRow("absolute path") << QList<ZipEntry> { zipFile(absolute, kMemory) } << 0 << 0 << 0
                                       << "it holds \"" + QFile::decodeName(absolute) + "\", an absolute path.";
        // A drive letter makes the path absolute whatever system the test runs on.
        QTest::newRow("drive letter") << QList<ZipEntry> { zipFile("C:\\ESCAPED.LST", kMemory) } << 0 << 0 << 0
                                      << "an absolute path.";
        // The second field is the link's target here. Were the link made, reading the list would
        // read that file.
        QTest::newRow("link as a list") << QList<ZipEntry> { { "MEMORY.LST", "/etc/passwd", ZipEntry::Symlink } } << 0 << 0 << 0
                                        << "it holds a link, \"MEMORY.LST\".";
        // The link's name is not that of a list, but it is refused all the same.
        QTest::newRow("link to a folder") << QList<ZipEntry> { list, { "up", "..", ZipEntry::Symlink } } << 0 << 0 << 0
                                          << "it holds a link, \"up\".";
        // The device comes before the good list and has no list's name, so neither order nor name
        // lets it through.
        QTest::newRow("device") << QList<ZipEntry> { { "TTY", "x", ZipEntry::CharDevice }, list } << 0 << 0 << 0
                                << "it holds \"TTY\", which is no file but a device, FIFO or socket.";
        // 1025 bytes against a limit of 1024: one byte too many is refused. The first list is well
        // below the limit.
        QTest::newRow("list too large") << QList<ZipEntry> { list, zipFile("MEMORY.LST", QByteArray(1025, 'x')) } << 1024 << 0 << 0
                                        << "\"MEMORY.LST\" is larger than 1 KiB unpacked.";
        // Each list has 600 bytes and is within bounds, but 600 + 600 = 1200 is more than the 1024
        // allowed together.
        QTest::newRow("lists too large together")
            << QList<ZipEntry> { zipFile("A.LST", QByteArray(600, 'a')), zipFile("B.LST", QByteArray(600, 'b')) } << 0 << 1024 << 0
            << "its lists are larger than 1 KiB together.";
        // Four entries against a limit of three. Only one of them is a list, so the notes count
        // too.
        QTest::newRow("too many entries")
            << QList<ZipEntry> { list, zipFile("1.TXT", "x"), zipFile("2.TXT", "x"), zipFile("3.TXT", "x") } << 0 << 0 << 3
            << "it holds more than 3 entries.";
        // 16 MiB of one repeated byte pack to far less than a hundredth. The limits stay at their
        // defaults, and the message must name the ratio and not the size.
        QTest::newRow("bomb") << QList<ZipEntry> { list, zipFile("INTERRUP.B", QByteArray(16 * 1024 * 1024, ' ')) } << 0 << 0 << 0
                              << "\"INTERRUP.B\" unpacks to more than 100 times its packed size, as a decompression bomb does.";
        // Names are compared without regard to case, since the lists come out flat and the two
        // could be one file on some file systems. The message has the second spelling.
        QTest::newRow("a list twice") << QList<ZipEntry> { list, zipFile("interrup.a", kPartB) } << 0 << 0 << 0
                                      << "a list named \"interrup.a\" is in it twice, or in another archive of its release too.";
        // An archive without entries gets a wording of its own, different from one whose entries
        // include no list.
        QTest::newRow("empty archive") << QList<ZipEntry> {} << 0 << 0 << 0
                                       << "it holds nothing (no NAME.LST and no part NAME.A to NAME.Z).";
        // INTERRUP.1ST looks close to a part, but a part's extension is a single letter from A to
        // Z.
        QTest::newRow("no list") << QList<ZipEntry> { zipFile("README.TXT", "x"), zipFile("INTERRUP.1ST", "y") } << 0 << 0 << 0
                                 << "it holds no list (no NAME.LST and no part NAME.A to NAME.Z).";
        // clang-format on
    }

    void refusesHostileArchives()
    {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(int, entryBytes);
        QFETCH(int, totalBytes);
        QFETCH(int, maxEntries);
        QFETCH(QString, reason);
        tavo::ArchiveLimits limits;
        // Zero leaves the default of ArchiveLimits as it is, so a row sets only the limit it is
        // about.
        if (entryBytes)
            limits.entryBytes = entryBytes;
        if (totalBytes)
            limits.totalBytes = totalBytes;
        if (maxEntries)
            limits.maxEntries = maxEntries;
        checkRefused(support::zipBytes(entries), limits, reason);
    }

    // The first column is a word that refusesDamagedArchives() turns into the damage; the bytes
    // themselves are made there.
    void refusesDamagedArchives_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("cut in half") << "half" << "it is no ZIP archive, or one that is damaged or cut short";
        // The cut is made just before the first "PK\x01\x02", the signature that starts a header
        // of the ZIP central directory. The packed entries before it stay whole.
        QTest::newRow("cut before its directory") << "directory" << "it is no ZIP archive, or one that is damaged or cut short";
        // The directory is intact here, so the archive opens and the damage shows only while a
        // list is unpacked. That is why the reason does not say "no ZIP archive".
        QTest::newRow("a packed byte changed") << "byte" << "it is damaged or cut short";
        QTest::newRow("empty file") << "empty" << "it is empty.";
        QTest::newRow("no archive") << "text" << "it is no ZIP archive, or one that is damaged or cut short";
        // clang-format on
    }

    void refusesDamagedArchives()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        // Packed, so that a changed byte is caught by the check of what it unpacks to.
        QByteArray noise(4000, ' ');
        // A fixed seed gives the same letters on every run, so the packed bytes and the place of
        // the damage do not change.
        quint32 seed = 1;
        for (char& c : noise) {
            // The unsigned arithmetic wraps at 32 bits, which is well defined. From seed 1 the
            // first step gives 1103527590.
            seed = seed * 1103515245u + 12345u;
            // The upper half is used because the low bits of such a generator repeat quickly. For
            // the first step 1103527590 >> 16 is 16838, and 16838 % 26 is 16, which gives 'Q'.
            c = char('A' + (seed >> 16) % 26);
        }
        // Random letters out of 26 carry about 4.7 bits each, so the 4000 of them pack to no less
        // than some 2300 bytes. Byte 1000 therefore lies inside the packed data of the first list
        // and not in a header.
        QByteArray zip = support::zipBytes({ zipFile("INTERRUP.A", noise), zipFile("INTERRUP.B", kPartB) });
        if (damage == "half")
            zip.truncate(zip.size() / 2);
        else if (damage == "directory")
            zip.truncate(zip.indexOf("PK\x01\x02"));
        else if (damage == "byte")
            zip[1000] = char(zip[1000] ^ 0x55);
        else if (damage == "empty")
            zip.clear();
        else
            zip = "--------!---Section-----\r\nNot an archive\r\n";
        checkRefused(zip, {}, reason);
    }

    // The reader takes a FIFO's entry for a file's: it is unpacked as one,
    // as everything is, never made a FIFO.
    void unpacksAFifoEntryAsAFile()
    {
        const QString zip = m_dir.filePath("PIPE.ZIP");
        QVERIFY(support::writeZip(zip, { { "PIPE.LST", "bytes\r\n", ZipEntry::Fifo } }));
        const tavo::UnpackedLists unpacked = tavo::unpackArchive(toPath(zip), toPath(m_cache));
        QCOMPARE(QString::fromStdString(unpacked.error), QString());
        const QFileInfo list(QString::fromStdString(unpacked.folder) + "/PIPE.LST");
        // isFile() follows links, so a link to a file would pass it; isSymLink() rules that out.
        QVERIFY(list.isFile() && !list.isSymLink());
        QCOMPARE(readFile(list.filePath()), QByteArray("bytes\r\n"));
    }

    // A folder and a missing file are told apart, each with a message of its own and not the
    // "Refused to unpack" of a bad archive.
    void refusesWhatIsNoArchiveFile()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath("FOLDER.ZIP")));
        const tavo::UnpackedLists unpacked = tavo::unpackArchive(toPath(m_dir.filePath("FOLDER.ZIP")), toPath(m_cache));
        QVERIFY(unpacked.folder.empty());
        QCOMPARE(QString::fromStdString(unpacked.error),
            QString("Unable to open \"%1\": it is a folder, not an archive.").arg(m_dir.filePath("FOLDER.ZIP")));
        const tavo::UnpackedLists missing = tavo::unpackArchive(toPath(m_dir.filePath("GONE.ZIP")), toPath(m_cache));
        QCOMPARE(QString::fromStdString(missing.error), QString("Unable to find \"%1\".").arg(m_dir.filePath("GONE.ZIP")));
        // Neither call got as far as making the cache folder, whereas checkRefused() allows an
        // empty one.
        QVERIFY(!QFileInfo::exists(m_cache));
    }

private:
    // Writes the bytes as an archive, has it unpacked, and checks the message and then the whole
    // temporary folder. QVERIFY and QCOMPARE only leave this function when they fail, so callers
    // make it their last step.
    void checkRefused(const QByteArray& zip, const tavo::ArchiveLimits& limits, const QString& reason)
    {
        // Archive and cache both lie at least one folder below m_dir, so a path climbing one level
        // out of either still lands where treeOf() sees it.
        const QString archive = m_dir.filePath("work/HOSTILE.ZIP");
        QVERIFY(QDir().mkpath(m_dir.filePath("work")));
        QVERIFY(support::writeZipBytes(archive, zip));
        // Taken after the archive is written, so the archive itself is in both listings.
        const QStringList before = treeOf(m_dir.path());
        const tavo::UnpackedLists unpacked = tavo::unpackArchive(toPath(archive), toPath(m_cache), limits);
        QVERIFY(unpacked.folder.empty());
        const QString error = QString::fromStdString(unpacked.error);
        QVERIFY2(error.startsWith("Refused to unpack \"" + archive + "\": "), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Nothing written anywhere: the cache folder may stand, empty.
        QCOMPARE(treeOf(m_cache), QStringList());
        // Only the two cache folders themselves are taken out of the comparison. A file in them,
        // or anywhere else below m_dir, still makes the lists differ.
        QStringList after = treeOf(m_dir.path());
        after.removeAll("cache");
        after.removeAll("cache/archives");
        QCOMPARE(after, before);
    }

    // Declared without a parent path, so it is made in the system's folder for temporary files and
    // removed with the test object.
    QTemporaryDir m_dir;
    QString m_cache;
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ArchiveUnpackTest)
#include "archive_unpack_test.moc"
