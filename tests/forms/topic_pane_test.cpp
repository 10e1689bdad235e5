// Loading topics into the real topic pane: the text read by offset and
// length, its formats, and what a bad record does.

#include "support/main_window_fixture.h"

using namespace forms;

using support::rawIndexLine;

namespace {

// The topics of sampleList() as the pane should show them, with a single "\n" at each line end.
// They stand in the grid's rows 2, 3 and 4 in the order 1000, 2100, 1001.
const QString kTopic1000 = "INT 10 - VIDEO - SET MODE\n\tAH = 00h\nReturn: nothing\nDesc: sets the mode\n"
                           "Note two: words here\n:colon first\n";
const QString kTopic2100 = "INT 21 - DOS - PRINT\nSome text\n";
const QString kTopic1001 = "INT 10 - VIDEO - CURSOR\nReturn: cursor position\n";

} // namespace

// Each test has its own Session and its own TESTLIST.LST. openList() starts the program on a list;
// tests that need a special index then write TESTLIST.tavov themselves and open the list again.
class TopicPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatting_data();
    void formatting();
    void noFormatIsLeftOver();
    void topicOfLengthZero();
    void topicWithNulByte();
    void codePageText_data();
    void codePageText();
    void lineEnds_data();
    void lineEnds();
    void unreadableRecord_data();
    void unreadableRecord();
    void longTopicLeavesNoHourglass();
    void hourglassWhileALongTopicLoads_data();
    void hourglassWhileALongTopicLoads();

private:
    TMainForm& openList(const QByteArray& ini, const QByteArray& list);

    std::unique_ptr<Session> s;
    QString listPath;
    // One fixed time for the list and for any index written by hand, so that the index passes as
    // belonging to the list.
    static constexpr time_t kListTime = 1700000000;
};

void TopicPaneTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

void TopicPaneTest::init()
{
    s = std::make_unique<Session>();
    listPath = s->listPath("TESTLIST.LST");
}

void TopicPaneTest::cleanup()
{
    s.reset();
}

// Writes the settings and the list, starts the program and opens the list. `ini` lands in the
// [Config] section, so it has to consist of whole lines, each with its "\n".
TMainForm& TopicPaneTest::openList(const QByteArray& ini, const QByteArray& list)
{
    s->writeIni("[Config]\naskexit=0\n" + ini);
    writeFile(listPath, list);
    // Comes after the write, which itself sets a new time.
    setMtime(listPath, kListTime);
    TMainForm& form = s->start();
    form.OpenList(listPath);
    // Without the wait, the background write could still replace an index that a test puts in its
    // place afterwards.
    form.session().waitForIndexWrites(); // the index is written off the window's thread
    return form;
}

void TopicPaneTest::formatting_data()
{
    QTest::addColumn<bool>("formatting");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("masks");

    // Heading bold; labels only where nothing in front of the first colon is
    // a space or a tab, and never an empty one.
    const QStringList masks1000 { mask(25, 0, 0), mask(0, 0, 9), mask(0, 6, 9), mask(0, 4, 15), mask(0, 0, 20), mask(0, 0, 12),
        "" };
    // clang-format off
    QTest::newRow("labels and heading") << true << 2 << kTopic1000 << masks1000;
    QTest::newRow("heading and one label") << true << 4 << kTopic1001
                                           << QStringList { mask(23, 0, 0), mask(0, 6, 17), "" };
    QTest::newRow("heading only") << true << 3 << kTopic2100 << QStringList { mask(20, 0, 0), mask(0, 0, 9), "" };
    QTest::newRow("list info has no title") << true << 0 << QString("Header line of the list\n")
                                            << plainMasks("Header line of the list\n");
    // clang-format on
    const QString admin = "Admin: not a label, the title is empty\n";
    // "Admin:" meets the rule for a label, yet the line stays plain because the topic has no
    // title.
    QTest::newRow("information topic has no title") << true << 1 << admin << plainMasks(admin);
    QTest::newRow("formatting off") << false << 2 << kTopic1000 << plainMasks(kTopic1000);
    QTest::newRow("formatting off, label") << false << 4 << kTopic1001 << plainMasks(kTopic1001);
}

