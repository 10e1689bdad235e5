// Opening a list through the core: a list that is refused or fails to load
// leaves the open one, its handle and what the feedback was told as they were.

#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/topic_bytes.h"
#include "platform/random_access_file.h"
#include "support/catalogue_records.h"
#include "support/list_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace support;
using tavo::ListOpening;

class ListOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void failedOpeningKeepsTheOpenList_data();
    void failedOpeningKeepsTheOpenList();
    void listReplacedWhileOpened_data();
    void listReplacedWhileOpened();

private:
    QTemporaryDir m_dir;
};

void ListOpeningTest::failedOpeningKeepsTheOpenList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::newRow("2 GiB list") << "huge" << int(ListOpening::Refused);
}

void ListOpeningTest::failedOpeningKeepsTheOpenList()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path() + '/' + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(dir));
    const std::string memory = toPath(dir + "/MEMORY.LST");
    const std::string cmos = toPath(dir + "/CMOS.LST");
    QVERIFY(writeBytes(memory, joinLines({ "head", separator('B', "1000"), "INT 10 - A", "text" })));
    if (kind == "huge") {
        QVERIFY(writeBytes(cmos, joinLines({ separator('C', "70"), "CMOS 00h" })));
        QVERIFY(QFile::resize(QString::fromStdString(cmos), qint64(0x80000000)));
    } else {
        QVERIFY(writeBytes(cmos, joinLines({ separator('C', "70"), "CMOS 00h" })));
        QVERIFY(setMtime(cmos, 1700000000));
        QVERIFY(QDir().mkdir(dir + "/CMOS.tavov"));
        QVERIFY(setMtime(toPath(dir + "/CMOS.tavov"), 1700000000));
    }

    RecordingFeedback feedback;
    tavo::ListCatalogue catalogue(feedback);
    tavo::RandomAccessFile handle;
    QCOMPARE(tavo::openListFile(catalogue, handle, memory, false), ListOpening::Scanned);
    const tavo::SharedTopicStore topics = catalogue.topicStore();
    const std::vector<std::string> entries = feedback.entries;
    const int rebuilds = feedback.selectorRebuilds;
    const int updates = feedback.statusUpdates;

    QCOMPARE(int(tavo::openListFile(catalogue, handle, cmos, false)), outcome);
    QCOMPARE(catalogue.listPath(), memory);
    QCOMPARE(catalogue.indexPath(), toPath(dir + "/MEMORY.tavov"));
    QVERIFY(catalogue.topicStore() == topics);
    QCOMPARE(catalogue.selectorEntries(), entries);
    QCOMPARE(feedback.selectorRebuilds, rebuilds);
    QCOMPARE(feedback.statusUpdates, updates);
    QCOMPARE(feedback.statusName, std::string("MEMORY.LST"));
    QCOMPARE(handle.path(), memory);
    QCOMPARE(QByteArray::fromStdString(tavo::readTopicBytes(handle, *topics, 1)), QByteArray("INT 10 - A\r\ntext\r\n"));
    QCOMPARE(feedback.busyShown, feedback.busyClosed);
    QFile::remove(QString::fromStdString(cmos));
}

namespace {

// Moves another file over the list when the scan's busy window opens or closes.
class ReplacingFeedback : public RecordingFeedback {
public:
    std::string list;
    std::string replacement;
    bool atClose = false;

    void showBusy(const std::string& caption, const std::string& action) override
    {
        RecordingFeedback::showBusy(caption, action);
        if (!atClose)
            replace();
    }
    void closeBusy() override
    {
        RecordingFeedback::closeBusy();
        if (atClose)
            replace();
    }

private:
    void replace()
    {
        if (!replacement.empty())
            QVERIFY(std::rename(replacement.c_str(), list.c_str()) == 0); // over the list, as a new release is put in place
        replacement.clear();
    }
};

} // namespace

void ListOpeningTest::listReplacedWhileOpened_data()
{
    QTest::addColumn<bool>("atClose");
    // Before the scan reads the list, or after, before the list would be opened for its topics.
    QTest::newRow("as the scan starts") << false;
    QTest::newRow("as the scan ends") << true;
}

// A table of one file is never paired with the bytes of another: the list
// that changed while it was opened is not opened, and the open one stays.
void ListOpeningTest::listReplacedWhileOpened()
{
    QFETCH(bool, atClose);
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path() + '/' + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(dir));
    const std::string memory = toPath(dir + "/MEMORY.LST");
    const std::string ports = toPath(dir + "/PORTS.LST");
    const std::string other = toPath(dir + "/OTHER.TXT");
    QVERIFY(writeBytes(memory, joinLines({ "head", separator('B', "1000"), "INT 10 - A", "text" })));
    QVERIFY(writeBytes(ports, joinLines({ separator('P', "0060"), "PORT 0060 - KEYBOARD" })));
    QVERIFY(
        writeBytes(other, joinLines({ "a longer head that moves every offset", separator('P', "0070"), "PORT 0070 - CMOS" })));

    ReplacingFeedback feedback;
    tavo::ListCatalogue catalogue(feedback);
    tavo::RandomAccessFile handle;
    QCOMPARE(tavo::openListFile(catalogue, handle, memory, true), ListOpening::Scanned);
    const tavo::SharedTopicStore topics = catalogue.topicStore();

    feedback.list = ports;
    feedback.replacement = other;
    feedback.atClose = atClose;
    QCOMPARE(tavo::openListFile(catalogue, handle, ports, true), ListOpening::Failed);
    QVERIFY(feedback.replacement.empty());
    QCOMPARE(feedback.ioErrors,
        std::vector<std::string> { "\"" + ports + "\" changed while it was being opened; open it again." });
    QCOMPARE(catalogue.listPath(), memory);
    QVERIFY(catalogue.topicStore() == topics);
    QCOMPARE(handle.path(), memory);
    QCOMPARE(QByteArray::fromStdString(tavo::readTopicBytes(handle, *topics, 1)), QByteArray("INT 10 - A\r\ntext\r\n"));

    // Opened again, it is the file that stands there now.
    QCOMPARE(tavo::openListFile(catalogue, handle, ports, true), ListOpening::Scanned);
    QCOMPARE(QByteArray::fromStdString(tavo::readTopicBytes(handle, *catalogue.topicStore(), 1)),
        QByteArray("PORT 0070 - CMOS\r\n"));
}

QTEST_GUILESS_MAIN(ListOpeningTest)
#include "list_opening_test.moc"
