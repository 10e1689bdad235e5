// tavolist on archives of the lists: the same topics and bytes as the list
// itself, and a hostile archive refused on stderr with exit status 2.

#include "support/list_files.h"
#include "support/tavolist_run.h"
#include "support/zip_files.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using support::zipFile;

namespace {

// Runs the command-line tool on a plain list and on ZIP archives holding the same bytes, and
// expects the same output from both. The list has a header and two topics, 1000 and 2100, which
// the commands below look up. Before each test, and each data row, init empties the archive cache
// and writes PLAIN.LST and LISTS.ZIP anew. The temporary folder itself lasts as long as the test
// object, so LINK.ZIP, once written, stays there for the test that follows.
const QByteArray kList = support::joinLines({
    "Header of the list",
    support::separator('B', "1000"),
    "INT 10 - VIDEO - SET MODE",
    "\tAH = 00h",
    support::separator('D', "2100"),
    "INT 21 - DOS - PRINT",
});

} // namespace

class TavolistArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The tool inherits this process's environment and so sees the same XDG_CACHE_HOME.
        // Emptying the folder keeps files unpacked by an earlier row out of the next one, and out
        // of the check for leftovers in refusesAHostileArchive.
        m_cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + "/tavoviewer/archives";
        QDir(m_cache).removeRecursively();
        QVERIFY(support::writeZipBytes(m_dir.filePath("PLAIN.LST"), kList));
        // NOTES.TXT comes first and is no list, so taking the first entry would not do. Both lists
        // hold the bytes of PLAIN.LST, so either one compares equal to it.
        QVERIFY(support::writeZip(m_dir.filePath("LISTS.ZIP"),
            { zipFile("NOTES.TXT", "x"), zipFile("CMOS.LST", kList), zipFile("INTERRUP.LST", kList) }));
    }

    void readsTheListsOfAnArchive_data()
    {
        QTest::addColumn<QStringList>("onArchive");
        QTest::addColumn<QStringList>("onList");
        // clang-format off
        QTest::newRow("topics of its main list") << QStringList { "topics", "LISTS.ZIP" } << QStringList { "topics", "PLAIN.LST" };
        // The entry is CMOS.LST; a name in lower case must still find it.
        QTest::newRow("topics of a list named") << QStringList { "topics", "LISTS.ZIP/cmos.lst" } << QStringList { "topics", "PLAIN.LST" };
        QTest::newRow("show") << QStringList { "show", "LISTS.ZIP/CMOS.LST", "2100" } << QStringList { "show", "PLAIN.LST", "2100" };
        QTest::newRow("find") << QStringList { "find", "LISTS.ZIP", "VIDEO" } << QStringList { "find", "PLAIN.LST", "VIDEO" };
        QTest::newRow("a folder of archives") << QStringList { "topics", "." } << QStringList { "topics", "PLAIN.LST" };
        // clang-format on
    }

    void readsTheListsOfAnArchive()
    {
        QFETCH(QStringList, onArchive);
        QFETCH(QStringList, onList);
        const support::TavolistRun archived = support::runTavolist(m_dir.path(), onArchive);
        const support::TavolistRun plain = support::runTavolist(m_dir.path(), onList);
        // Compared before the status, so that a failing run shows its message in the test's log.
        QCOMPARE(archived.err, QByteArray());
        QCOMPARE(archived.code, 0);
        QCOMPARE(archived.out, plain.out);
        // Two runs that both printed nothing would compare equal above.
        QVERIFY(!archived.out.isEmpty());
    }

    void grepsAnArchivesList()
    {
        const support::TavolistRun run = support::runTavolist(m_dir.path(), { "grep", "LISTS.ZIP/CMOS.LST", "DOS" });
        QCOMPARE(run.code, 0);
        // The name is the list's, without its archive. DOS begins at the tenth character of the
        // first line under separator 2100, hence 1 and 10.
        QCOMPARE(run.out, QByteArray("CMOS.LST\t2100\t1\t10\tINT 21 - DOS - PRINT\n"));
    }

    // --folder on a folder of lists and archives searches the folder's own lists.
    void grepsAFolderItself()
    {
        const support::TavolistRun run = support::runTavolist(m_dir.path(), { "grep", "--folder", "--count", ".", "DOS" });
        QCOMPARE(run.code, 0);
        // Both lists in LISTS.ZIP contain DOS too, and would add to this output if they were
        // searched.
        QCOMPARE(run.out, QByteArray("PLAIN.LST\t1\t1\n"));
    }

    void refusesAHostileArchive()
    {
        // The good list stands before the link, so a tool that unpacked entry by entry would have
        // written CMOS.LST before it met the link. The empty cache below shows that nothing of the
        // archive stays behind.
        QVERIFY(support::writeZip(m_dir.filePath("LINK.ZIP"),
            { zipFile("CMOS.LST", kList), { "INTERRUP.LST", "/etc/passwd", support::ZipEntry::Symlink } }));
        const support::TavolistRun run = support::runTavolist(m_dir.path(), { "topics", "LINK.ZIP" });
        QCOMPARE(run.code, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray("tavolist: Refused to unpack \"LINK.ZIP\": it holds a link, \"INTERRUP.LST\".\n"));
        QCOMPARE(support::filesUnder(m_cache), QStringList());
    }

    // NOTES.TXT is in the archive but isn't a list, so it is reported as not found instead of
    // being read.
    void namesAListTheArchiveLacks()
    {
        const support::TavolistRun run = support::runTavolist(m_dir.path(), { "topics", "LISTS.ZIP/NOTES.TXT" });
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err,
            QByteArray("tavolist: Unable to find \"NOTES.TXT\" in \"LISTS.ZIP\" or the other archives of its release.\n"));
    }

private:
    QTemporaryDir m_dir;
    QString m_cache;
};

QTEST_GUILESS_MAIN(TavolistArchiveTest)
#include "tavolist_archive_test.moc"