void TopicPaneTest::formatting()
{
    QFETCH(bool, formatting);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QStringList, masks);

    TMainForm& form = openList(formatting ? "" : "topicformatting=0\n", sampleList());
    clickRow(form, row);
    QCOMPARE(form.currentTopicId(), kSampleIds[row]);
    QCOMPARE(pane(form)->shownText(), text);
    QCOMPARE(formatMasks(*pane(form)), masks);
    // Applying the formats must not leave the caret or a selection somewhere in the text.
    QVERIFY(pane(form)->caretPosition() == 0 && !pane(form)->hasSelection());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

// Goes from a formatted topic to two plain ones and back, then loads the same row twice in a row.
// A format that survived the change of text would show up in one of the comparisons.
void TopicPaneTest::noFormatIsLeftOver()
{
    TMainForm& form = openList("", sampleList());
    clickRow(form, 2);
    const QStringList formatted = formatMasks(*pane(form));
    QCOMPARE(formatted.first(), mask(25, 0, 0));

    clickRow(form, 0);
    QCOMPARE(formatMasks(*pane(form)), plainMasks(pane(form)->shownText()));
    clickRow(form, 1);
    QCOMPARE(formatMasks(*pane(form)), plainMasks(pane(form)->shownText()));

    clickRow(form, 2);
    QCOMPARE(formatMasks(*pane(form)), formatted);
    clickRow(form, 2);
    QCOMPARE(formatMasks(*pane(form)), formatted);

    // What comes after the shown text must not inherit a highlight either.
    const QTextCharFormat end = pane(form)->formatAt(pane(form)->textLength());
    QVERIFY(end.fontWeight() < QFont::Bold);
    QVERIFY(!end.fontUnderline());
}

void TopicPaneTest::topicOfLengthZero()
{
    // The list begins with a separator line: its header topic is empty.
    TMainForm& form = openList("", joinLines({ separator('B', "1000"), "INT 10 - ONE", "Return: x" }));
    // No row has been clicked yet: opening a list shows its first topic by itself.
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(pane(form)->shownText(), QString());
    QVERIFY(form.topicIsShown());

    clickRow(form, 1);
    QCOMPARE(pane(form)->shownText(), QString("INT 10 - ONE\nReturn: x\n"));
    clickRow(form, 0);
    QCOMPARE(pane(form)->shownText(), QString());
    // An empty text still counts as one piece, hence one empty mask rather than none.
    QCOMPARE(formatMasks(*pane(form)), QStringList({ "" }));
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(form.currentTopicOffset(), QString("0"));
    QVERIFY(pane(form)->isEnabled());
    // An empty topic is still a shown topic, so its buttons stay enabled and keep their tool tips.
    for (const char* name : { "SaveSpeedButton", "CopySpeedButton", "PrintSpeedButton", "ZoomSpeedButton" }) {
        QVERIFY2(control<QToolButton>(form, name)->isEnabled(), name);
        QVERIFY2(!control<QToolButton>(form, name)->toolTip().isEmpty(), name);
    }
}

void TopicPaneTest::topicWithNulByte()
{
    // The length 12 is given because the constructor would otherwise stop at the NUL byte. The
    // pane does stop there: "after" and the "Return:" line are missing, and with no "\n" at the
    // end there are two masks, not three.
    TMainForm& form = openList("",
        joinLines({ "Header", separator('B', "9900"), "INT 99 - NUL", QByteArray("before\0after", 12), "Return: hidden" }));
    clickRow(form, 1);
    QCOMPARE(form.currentTopicId(), QString("9900"));
    QCOMPARE(pane(form)->shownText(), QString("INT 99 - NUL\nbefore"));
    QCOMPARE(formatMasks(*pane(form)), QStringList({ mask(12, 0, 0), mask(0, 0, 6) }));
    QVERIFY(form.topicIsShown());
}

