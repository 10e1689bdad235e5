/*
 * Carries the choices of the configuration dialog through applyConfiguration and checks what is
 * stored and what the program is told to do. Each test takes its choices from the settings of a
 * fake host with choicesFromSettings, changes a few, applies them and reads back the host's values
 * and its records of calls. Applying also changes the working directory of the whole process, so
 * init() restores it and replaces the host before each row. The folders and files used are real
 * ones below a temporary root, and "@" in the tables stands for the list folder.
 */
#include "fake_config_host.h"
#include "shell/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tavo;
using StartupList = ConfigChoices::StartupList;

class ConfigurationTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // The working directory at the start, to which init() and cleanupTestCase() return.
    QString m_startDir;
    QString m_lists;   // an existing list folder
    QString m_program; // the program's folder
    // Holds the settings and records what applyConfiguration asks for, such as menu builds, topic
    // loads and folders not found.
    FakeConfigHost m_host;

    std::string lists() const { return m_lists.toStdString(); }

private slots:
    // Runs once before all tests. The paths are cleaned here because they are later compared as
    // text with cleaned results.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_startDir = QDir::currentPath();
        m_lists = QDir::cleanPath(m_root.path()) + "/lists";
        m_program = QDir::cleanPath(m_root.path()) + "/bin";
        QVERIFY(QDir().mkpath(m_lists));
        QVERIFY(QDir().mkpath(m_program));
        // The list stays empty: the tests need it to exist, and nothing here reads its contents.
        QFile list(m_lists + "/INTERRUP.LST");
        QVERIFY(list.open(QIODevice::WriteOnly));
    }

    void init()
    {
        // A new host sets the counters and records back, so each row counts from zero.
        m_host = FakeConfigHost();
        m_host.programDir = m_program.toStdString();
        QDir::setCurrent(m_startDir);
    }

    // Leaves the temporary folder before it is deleted along with the test object.
    void cleanupTestCase() { QDir::setCurrent(m_startDir); }

    void startupChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("startupList");
        QTest::addColumn<bool>("reloadLast");
        // clang-format off
        QTest::newRow("none") << int(StartupList::None) << "INTERRUP.LST" << "" << false;
        QTest::newRow("last opened") << int(StartupList::LastOpened) << "INTERRUP.LST" << "" << true;
        QTest::newRow("custom, existing file as typed") << int(StartupList::Custom) << "INTERRUP.LST" << "INTERRUP.LST" << false;
        QTest::newRow("custom, full path") << int(StartupList::Custom) << "@/INTERRUP.LST" << "@/INTERRUP.LST" << false;
        // A custom list that does not exist is stored as none at all, so the dialog shows "None"
        // when it is opened again.
        QTest::newRow("custom, missing file") << int(StartupList::Custom) << "NOSUCH.LST" << "" << false;
        QTest::newRow("custom, empty") << int(StartupList::Custom) << "" << "" << false;
        // clang-format on
    }
    void startupChoices()
    {
        QFETCH(int, choice);
        QFETCH(QString, file);
        QFETCH(QString, startupList);
        QFETCH(bool, reloadLast);
        // The host starts with an old list and with the flag opposite to the expected one. A
        // setting that was merely left alone therefore fails the test.
        m_host.values.defstartuplist = "/old/list.lst";
        m_host.values.reloadlastopenlist = choice != int(StartupList::LastOpened);

        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = lists(); // a relative list name is found here
        c.startupList = StartupList(choice);
        c.startupListFile = file.replace('@', m_lists).toStdString();
        QVERIFY(!applyConfiguration(c, m_host));
        // replace changes startupList itself, so the comparisons further down already see the full
        // path in place of "@".
        QCOMPARE(QString::fromStdString(m_host.values.defstartuplist), startupList.replace('@', m_lists));
        QCOMPARE(m_host.values.reloadlastopenlist, reloadLast);

        // Shown again, the dialog offers what was stored.
        const ConfigChoices again = choicesFromSettings(m_host.values);
        // The choice is not stored as such but follows from two settings: the reload flag comes
        // first, then a path that is not empty, and otherwise it is "None".
        const StartupList expected = reloadLast ? StartupList::LastOpened
            : startupList.isEmpty()             ? StartupList::None
                                                : StartupList::Custom;
        QCOMPARE(int(again.startupList), int(expected));
        QCOMPARE(QString::fromStdString(again.startupListFile), startupList);
    }

    void lastOpenedShowsNoFile()
    {
        // With both settings present the flag wins, and the stored path is not shown as a custom
        // file.
        m_host.values.reloadlastopenlist = true;
        m_host.values.defstartuplist = "/some/list.lst";
        const ConfigChoices c = choicesFromSettings(m_host.values);
        QCOMPARE(int(c.startupList), int(StartupList::LastOpened));
        QVERIFY(c.startupListFile.empty());
    }

    void location_data()
    {
        // "typed" goes into the dialog and "stored" is what the settings must hold. "current" is
        // the folder in use afterwards: "@" for the list folder, "bin" for the program's folder,
        // which serves when the typed one cannot be used.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        // clang-format off
        QTest::newRow("full path") << "@" << "@" << "@";
        QTest::newRow("trailing slash") << "@/" << "@" << "@";
        // The path is tidied before it is stored: "lists/../lists/./" comes down to the list
        // folder without a slash at the end.
        QTest::newRow("untidy") << "@/../lists/./" << "@" << "@";
        // clang-format on
        // A folder that cannot be used now is kept, and said to be missing.
        // clang-format off
        QTest::newRow("missing folder") << "@/nosuch" << "@/nosuch" << "bin";
        QTest::newRow("missing folder, untidy") << "@/./nosuch/" << "@/nosuch" << "bin";
        QTest::newRow("a file is no folder") << "@/INTERRUP.LST" << "@/INTERRUP.LST" << "bin";
        // The path exists but is neither a folder nor a plain file, so mere existence is not
        // enough for a location.
        QTest::newRow("a FIFO is no folder") << "@/fifo" << "@/fifo" << "bin";
        QTest::newRow("empty") << "" << "" << "bin";
        // clang-format on
    }
    void location()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        struct stat fifo {};
        // The FIFO is made for the first row and stays for the others. mkfifo fails on a name that
        // is taken, hence the look beforehand.
        if (::lstat(QFile::encodeName(m_lists + "/fifo").constData(), &fifo) != 0)
            QVERIFY(::mkfifo(QFile::encodeName(m_lists + "/fifo").constData(), 0644) == 0);
        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = typed.replace('@', m_lists).toStdString();
        QVERIFY(!applyConfiguration(c, m_host));
        const QString expectedCurrent = current == "bin" ? m_program : m_lists;
        QCOMPARE(QString::fromStdString(m_host.values.defstartupdir), stored.replace('@', m_lists));
        // An empty location also leads to the program's folder, but it is a valid choice and is
        // not reported as missing.
        const bool notFound = !typed.isEmpty() && current == "bin";
        // This has to stay below the comparison with stored.replace, which put the full path into
        // "stored" for the message expected here.
        QCOMPARE(m_host.foldersNotFound,
            notFound ? std::vector<std::string> { stored.toStdString() } : std::vector<std::string> {});
        // The system may report the working directory with links resolved, so the expected folder
        // is resolved as well.
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir(expectedCurrent).canonicalPath());
        QCOMPARE(m_host.listDirectories.size(), std::size_t(1));
        // The list directory is handed over with a slash at the end, unlike the stored location.
        QCOMPARE(QString::fromStdString(m_host.listDirectories.front()), expectedCurrent + '/');
    }

    void relativeLocation()
    {
        // Makes "lists" lead to the list folder. What is stored must be the full path, since a
        // relative one would change its meaning with the working directory.
        QDir::setCurrent(m_root.path());
        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = "lists";
        QVERIFY(!applyConfiguration(c, m_host));
        QCOMPARE(QString::fromStdString(m_host.values.defstartupdir), QDir(m_lists).canonicalPath());
    }

    // The List menu follows the stored location only when it changed.
    void listMenuRebuilt_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("builds");
        // clang-format off
        QTest::newRow("unchanged") << "@" << "@" << 0;
        // The slash at the end is tidied away before comparing, so the same folder in another
        // spelling does not rebuild the menu.
        QTest::newRow("same folder written otherwise") << "@" << "@/" << 0;
        QTest::newRow("empty stays empty") << "" << "" << 0;
        QTest::newRow("set") << "" << "@" << 1;
        QTest::newRow("cleared") << "@" << "" << 1;
        // The folder is missing in both rows, and still only the changed text causes a rebuild.
        // Whether the folder can be used plays no part.
        QTest::newRow("vanished folder is kept") << "/no/such/folder" << "/no/such/folder" << 0;
        QTest::newRow("vanished folder, another typed") << "/no/such/folder" << "/no/other" << 1;
        // clang-format on
    }
    void listMenuRebuilt()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(int, builds);
        m_host.values.defstartupdir = before.replace('@', m_lists).toStdString();
        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = typed.replace('@', m_lists).toStdString();
        QVERIFY(!applyConfiguration(c, m_host));
        QCOMPARE(m_host.listMenuBuilds, builds);
        QCOMPARE(m_host.listDirectories.size(), std::size_t(1)); // the list directory is set every time
    }

    void topicReload_data()
    {
        // "loads" counts how often the topic is loaded again. Sizes 8 to 14 are offered by the
        // dialog, and the last rows try both ends and their neighbours 7 and 15.
        QTest::addColumn<bool>("formatting");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("chosenSize"); // 0: none chosen
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("sizeAfter");
        QTest::addColumn<bool>("shown"); // the dialog shows the stored size
        QTest::newRow("nothing changed") << true << 8 << 8 << 0 << 8 << true;
        QTest::newRow("formatting off") << false << 8 << 8 << 1 << 8 << true;
        QTest::newRow("font size") << true << 8 << 12 << 1 << 12 << true;
        QTest::newRow("both, one reload") << false << 8 << 14 << 1 << 14 << true;
        // A stored size that the dialog does not offer leaves it with no size selected. Applying
        // without a choice then keeps the 20.
        QTest::newRow("odd stored size, none chosen") << true << 20 << 0 << 0 << 20 << false;
        QTest::newRow("odd stored size, one chosen") << true << 20 << 9 << 1 << 9 << false;
        QTest::newRow("stored 7, below the offered") << true << 7 << 0 << 0 << 7 << false;
        QTest::newRow("stored 8, the smallest offered") << true << 8 << 0 << 0 << 8 << true;
        QTest::newRow("stored 14, the largest offered") << true << 14 << 0 << 0 << 14 << true;
        QTest::newRow("stored 15, above the offered") << true << 15 << 0 << 0 << 15 << false;
        QTest::newRow("stored 14, 8 chosen") << true << 14 << 8 << 1 << 8 << true;
    }
    void topicReload()
    {
        QFETCH(bool, formatting);
        QFETCH(int, storedSize);
        QFETCH(int, chosenSize);
        QFETCH(int, loads);
        QFETCH(int, sizeAfter);
        QFETCH(bool, shown);
        m_host.values.topicfontsize = storedSize;
        ConfigChoices c = choicesFromSettings(m_host.values);
        // An empty optional stands for no selection, which is not the same as any size.
        QCOMPARE(c.fontSize, shown ? std::optional<int>(storedSize) : std::nullopt);
        c.topicformatting = formatting;
        if (chosenSize)
            c.fontSize = chosenSize;
        QVERIFY(!applyConfiguration(c, m_host));
        QCOMPARE(m_host.topicLoads, loads);
        QCOMPARE(m_host.values.topicfontsize, sizeAfter);
        // The host is told a size once when it changes and not at all when it stays the same.
        if (sizeAfter != storedSize)
            QCOMPARE(m_host.fontSizes, std::vector<int> { sizeAfter });
        else
            QVERIFY(m_host.fontSizes.empty());
    }

    void optionsStored()
    {
        // These six options are copied into the settings and nothing else follows from them at
        // once, so the topic is not loaded again.
        ConfigChoices c = choicesFromSettings(m_host.values);
        c.askexit = false;
        c.showprintdialog = false;
        c.singleclickview = false;
        c.doubleclickzoom = true;
        c.autofirsttopicload = false;
        c.dontuseindexfile = true;
        QVERIFY(!applyConfiguration(c, m_host));
        const Settings& s = m_host.values;
        QVERIFY(!s.askexit && !s.showprintdialog && !s.singleclickview && s.doubleclickzoom && !s.autofirsttopicload
            && s.dontuseindexfile);
        QCOMPARE(m_host.topicLoads, 0); // read when next used
    }
};

QTEST_APPLESS_MAIN(ConfigurationTest)
#include "configuration_test.moc"
