// `tavolist find`, run as a separate process the way a user runs it.

#include "support/list_files.h"
#include "support/tavolist_run.h"

#include <QTemporaryDir>
#include <QTest>

using support::joinLines;
using support::separator;

namespace {

// Lines end in CR LF and each separator line takes 42 bytes, so the titles start at 8 + 42 = 50,
// 66 + 42 = 108 and 130 + 42 = 172. Changing any line shifts the offsets in the rows below and in
// the JSON texts.
const QByteArray kList = joinLines({ "Header", separator('B', "1000"), "DOS open", "body", separator('D', "21"),
    "MOV EAX,BX and AX", "x", separator('D', "22"), "Caf\xE9 dos", "y" });

// The title is empty but its tab is still printed, so the line ends in a tab.
const QByteArray kInfo = "[List Info]\t!\t0\t8\t\n";
const QByteArray kOpen = "1000\tB\t50\t16\tDOS open\n";
const QByteArray kMov = "21\tD\t108\t22\tMOV EAX,BX and AX\n";
// Text output keeps the title's byte E9 as it stands in the list, whatever the code page; only
// JSON turns it into UTF-8.
const QByteArray kCafe = "22\tD\t172\t13\tCaf\xE9 dos\n";

} // namespace

// The exit code is part of what is tested: 0 for a hit, 1 for none, 2 for an error in the call or
// a list that cannot be found. The list is written once and only read afterwards, so the tests do
// not depend on their order.
class TavolistFindTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void topicsFormat();
    void find_data();
    void find();
    void usageErrors_data();
    void usageErrors();

private:
    using Run = support::TavolistRun;
    Run run(const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_list;
};

void TavolistFindTest::initTestCase()
{
    // Qt Test runs this once before the tests and skips them all when it fails, so none runs
    // without its list.
    QVERIFY(m_dir.isValid());
    m_list = m_dir.path() + "/FIND.LST";
    QVERIFY(support::writeBytes(m_list.toStdString(), kList));
}

TavolistFindTest::Run TavolistFindTest::run(const QStringList& arguments)
{
    return support::runTavolist(m_dir.path(), arguments);
}

// The hits are printed exactly as `topics` prints those topics.
void TavolistFindTest::topicsFormat()
{
    const Run topics = run({ "topics", m_list });
    QCOMPARE(topics.code, 0);
    QCOMPARE(topics.out, kInfo + kOpen + kMov + kCafe);
}