void TopicPaneTest::codePageText_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");

    // clang-format off
    QTest::newRow("Windows-1252") << QByteArray("listcodepage=1252\n") << QString::fromUtf8("INT 50 - caf\u00e9 \u20ac \u201cq\u201d")
                                  << QString::fromUtf8("Note: \u2026end");
    QTest::newRow("code page 437 by default") << QByteArray() << QString::fromUtf8("INT 50 - caf\u0398 \u00c7 \u00f4q\u00f6")
                                              << QString::fromUtf8("Note: \u00e0end");
    QTest::newRow("code page 437") << QByteArray("listcodepage=437\n") << QString::fromUtf8("INT 50 - caf\u0398 \u00c7 \u00f4q\u00f6")
                                   << QString::fromUtf8("Note: \u00e0end");
    QTest::newRow("an unknown code page is 437") << QByteArray("listcodepage=850\n")
                                                 << QString::fromUtf8("INT 50 - caf\u0398 \u00c7 \u00f4q\u00f6")
                                                 << QString::fromUtf8("Note: \u00e0end");
    // clang-format on
}

void TopicPaneTest::codePageText()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, title);
    QFETCH(QString, note);

    // "end" is a literal of its own because the escape would otherwise run on: in "\x85end" the e
    // is a hex digit too.
    TMainForm& form = openList(ini,
        joinLines({ "Header", separator('B', "5000"), "INT 50 - caf\xE9 \x80 \x93q\x94",
            "Note: \x85"
            "end" }));
    // The title in the grid has to be decoded with the same code page as the text in the pane.
    QCOMPARE(grid(form)->model()->index(1, 1).data().toString(), title);
    clickRow(form, 1);
    QCOMPARE(pane(form)->shownText(), title + "\n" + note + "\n");
    // The masks count decoded characters. The note line has 4 underlined for "Note" and 6 plain
    // for the colon, the space, the special character and "end".
    QCOMPARE(formatMasks(*pane(form)), QStringList({ mask(int(title.size()), 0, 0), mask(0, 4, 6), "" }));
}

void TopicPaneTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("texts");

    const QByteArrayList lines { "Header", separator('B', "0001"), "INT 01 - ONE", "body one", separator('B', "0002"),
        "INT 02 - TWO", "body two" };
    const QStringList texts { "Header\n", "INT 01 - ONE\nbody one\n", "INT 02 - TWO\nbody two\n" };
    // The same texts are expected from all three kinds of line end, since the pane shows each of
    // them as "\n".
    QTest::newRow("CR LF") << joinLines(lines, "\r\n") << texts;
    QTest::newRow("LF") << joinLines(lines, "\n") << texts;
    QTest::newRow("CR") << joinLines(lines, "\r") << texts;
    // Uses all three line ends in one list. The last line has none, so the expected text does not
    // end in "\n" either.
    const QByteArray mixed = "Header\r\n" + lines[1] + "\n" + "INT 01 - ONE\rbody one\n" + lines[4] + "\r\n"
        + "INT 02 - TWO\rbody two";
    QTest::newRow("mixed, no final end") << mixed
                                         << QStringList { "Header\n", "INT 01 - ONE\nbody one\n", "INT 02 - TWO\nbody two" };
}

void TopicPaneTest::lineEnds()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, texts);

    // The text before the first separator is a topic of its own, so two separators give three
    // rows.
    TMainForm& form = openList("", list);
    QCOMPARE(gridIdentifiers(form), QStringList({ "[List Info]", "0001", "0002" }));
    QStringList shown;
    for (int row = 0; row < 3; ++row) {
        clickRow(form, row);
        shown << pane(form)->shownText();
    }
    QCOMPARE(shown, texts);
    // And again from the index written by the first opening.
    form.OpenList(listPath);
    shown.clear();
    for (int row = 0; row < 3; ++row) {
        clickRow(form, row);
        shown << pane(form)->shownText();
    }
    QCOMPARE(shown, texts);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

