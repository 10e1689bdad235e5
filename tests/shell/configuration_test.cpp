#include "fake_config_host.h"
#include "shell/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavo;
using StartupList = ConfigChoices::StartupList;

class ConfigurationTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_startDir;
    QString m_lists;   // an existing list folder
    QString m_program; // the program's folder
    FakeConfigHost m_host;

    std::string lists() const { return m_lists.toStdString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_startDir = QDir::currentPath();
        m_lists = QDir::cleanPath(m_root.path()) + "/lists";
        m_program = QDir::cleanPath(m_root.path()) + "/bin";
        QVERIFY(QDir().mkpath(m_lists));
        QVERIFY(QDir().mkpath(m_program));
        QFile list(m_lists + "/INTERRUP.LST");
        QVERIFY(list.open(QIODevice::WriteOnly));
    }

    void init()
    {
        m_host = FakeConfigHost();
        m_host.programDir = m_program.toStdString();
        QDir::setCurrent(m_startDir);
    }

    void cleanupTestCase() { QDir::setCurrent(m_startDir); }

    void startupChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("startupList");
        QTest::addColumn<bool>("reloadLast");
        QTest::newRow("none") << int(StartupList::None) << "INTERRUP.LST" << "" << false;
        QTest::newRow("last opened") << int(StartupList::LastOpened) << "INTERRUP.LST" << "" << true;
        QTest::newRow("custom, existing file as typed") << int(StartupList::Custom) << "INTERRUP.LST" << "INTERRUP.LST" << false;
        QTest::newRow("custom, full path") << int(StartupList::Custom) << "@/INTERRUP.LST" << "@/INTERRUP.LST" << false;
        QTest::newRow("custom, missing file") << int(StartupList::Custom) << "NOSUCH.LST" << "" << false;
        QTest::newRow("custom, empty") << int(StartupList::Custom) << "" << "" << false;
    }
    void startupChoices()
    {
        QFETCH(int, choice);
        QFETCH(QString, file);
        QFETCH(QString, startupList);
        QFETCH(bool, reloadLast);
        m_host.values.defstartuplist = "/old/list.lst";
        m_host.values.reloadlastopenlist = choice != int(StartupList::LastOpened);

        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = lists(); // a relative list name is found here
        c.startupList = StartupList(choice);
        c.startupListFile = file.replace('@', m_lists).toStdString();
        QVERIFY(!applyConfiguration(c, m_host));
        QCOMPARE(QString::fromStdString(m_host.values.defstartuplist), startupList.replace('@', m_lists));
        QCOMPARE(m_host.values.reloadlastopenlist, reloadLast);

        // Shown again, the dialog offers what was stored.
        const ConfigChoices again = choicesFromSettings(m_host.values);
        const StartupList expected = reloadLast ? StartupList::LastOpened
            : startupList.isEmpty()             ? StartupList::None
                                                : StartupList::Custom;
        QCOMPARE(int(again.startupList), int(expected));
        QCOMPARE(QString::fromStdString(again.startupListFile), startupList);
    }

    void lastOpenedShowsNoFile()
    {
        m_host.values.reloadlastopenlist = true;
        m_host.values.defstartuplist = "/some/list.lst";
        const ConfigChoices c = choicesFromSettings(m_host.values);
        QCOMPARE(int(c.startupList), int(StartupList::LastOpened));
        QVERIFY(c.startupListFile.empty());
    }

    void location_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("full path") << "@" << "@" << "@";
        QTest::newRow("trailing slash") << "@/" << "@" << "@";
        QTest::newRow("untidy") << "@/../lists/./" << "@" << "@";
        QTest::newRow("missing folder") << "@/nosuch" << "" << "bin";
        QTest::newRow("a file is no folder") << "@/INTERRUP.LST" << "" << "bin";
        QTest::newRow("empty") << "" << "" << "bin";
    }
    void location()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        ConfigChoices c = choicesFromSettings(m_host.values);
        c.startupDir = typed.replace('@', m_lists).toStdString();
        QVERIFY(!applyConfiguration(c, m_host));
        const QString expectedCurrent = current == "bin" ? m_program : m_lists;
        QCOMPARE(QString::fromStdString(m_host.values.defstartupdir), stored.replace('@', m_lists));
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir(expectedCurrent).canonicalPath());
        QCOMPARE(m_host.listDirectories.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m_host.listDirectories.front()), expectedCurrent + '/');
    }

    void relativeLocation()
    {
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
        QTest::newRow("unchanged") << "@" << "@" << 0;
        QTest::newRow("same folder written otherwise") << "@" << "@/" << 0;
        QTest::newRow("empty stays empty") << "" << "" << 0;
        QTest::newRow("set") << "" << "@" << 1;
        QTest::newRow("cleared") << "@" << "" << 1;
        QTest::newRow("vanished folder") << "/no/such/folder" << "/no/such/folder" << 1;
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
        QTest::addColumn<bool>("formatting");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("chosenSize"); // 0: none chosen
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("sizeAfter");
        QTest::newRow("nothing changed") << true << 8 << 8 << 0 << 8;
        QTest::newRow("formatting off") << false << 8 << 8 << 1 << 8;
        QTest::newRow("font size") << true << 8 << 12 << 1 << 12;
        QTest::newRow("both, one reload") << false << 8 << 14 << 1 << 14;
        QTest::newRow("odd stored size, none chosen") << true << 20 << 0 << 0 << 20;
        QTest::newRow("odd stored size, one chosen") << true << 20 << 9 << 1 << 9;
    }
    void topicReload()
    {
        QFETCH(bool, formatting);
        QFETCH(int, storedSize);
        QFETCH(int, chosenSize);
        QFETCH(int, loads);
        QFETCH(int, sizeAfter);
        m_host.values.topicfontsize = storedSize;
        ConfigChoices c = choicesFromSettings(m_host.values);
        QCOMPARE(c.fontSize.has_value(), storedSize >= 8 && storedSize <= 14);
        c.topicformatting = formatting;
        if (chosenSize)
            c.fontSize = chosenSize;
        QVERIFY(!applyConfiguration(c, m_host));
        QCOMPARE(m_host.topicLoads, loads);
        QCOMPARE(m_host.values.topicfontsize, sizeAfter);
        if (sizeAfter != storedSize)
            QCOMPARE(m_host.fontSizes, std::vector<int> { sizeAfter });
        else
            QVERIFY(m_host.fontSizes.empty());
    }

    void optionsStored()
    {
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
