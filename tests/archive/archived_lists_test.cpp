// The lists of archives as the viewer offers and opens them: a release's
// archives unpacked as one, a list named in an archive, a folder of
// archives, and what the List menu is given.

#include "archive/archived_lists.h"
#include "archive/list_names.h"
#include "support/zip_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using support::zipFile;

namespace {

// Together with fromPath() this takes paths to the archive code and back in the file system's own
// encoding, so a folder name outside ASCII survives both ways.
std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Hidden files are left out, so a dot file that the unpacker keeps beside the lists does not
// appear here.
QStringList filesIn(const std::string& folder)
{
    return QDir(fromPath(folder)).entryList(QDir::Files, QDir::Name);
}

} // namespace

// init() lays out the same four archives for each test and data row. The tests then ask about them
// by path, either only looking (releaseArchivesOf, namesArchivedList, archivedListsIn) or
// unpacking into m_cache (openArchivedList).
class ArchivedListsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Only a path so far: offersTheListsOfAFoldersArchives() relies on the folder not existing
        // until something is unpacked.
        m_cache = toPath(m_dir.filePath("cache"));
        // A release of two archives, the interrupt list's parts across
        // them; another archive of its own; and one of another release.
        QVERIFY(support::writeZip(m_dir.filePath("INTER61A.ZIP"),
            { zipFile("INTERRUP.A", "part A\r\n"), zipFile("INTERRUP.B", "part B\r\n"), zipFile("MEMORY.LST", "memory\r\n"),
                zipFile("INTERRUP.1ST", "read me\r\n") }));
        // INTERRUP.C continues the parts in INTER61A.ZIP, so the interrupt list is whole only when
        // both archives are unpacked together.
        QVERIFY(support::writeZip(m_dir.filePath("INTER61B.ZIP"),
            { zipFile("INTERRUP.C", "part C\r\n"), zipFile("PORTS.A", "ports A\r\n"), zipFile("PORTS.B", "ports B\r\n") }));
        QVERIFY(support::writeZip(m_dir.filePath("EXTRAS.ZIP"), { zipFile("GLOSSARY.LST", "glossary\r\n") }));
        // Holds an INTERRUP.A too, so a mix-up of the releases would give the same list name
        // twice.
        QVERIFY(support::writeZip(m_dir.filePath("INTER60A.ZIP"), { zipFile("INTERRUP.A", "release 60\r\n") }));
    }

    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        // Removing the contents removed the folder as well, and the next init() writes its
        // archives straight into it.
        QDir().mkpath(m_dir.path());
    }

    void aReleaseIsItsArchivesAlike()
    {
        // Reduces the paths to file names, as the temporary folder is called something else on
        // each run.
        const auto names = [](const std::vector<std::string>& paths) {
            QStringList out;
            for (const std::string& path : paths)
                out << QFileInfo(fromPath(path)).fileName();
            return out;
        };
        // Asked about the second archive, it gives the whole release, in order of name.
        QCOMPARE(names(tavo::releaseArchivesOf(toPath(m_dir.filePath("INTER61B.ZIP")))),
            (QStringList { "INTER61A.ZIP", "INTER61B.ZIP" }));
        QCOMPARE(names(tavo::releaseArchivesOf(toPath(m_dir.filePath("EXTRAS.ZIP")))), QStringList { "EXTRAS.ZIP" });
        // INTER60A.ZIP ends in a letter as the others do, but its number differs, so it is a
        // release by itself.
        QCOMPARE(names(tavo::releaseArchivesOf(toPath(m_dir.filePath("INTER60A.ZIP")))), QStringList { "INTER60A.ZIP" });
    }

    void opensTheMainListOfTheRelease()
    {
        // INTER61B.ZIP holds no INTERRUP.A; the list is found because the other archive of the
        // release is unpacked with it.
        const tavo::ArchivedListOpening opening = tavo::openArchivedList(toPath(m_dir.filePath("INTER61B.ZIP")), m_cache);
        QCOMPARE(fromPath(opening.error), QString());
        const QFileInfo list(fromPath(opening.listPath));
        QCOMPARE(list.fileName(), QString("INTERRUP.A"));
        // The shared folder is named after the first archive of the release, even though the
        // second was asked for. Opening either can thus lead to the same folder.
        QVERIFY2(list.path().startsWith(fromPath(m_cache) + "/INTER61A.ZIP-"), qPrintable(list.path()));
        // The lists of both archives lie side by side, where the parts A to C can be read as one
        // list. INTERRUP.1ST is no list and is missing.
        QCOMPARE(filesIn(toPath(list.path())),
            (QStringList { "INTERRUP.A", "INTERRUP.B", "INTERRUP.C", "MEMORY.LST", "PORTS.A", "PORTS.B" }));
    }

    void opensAListNamedInAnArchive_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("error");
        // clang-format off
        QTest::newRow("as written") << "INTER61A.ZIP/MEMORY.LST" << "MEMORY.LST" << "";
        // The name is matched without regard to case, and the list has the archive's spelling.
        QTest::newRow("in another case") << "INTER61A.ZIP/memory.lst" << "MEMORY.LST" << "";
        QTest::newRow("in another archive of the release") << "INTER61A.ZIP/PORTS.B" << "PORTS.B" << "";
        // The %1 is filled in by the test with the temporary folder, which is not known to be the
        // same from row to row.
        QTest::newRow("a note, never unpacked") << "INTER61A.ZIP/INTERRUP.1ST" << ""
                                               << "Unable to find \"INTERRUP.1ST\" in \"%1/INTER61A.ZIP\" or the other archives of its release.";
        // An empty path stands for the folder itself. Its main list comes out as INTERRUP.A.
        QTest::newRow("a folder of archives") << "" << "INTERRUP.A" << "";
        // clang-format on
    }

    void opensAListNamedInAnArchive()
    {
        QFETCH(QString, path);
        QFETCH(QString, list);
        QFETCH(QString, error);
        const std::string asked = toPath(path.isEmpty() ? m_dir.path() : m_dir.filePath(path));
        // True for the note's row as well: whether the path leads into an archive is decided apart
        // from whether the list is in it.
        QVERIFY(tavo::namesArchivedList(asked));
        const tavo::ArchivedListOpening opening = tavo::openArchivedList(asked, m_cache);
        // arg() is left out for an empty text, since it warns when there is no place marker to
        // fill.
        QCOMPARE(fromPath(opening.error), error.isEmpty() ? error : error.arg(m_dir.path()));
        // After a failure listPath is empty, and so is its file name, which matches the empty name
        // in the note's row.
        QCOMPARE(QFileInfo(fromPath(opening.listPath)).fileName(), list);
    }

    void tellsArchivesFromLists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("archived");
        QTest::newRow("an archive") << "EXTRAS.ZIP" << true;
        QTest::newRow("in an archive") << "EXTRAS.ZIP/GLOSSARY.LST" << true;
        QTest::newRow("a list") << "PLAIN.LST" << false;
        // The name alone is not enough: without a file on disk it is not taken for an archive.
        QTest::newRow("a missing archive") << "GONE.ZIP" << false;
        QTest::newRow("a folder without archives") << "empty" << false;
    }

    void tellsArchivesFromLists()
    {
        QFETCH(QString, path);
        QFETCH(bool, archived);
        // Made in every row, whichever path it asks about, because cleanup() has emptied the
        // folder in between.
        QVERIFY(support::writeZipBytes(m_dir.filePath("PLAIN.LST"), "--------!---\r\n"));
        QVERIFY(QDir().mkpath(m_dir.filePath("empty")));
        QCOMPARE(tavo::namesArchivedList(toPath(m_dir.filePath(path))), archived);
    }

    // Each choice is turned into one line, "archive/list|name|parts|archives", so that a failure
    // shows the whole entry that differs.
    void offersTheListsOfAFoldersArchives()
    {
        QStringList offered;
        for (const tavo::ArchivedListChoice& choice : tavo::archivedListsIn(toPath(m_dir.path())))
            // clang-format off
            offered << QString("%1|%2|%3|%4").arg(QFileInfo(fromPath(choice.path)).dir().dirName() + "/"
                                                      + QFileInfo(fromPath(choice.path)).fileName(),
                fromPath(choice.name), fromPath(choice.parts), fromPath(choice.archives));
        // The parts A and B in INTER61A.ZIP and C in INTER61B.ZIP become one choice, "A-C" from
        // "INTER61A-B.ZIP". Its path leads to the archive that holds the first part, which for
        // PORTS.A is INTER61B.ZIP. A list in one piece has no parts, and INTERRUP.A of the other
        // release stays a choice of its own.
        QCOMPARE(offered, (QStringList {
                              "INTER60A.ZIP/INTERRUP.A|INTERRUP.A|A|INTER60A.ZIP",
                              "INTER61A.ZIP/INTERRUP.A|INTERRUP.A|A-C|INTER61A-B.ZIP",
                              "INTER61B.ZIP/PORTS.A|PORTS.A|A-B|INTER61A-B.ZIP",
                              "INTER61A.ZIP/MEMORY.LST|MEMORY.LST||INTER61A-B.ZIP",
                              "EXTRAS.ZIP/GLOSSARY.LST|GLOSSARY.LST||EXTRAS.ZIP",
                          }));
        // clang-format on
        // Read from their directories: nothing was unpacked.
        QVERIFY(!QFileInfo::exists(fromPath(m_cache)));
    }

    void choosesTheMainList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("main");
        // clang-format off
        QTest::newRow("parts") << QStringList { "INTERRUP.C", "INTERRUP.A", "INTERRUP.B" } << "INTERRUP.A";
        // The interrupt list wins although it stands last and its first part here is F, not A.
        QTest::newRow("interrupt list first") << QStringList { "CMOS.LST", "MEMORY.LST", "PORTS.A", "INTERRUP.F" } << "INTERRUP.F";
        // Both name the same list, and the one in a single file is preferred to its first part.
        QTest::newRow("whole before parts") << QStringList { "PORTS.A", "PORTS.LST" } << "PORTS.LST";
        QTest::newRow("any case") << QStringList { "glossary.lst", "interrup.lst" } << "interrup.lst";
        // Without a list that has precedence the first by name is taken; the digit 8 sorts before
        // G.
        QTest::newRow("others by name") << QStringList { "GLOSSARY.LST", "86BUGS.LST" } << "86BUGS.LST";
        // No names give an empty string and no failure, so callers can test for that.
        QTest::newRow("none") << QStringList {} << "";
        // clang-format on
    }

    void choosesTheMainList()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, main);
        std::vector<std::string> list;
        for (const QString& name : names)
            list.push_back(name.toStdString());
        // The names go in as the row gives them, unsorted in several rows, so the choice can't
        // depend on the order of the input.
        QCOMPARE(QString::fromStdString(tavo::mainListOf(list)), main);
    }

private:
    // Holds the archives and, in a folder below it, the cache, so both go with it.
    QTemporaryDir m_dir;
    std::string m_cache;
};

QTEST_GUILESS_MAIN(ArchivedListsTest)
#include "archived_lists_test.moc"