// The list as it is opened: long, with a last separator at kPadTopic; it
// shrinks to sampleList() afterwards.
namespace {
// The order of these definitions matters: kToPaddedEnd reads kPadded, which has to be initialised
// before it.
const QByteArray kPadded = sampleList() + separator('B', "PAD") + "\r\n" + QByteArray(1 << 20, '\n');
// 42 is the separator line with its CR LF. The first topic of the sample list begins at 67 by the
// same sum: 25 bytes of header line, then 42.
const QByteArray kPadTopic = QByteArray::number(sampleList().size() + 42);
const QByteArray kToPaddedEnd = QByteArray::number(kPadded.size() - (sampleList().size() + 42));
} // namespace

void TopicPaneTest::unreadableRecord_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<bool>("padTopic");

    // 67 follows the first separator; a record ends where the text ends.
    QTest::newRow("past the end") << QByteArray("67") << QByteArray::number(sampleList().size() + 42 - 67) << true;
    // This record itself runs to the end of the long list, so it needs no PAD record after it to
    // make the index fit.
    QTest::newRow("offset past the end") << kPadTopic << kToPaddedEnd << false;
    // A field that is not a number does not keep the index from loading: the row appears in the
    // grid, and the error comes only when it is clicked.
    QTest::newRow("offset not a number") << QByteArray("x1") << QByteArray("5") << true;
    QTest::newRow("length not a number") << QByteArray("10") << QByteArray("5y") << true;
}

