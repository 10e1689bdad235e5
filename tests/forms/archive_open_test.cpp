// Archives of the lists in the real main window: opened from the command
// line, "Other...", the start-up list, a drop and the List menu, unpacked
// into the cache; a hostile one refused with its reason.

#include "support/main_window_fixture.h"
#include "support/zip_files.h"

#include <QDirIterator>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using namespace forms;
using support::zipFile;

namespace {

// Drives the real main window with zip archives that each test writes itself, and looks at the
// result from three sides: the window, the cache folder and the folder of the lists. Settings and
// archives are written before the window is started, and an answer for the file dialog is queued
// before the command that asks for it. The session and the basic archive are made anew for every
// data row. The List menu is read as plain text, with "-" for a separator, so its order can be
// compared in one step.
QStringList visibleEntries(TMainForm& form)
{
    QStringList entries;
    for (QAction* action : listMenu(form)->actions())
        if (action->isVisible())
            entries << (action->isSeparator() ? QString("-") : action->text());
    return entries;
}

} // namespace

class ArchiveOpenTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        s = std::make_unique<Session>();
        m_cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + "/tavoviewer/archives";
        // Present in every test, which is why LISTS.ZIP also turns up in the folder and menu
        // expected by tests that write other archives. README.TXT is there to be passed over as no
        // list.
        QVERIFY(support::writeZip(s->listPath("LISTS.ZIP"),
            { zipFile("INTERRUP.LST", sampleList()), zipFile("README.TXT", "Not a list\r\n") }));
    }

    void cleanup() { s.reset(); }

    void opensAnArchive_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("command line") << "command line";
        QTest::newRow("Other...") << "other";
        QTest::newRow("start-up list") << "start-up list";
        QTest::newRow("drop") << "drop";
    }

    void opensAnArchive()
    {
        QFETCH(QString, how);
        const QString zip = s->listPath("LISTS.ZIP");
        // The start-up list is left empty except in the row that tests it, so each row opens the
        // archive in one way only.
        s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir())
            + "\ndefstartuplist=" + (how == "start-up list" ? QFile::encodeName(zip) : QByteArray()) + "\n");
        TMainForm& form = s->start(how == "command line" ? QStringList { zip } : QStringList {});
        if (how == "other") {
            s->dialogs.openFileAnswers << zip;
            control<QAction>(form, "ListOther")->trigger();
        } else if (how == "drop") {
            QMimeData data;
            data.setUrls({ QUrl::fromLocalFile(zip) });
            // A drop comes after a drag enter, so both are sent in that order. The events keep
            // only a pointer to the data, which is fine as sendEvent() returns after delivery,
            // while the data still exists.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&form, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&form, &drop);
        }
        QCOMPARE(form.statusPanelText(0), QString("INTERRUP.LST"));
        QCOMPARE(gridIdentifiers(form), kSampleIds);
        const QString opened = QFile::decodeName(QByteArray::fromStdString(form.catalogue().listPath()));
        // The list is open from the cache, in a folder that begins with the archive's name. What
        // follows the dash is left open.
        QVERIFY2(opened.startsWith(m_cache + "/LISTS.ZIP-"), qPrintable(opened));
        QStringList shown = s->dialogs.shown();
        // Only this row asks for a file. Its entry is taken off, so that every row can then be
        // compared with an empty list.
        if (how == "other")
            QCOMPARE(shown.takeFirst(),
                QString("OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip"));
        QCOMPARE(shown, QStringList());
        // The archive itself is only read.
        QCOMPARE(QDir(s->listDir()).entryList(QDir::Files), QStringList { "LISTS.ZIP" });
    }

    void refusesAHostileArchive()
    {
        const QString zip = s->listPath("HOSTILE.ZIP");
        // One good list and one whose path climbs out. The good one must not be unpacked either:
        // the archive is refused as a whole.
        QVERIFY(support::writeZip(zip, { zipFile("GOOD.LST", sampleList()), zipFile("../ESCAPED.LST", sampleList()) }));
        s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir()) + "\n");
        TMainForm& form = s->start();
        s->dialogs.openFileAnswers << zip;
        control<QAction>(form, "ListOther")->trigger();
        // The brackets around the list are needed, as the macro would take the commas between the
        // braces for its own.
        QCOMPARE(s->dialogs.shown(),
            (QStringList { "OpenFile|Open list|Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip",
                "Information|Information|Refused to unpack \"" + zip
                    + "\": it holds \"../ESCAPED.LST\", a path that climbs out of the archive's folder." }));
        QCOMPARE(form.catalogue().topicCount(), 0);
        // Not even GOOD.LST may be left in the cache.
        QCOMPARE(support::filesUnder(m_cache), QStringList());
        QCOMPARE(QDir(s->listDir()).entryList(QDir::Files), (QStringList { "HOSTILE.ZIP", "LISTS.ZIP" }));
    }

    // Kept as ARCHIVE/NAME, not as the cache's path: it opens again after
    // the cache was cleared.
    void recentListsKeepTheArchive()
    {
        writeFile(s->listPath("PLAIN.LST"), sampleList());
        s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir()) + "\n");
        TMainForm& form = s->start({ s->listPath("LISTS.ZIP") });
        QMenu* recent = control<QMenu>(form, "FileRecentlists");
        QAction* first = recent->actions().at(0);
        // The archive's path is used as if it were a folder, ending in "LISTS.ZIP/INTERRUP.LST".
        // No such file exists on disk.
        QCOMPARE(first->data().toByteArray(), QFile::encodeName(s->listPath("LISTS.ZIP/INTERRUP.LST")));
        QCOMPARE(first->text(), QString("&1 INTERRUP.LST"));

        QVERIFY(QDir(m_cache).removeRecursively());
        // The newest list goes to the front, which moves the archived one from place 0 to place 1.
        form.OpenList(s->listPath("PLAIN.LST"));
        QCOMPARE(form.statusPanelText(0), QString("PLAIN.LST"));
        QAction* archived = recent->actions().at(1);
        QCOMPARE(archived->data().toByteArray(), QFile::encodeName(s->listPath("LISTS.ZIP/INTERRUP.LST")));
        // With the cache gone the entry has to stay enabled, though only the archive is left to
        // open it from.
        QVERIFY(archived->isEnabled());
        archived->trigger();
        QCOMPARE(form.statusPanelText(0), QString("INTERRUP.LST"));
        QCOMPARE(gridIdentifiers(form), kSampleIds);
        // The list was unpacked again, so the path in the cache leads to a real file once more.
        QVERIFY(QFileInfo(QFile::decodeName(QByteArray::fromStdString(form.catalogue().listPath()))).isFile());
        QCOMPARE(s->dialogs.shown(), QStringList());
    }

    void listMenuOffersTheArchivesLists()
    {
        // Parts A and B are in one archive and part C in the next. The menu joins them into the
        // single entry "Interrup (parts A-C) in INTER61A-B.ZIP".
        QVERIFY(support::writeZip(s->listPath("INTER61A.ZIP"),
            { zipFile("INTERRUP.A", sampleList()), zipFile("INTERRUP.B", "--------!---Part B---\r\n") }));
        QVERIFY(support::writeZip(s->listPath("INTER61B.ZIP"), { zipFile("INTERRUP.C", "--------!---Part C---\r\n") }));
        QVERIFY(support::writeZip(s->listPath("MORE.ZIP"), { zipFile("MEMORY.LST", sampleList()) }));
        writeFile(s->listPath("PORTS.LST"), sampleList());
        s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(s->listDir()) + "\n");
        TMainForm& form = s->start();
        // A whole list before the parts of one of its name.
        QCOMPARE(visibleEntries(form),
            (QStringList { "Ports.lst", "Interrup.lst in LISTS.ZIP", "Interrup (parts A-C) in INTER61A-B.ZIP",
                "Memory.lst in MORE.ZIP", "-", "&Other..." }));
        // Listed from the archives' directories: nothing unpacked until chosen.
        QCOMPARE(support::filesUnder(m_cache), QStringList());

        // Entry 3, counted from 0: after Ports, the whole Interrup list and its parts.
        QAction* memory = listMenu(form)->actions().at(3);
        memory->trigger();
        QCOMPARE(form.statusPanelText(0), QString("MEMORY.LST"));
        QCOMPARE(gridIdentifiers(form), kSampleIds);
        // The checked entry is the one with the archive's name, although the open list is a file
        // in the cache.
        QCOMPARE(checkedEntries(form), QStringList { "Memory.lst in MORE.ZIP" });
        QCOMPARE(s->dialogs.shown(), QStringList());
    }

private:
    std::unique_ptr<Session> s;
    // Where archives are unpacked to, set in init() from the environment.
    QString m_cache;
};

QTEST_MAIN(ArchiveOpenTest)
#include "archive_open_test.moc"