void TavolistFindTest::find_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");

    // Letter case is ignored by default: "dos" finds both "DOS open" and "Caf\xE9 dos", printed in
    // list order.
    QTest::newRow("every hit, not only the first") << QStringList { "dos" } << 0 << kOpen + kCafe;
    QTest::newRow("case sensitive") << QStringList { "--case", "dos" } << 0 << kCafe;
    // Identifier and title are searched as one text with a blank between, so a hit may span both.
    QTest::newRow("identifier and title joined") << QStringList { "21 MOV" } << 0 << kMov;
    // The first AX in the row is the end of EAX and so no whole word. The standalone AX at the end
    // of the title is not tried, and the row is a miss.
    QTest::newRow("whole words, first occurrence only") << QStringList { "--words", "AX" } << 1 << QByteArray();
    // The X before the comma does no harm: the text starts with a comma, which needs no word
    // boundary on that side.
    QTest::newRow("whole words") << QStringList { "--words", ",BX" } << 0 << kMov;
    QTest::newRow("options in any order") << QStringList { "--words", "--case", "DOS" } << 0 << kOpen;
    // The joining blank is in every row, even in that of the list info with its empty title.
    QTest::newRow("one blank: every row") << QStringList { " " } << 0 << kInfo + kOpen + kMov + kCafe;
    // The list holds a capital C, so with --case the small c misses whatever becomes of the
    // accented letter.
    QTest::newRow("accented byte") << QStringList { "--case", QString::fromLatin1("caf\xE9") } << 1 << QByteArray();
    QTest::newRow("no hit") << QStringList { "nowhere" } << 1 << QByteArray();
    // A UTF-8 text is looked for in the list's code page.
    // clang-format off
    QTest::newRow("UTF-8 text, code page 437 by default") << QStringList { QString::fromUtf8("caf\u0398") } << 0 << kCafe;
    // The same list byte E9 is a Greek capital theta in code page 437 and an accented e in 1252,
    // so each code page needs another text to find it.
    QTest::newRow("UTF-8 text, code page 1252") << QStringList { "--codepage", "1252", QString::fromUtf8("caf\u00E9") } << 0
                                                << kCafe;
    // Code page 437 has no euro sign. The search then reports no hit, with exit code 1, and not an
    // error.
    QTest::newRow("UTF-8 text outside code page 437") << QStringList { QString::fromUtf8("caf\u20AC") } << 1 << QByteArray();
    // Each hit stands on a line of its own inside the array. Byte E9 is read in code page 437 and
    // written as the UTF-8 bytes CE 98.
    QTest::newRow("json") << QStringList { "--format", "json", "dos" } << 0
                          << QByteArray("[\n{\"id\":\"1000\",\"category\":\"B\",\"offset\":50,\"length\":16,\"title\":\"DOS open\"},\n"
                      // clang-format on
                      "{\"id\":\"22\",\"category\":\"D\",\"offset\":172,\"length\":13,\"title\":\"Caf\xCE\x98 dos\"}\n]\n");
    // clang-format off
    QTest::newRow("json, code page 1252") << QStringList { "--codepage", "1252", "--format", "json", "--case", "Caf" } << 0
                                          << QByteArray("[\n{\"id\":\"22\",\"category\":\"D\",\"offset\":172,\"length\":13,\"title\":\"Caf\xC3\xA9 dos\"}\n]\n");
    // Without a hit the output is still valid JSON, an empty array, while the exit code stays 1.
    QTest::newRow("json, no hit") << QStringList { "--format", "json", "nowhere" } << 1 << QByteArray("[]\n");
    QTest::newRow("text format named") << QStringList { "--format", "text", "--codepage", "1252", "21 MOV" } << 0 << kMov;
    // clang-format on
}

void TavolistFindTest::find()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, out);

    // The text comes last, after the list.
    QStringList args { "find" };
    // takeLast() also removes the text from this local copy, so what remains is the options, which
    // go before the list.
    const QString text = arguments.takeLast();
    args << arguments << m_list << text;
    const Run r = run(args);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    // A search without a hit must be silent on the error stream as well; only the exit code tells
    // it from a find.
    QCOMPARE(r.err, QByteArray());
}

void TavolistFindTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    // clang-format off
    QTest::newRow("no text") << QStringList { "find", "FIND.LST" } << QByteArray("find needs a LIST and a TEXT");
    // An empty text is refused as a wrong call, with code 2, and not treated as a search that
    // finds nothing.
    QTest::newRow("empty text") << QStringList { "find", "FIND.LST", "" } << QByteArray("not empty");
    QTest::newRow("unknown option") << QStringList { "find", "--fast", "FIND.LST", "x" } << QByteArray("unknown option --fast");
    // This name is never written to the directory. A missing list shares exit code 2 with the
    // errors in the arguments.
    QTest::newRow("missing list") << QStringList { "find", "NONE.LST", "x" } << QByteArray("Unable to find \"NONE.LST\" !");
    QTest::newRow("unknown format") << QStringList { "find", "--format", "xml", "FIND.LST", "x" } << QByteArray("unknown format xml");
    // The option is the last argument, so its value is missing; this is told before the absent
    // list and text are.
    QTest::newRow("format without a value") << QStringList { "find", "--format" } << QByteArray("--format needs text or json");
    QTest::newRow("unknown code page") << QStringList { "find", "--codepage", "850", "FIND.LST", "x" }
                                       << QByteArray("unknown code page 850 (437 or 1252)");
    // clang-format on
}

void TavolistFindTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    const Run r = run(arguments);
    QCOMPARE(r.code, 2);
    // Nothing may reach standard output on an error, so a caller that reads it never takes a
    // message for a hit.
    QCOMPARE(r.out, QByteArray());
    // Only a part of the message is compared, and the whole error text is shown when it is not
    // found.
    QVERIFY2(r.err.contains(message), r.err.constData());
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TavolistFindTest)
#include "tavolist_find_test.moc"