void TopicPaneTest::unreadableRecord()
{
    QFETCH(QByteArray, offset);
    QFETCH(QByteArray, length);
    QFETCH(bool, padTopic);

    TMainForm& form = openList("", sampleList());
    const QString indexPath = s->listPath("TESTLIST.tavov");
    // Replaces the index the program wrote; openList() has already waited for that write to
    // finish.
    writeFile(indexPath,
        rawIndexLine("[List Info]", '!', "0", "23", "") + rawIndexLine("1000", 'B', offset, length, "INT 10 - BAD")
            + (padTopic ? rawIndexLine("PAD", 'B', kPadTopic, kToPaddedEnd, "") : QByteArray()));
    QVERIFY(setMtime(indexPath, kListTime));
    // Records past the end would not fit the list and make the index stale:
    // the list is long when it is opened and shrinks afterwards.
    writeFile(listPath, kPadded);
    QVERIFY(setMtime(listPath, kListTime));
    form.OpenList(listPath);
    // Cuts the file after the index has been accepted. The "past the end" record now reaches 42
    // bytes beyond the list, and the one at kPadTopic begins 42 bytes beyond it.
    QVERIFY(QFile::resize(listPath, sampleList().size()));
    QCOMPARE(gridIdentifiers(form),
        padTopic ? QStringList({ "[List Info]", "1000", "PAD" }) : QStringList({ "[List Info]", "1000" }));
    // The length 23 stops before the line end. The missing "\n" shows that the text came through
    // the index written here and not from a new scan of the list.
    QCOMPARE(pane(form)->shownText(), QString("Header line of the list"));
    // From here on only the dialogs caused by the click are counted.
    s->dialogs.clear();

    clickRow(form, 1);
    QCOMPARE(s->dialogs.calls.size(), 1);
    QCOMPARE(s->dialogs.calls.first().kind, ScriptedDialogs::Kind::Error);
    // A failed load leaves the former topic in place, with its text, its identifier and its offset
    // still matching each other.
    QCOMPARE(pane(form)->shownText(), QString("Header line of the list"));
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QCOMPARE(form.currentTopicOffset(), QString("0"));
    QVERIFY(control<QToolButton>(form, "SaveSpeedButton")->isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The window goes on working.
    clickRow(form, 0);
    QCOMPARE(pane(form)->shownText(), QString("Header line of the list"));
    QCOMPARE(s->dialogs.calls.size(), 1);
}

void TopicPaneTest::longTopicLeavesNoHourglass()
{
    QByteArrayList lines { "Header", separator('B', "7000"), "INT 70 - LONG" };
    for (int i = 0; i < 100; ++i)
        lines << QByteArray(60, 'a' + char(i % 26));
    TMainForm& form = openList("", joinLines(lines));
    clickRow(form, 1);
    // 102 pieces are the title, the 100 lines and the empty piece after the last "\n". With 15 +
    // 100 * 62 = 6215 bytes the topic is over the 5000 from which the hourglass appears.
    QCOMPARE(pane(form)->pieceCount(), 102);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TopicPaneTest::hourglassWhileALongTopicLoads_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("hourglass");

    QTest::newRow("short") << 40 << false;
    // The limit itself still counts as short; the hourglass begins one byte above it.
    QTest::newRow("5000 bytes") << 5000 << false;
    QTest::newRow("5001 bytes") << 5001 << true;
    QTest::newRow("long") << 6000 << true;
}

void TopicPaneTest::hourglassWhileALongTopicLoads()
{
    QFETCH(int, length);
    QFETCH(bool, hourglass);

    // The title and 110 lines take 15 + 110 * 62 = 6835 bytes, so even the longest record tested,
    // 6000 bytes, lies inside the topic.
    QByteArrayList lines { "Header", separator('B', "7000"), "INT 70 - LONG" };
    for (int i = 0; i < 110; ++i)
        lines << QByteArray(60, 'a' + char(i % 26));
    TMainForm& form = openList("", joinLines(lines));
    // The topic's record, as an index gives it: its length decides.
    const QString indexPath = s->listPath("TESTLIST.tavov");
    // A last record from a separator to the end, so that the index fits the list.
    const QByteArray list = joinLines(lines);
    const QByteArray tail = separator('B', "END") + "\r\n";
    writeFile(listPath, list + tail);
    QVERIFY(setMtime(listPath, kListTime));
    // The header line takes 8 bytes and the separator 42, so topic 7000 begins at 50. END begins
    // where the file ends and has the length 0, which closes the index exactly at the end of the
    // list.
    writeFile(indexPath,
        rawIndexLine("[List Info]", '!', "0", "8", "")
            + rawIndexLine("7000", 'B', "50", QByteArray::number(length), "INT 70 - LONG")
            + rawIndexLine("END", 'B', QByteArray::number(list.size() + tail.size()), "0", ""));
    QVERIFY(setMtime(indexPath, kListTime));
    form.OpenList(listPath);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The cursor as the new text arrives, while the topic loads.
    QList<int> shapes;
    connect(pane(form), &tavo::TopicPane::topicReplaced, pane(form), [&shapes] {
        const QCursor* cursor = QApplication::overrideCursor();
        // -1 stands for no override cursor; no cursor shape has that value.
        shapes << (cursor ? int(cursor->shape()) : -1);
    });
    clickRow(form, 1);
    QCOMPARE(form.currentTopicId(), QString("7000"));
    // Holds for the shortest record too: 40 bytes cover the title line of 15 and 25 letters of the
    // next line.
    QVERIFY(pane(form)->shownText().startsWith("INT 70 - LONG\naaaa"));
    // Without this check the loop below would pass even if the signal had never come.
    QVERIFY(!shapes.isEmpty());
    for (int shape : std::as_const(shapes))
        QCOMPARE(shape, hourglass ? int(Qt::WaitCursor) : -1);
    // The hourglass has to be gone again once the click has been handled.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(TopicPaneTest)
#include "topic_pane_test.moc"
