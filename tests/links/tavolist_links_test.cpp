// `tavolist resolve` and `tavolist links`, run as a user runs them.

#include "support/link_lists.h"
#include "support/tavolist_run.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the command-line tool as a process of its own and checks exit code and output. The codes
// are kept apart: 0 for a result, 1 when the topic or target is not found, 2 when the arguments or
// the list are unusable.
class TavolistLinksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void links();
    void linksWriteOnlyTheOpenedListsIndex();
    void usageErrors_data();
    void usageErrors();

private:
    using Run = support::TavolistRun;
    Run run(const QStringList& arguments);
    QTemporaryDir m_dir;
};

// The folder is written once and shared by the tests that call run(). Index files made by one run
// may therefore still be there in the next.
void TavolistLinksTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    support::writeLinkFolder(m_dir.path());
}

TavolistLinksTest::Run TavolistLinksTest::run(const QStringList& arguments)
{
    return support::runTavolist(m_dir.path(), arguments);
}

void TavolistLinksTest::resolve_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("startOfOut");

    // The path is built here, so initTestCase() must have filled the folder first; Qt Test calls
    // it before any data function.
    const QString in = m_dir.filePath(support::kLinkInterruptList);
    QTest::newRow("interrupt") << QStringList { "resolve", in, "INT 2F/AX=1600h" } << 0
                               << QByteArray("INTERRUP.LST\t2F1600\tW\t");
    QTest::newRow("other list") << QStringList { "resolve", in, "PORT 0060h-0064h" } << 0
                                << QByteArray("ports.lst\tP00600064\tK\t");
    QTest::newRow("from a topic") << QStringList { "resolve", "--from", "2100", in, "AH=4Ch" } << 0
                                  << QByteArray("INTERRUP.LST\t214C\tD\t");
    // The same target as the row above, but AH=4Ch alone names no interrupt, and without --from
    // there is none to take.
    QTest::newRow("needs its topic") << QStringList { "resolve", in, "AH=4Ch" } << 1 << QByteArray();
    QTest::newRow("no topic") << QStringList { "resolve", in, "INT 21/AH=99h" } << 1 << QByteArray();
    QTest::newRow("not a target") << QStringList { "resolve", in, "#ABCDE" } << 1 << QByteArray();
    QTest::newRow("no such from") << QStringList { "resolve", "--from", "9999", in, "AH=4Ch" } << 1 << QByteArray();
}

void TavolistLinksTest::resolve()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, startOfOut);
    const Run r = run(arguments);
    QCOMPARE(r.code, code);
    // Every output starts with an empty array, so for the failing rows this line checks nothing
    // and the else branch below does the work.
    QVERIFY2(r.out.startsWith(startOfOut), r.out.constData());
    if (code == 0) {
        // The rest is the topics line: offset, length, title.
        QCOMPARE(r.out.count('\t'), 5);
        // Five tabs make six fields: list, identifier, category, offset, length and title.
        QVERIFY(r.out.endsWith('\n'));
    } else {
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
}

void TavolistLinksTest::links()
{
    const Run r = run({ "links", m_dir.filePath(support::kLinkInterruptList), "214C" });
    QCOMPARE(r.code, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QStringList shown;
    for (const QByteArray& line : lines) {
        // A target that leads somewhere has three fields: target, list and offset. Any other count
        // is written as "> -".
        const QList<QByteArray> fields = line.split('\t');
        // The offset is a number; only the list's name is compared here.
        shown << QString::fromLatin1(fields[0] + (fields.size() == 3 ? " > " + fields[1] : " > -"));
    }
    // The order is that of the text and repeats are kept: #01234 appears for the Notes line and
    // again for SeeAlso. AH=99h is listed too, though it resolves to nothing.
    QCOMPARE(shown,
        QStringList({ "#01234 > INTERRUP.LST", "#P0123 > ports.lst", "AH=00h > INTERRUP.LST", "AH=31h > INTERRUP.LST",
            "INT 2F/AX=1600h > INTERRUP.LST", "#01234 > INTERRUP.LST", "PORT 0060h-0064h > ports.lst",
            "MEM 0040h:0017h > Memory.Lst", "INT 03\"CPU\" > INTERRUP.LST", "CMOS 10h > CMOS.LST", "AH=99h > -",
            "INT 10/AX=4F02h/BX=0001h > INTERRUP.LST" }));
    const Run missing = run({ "links", m_dir.filePath(support::kLinkInterruptList), "7777" });
    QCOMPARE(missing.code, 1);
}

void TavolistLinksTest::linksWriteOnlyTheOpenedListsIndex()
{
    // A folder of its own, because the shared one may already hold indexes from earlier runs.
    QTemporaryDir dir;
    support::writeLinkFolder(dir.path());
    QProcess process;
    process.start(QStringLiteral(TAVOLIST_PATH), { "links", dir.filePath(support::kLinkInterruptList), "214C" });
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    // The links of 214C lead into three other lists, yet resolving them must leave no index beside
    // those.
    QCOMPARE(QDir(dir.path()).entryList({ "*.tavov" }, QDir::Files), QStringList { "INTERRUP.tavov" });
}

void TavolistLinksTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("resolve alone") << QStringList { "resolve" };
    QTest::newRow("resolve one operand") << QStringList { "resolve", "X.LST" };
    QTest::newRow("from without id") << QStringList { "resolve", "--from" };
    QTest::newRow("links one operand") << QStringList { "links", "X.LST" };
    // A list that does not exist counts as a usage error, not as a topic that was not found.
    QTest::newRow("missing list") << QStringList { "links", "NOSUCH.LST", "21" };
}

void TavolistLinksTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(TavolistLinksTest)
#include "tavolist_links_test.moc"
