// The search over the topic view's identifiers and titles, on bytes.

#include "find/topic_search.h"

#include <QTest>

#include <string>
#include <vector>

using tavo::TopicMatcher;
using tavo::TopicSearchOptions;

namespace {

// A plain row with just the two searched fields, so the view search can be tested through
// RecordRows without reading a list.
struct Row {
    std::string identifier;
    std::string title;
};

using Rows = std::vector<Row>;

} // namespace

// position() covers the matching rules within one row, the two tests after it the matcher's reuse
// and its folding of letters, and the search tests the walk over rows in both directions.
class TopicSearchTest : public QObject {
    Q_OBJECT

private slots:
    void position_data();
    void position();
    void matcherIsReusable();
    void foldsOnlyAsciiLetters();
    void search_data();
    void search();
    void searchBefore_data();
    void searchBefore();
};

void TopicSearchTest::position_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    // Counted in the joined row, identifier, blank, title. With "21" in front, the title's first
    // byte is at 4.
    QTest::addColumn<int>("position"); // from 1; 0 for no hit

    // clang-format off
    QTest::newRow("small finds capitals") << QByteArray("21") << QByteArray("DOS 2+ - OPEN") << QByteArray("dos") << false << false << 4;
    // Identifier and blank take 3 bytes and "open " takes 5, so the hit is at 9.
    QTest::newRow("capitals find small") << QByteArray("21") << QByteArray("open dos file") << QByteArray("DOS") << false << false << 9;
    QTest::newRow("case sensitive misses") << QByteArray("21") << QByteArray("DOS 2+ - OPEN") << QByteArray("dos") << true << false << 0;
    QTest::newRow("case sensitive exact") << QByteArray("21") << QByteArray("DOS 2+ - OPEN") << QByteArray("DOS") << true << false << 4;
    // Only A to Z are folded. Bytes E9 and C9 are an accented letter's two cases in Latin-1, yet
    // they stay different.
    QTest::newRow("accented small misses capital") << QByteArray("C0") << QByteArray("CAF\xC9") << QByteArray("caf\xE9") << false << false << 0;
    QTest::newRow("accented small finds itself") << QByteArray("C0") << QByteArray("CAF\xE9") << QByteArray("caf\xE9") << false << false << 4;
    QTest::newRow("identifier too") << QByteArray("INT 21") << QByteArray("x") << QByteArray("int") << false << false << 1;
    // In "1000 Title one" the text begins at the third byte of the identifier and runs over the
    // blank into the title.
    QTest::newRow("across the joining blank") << QByteArray("1000") << QByteArray("Title one") << QByteArray("00 TI") << false << false << 3;
    QTest::newRow("one blank, joining") << QByteArray("1000") << QByteArray("Title") << QByteArray(" ") << false << false << 5;
    // Two empty cells still join to a single blank, which is found at 1.
    QTest::newRow("one blank, empty cells") << QByteArray() << QByteArray() << QByteArray(" ") << false << false << 1;
    QTest::newRow("one blank in the identifier") << QByteArray("INT 21") << QByteArray("x") << QByteArray(" ") << false << true << 4;
    QTest::newRow("longer than the row") << QByteArray("A") << QByteArray("B") << QByteArray("A B C") << false << false << 0;
    // An empty text finds nothing, rather than matching at every place.
    QTest::newRow("empty text") << QByteArray("A") << QByteArray("B") << QByteArray() << false << false << 0;
    // clang-format on

    // clang-format off
    QTest::newRow("words: AX in MOV AX,BX") << QByteArray("86") << QByteArray("MOV AX,BX") << QByteArray("AX") << false << true << 8;
    QTest::newRow("words: ax in MOV AX,BX") << QByteArray("86") << QByteArray("MOV AX,BX") << QByteArray("ax") << false << true << 8;
    // The E before the hit is a word character, so this is no whole word; the next row finds the
    // same place, 9, once the option is off.
    QTest::newRow("words: AX in EAX") << QByteArray("86") << QByteArray("MOV EAX,1") << QByteArray("AX") << false << true << 0;
    QTest::newRow("no words: AX in EAX") << QByteArray("86") << QByteArray("MOV EAX,1") << QByteArray("AX") << false << false << 9;
    QTest::newRow("words: AX before more letters") << QByteArray("86") << QByteArray("AXE") << QByteArray("AX") << false << true << 0;
    // The X before the comma is allowed, because the text's own first byte is no word character.
    QTest::newRow("words: ,BX in AX,BX") << QByteArray("86") << QByteArray("AX,BX") << QByteArray(",BX") << false << true << 6;
    // Here the text starts with a letter, and the A before it makes the hit a part of a word.
    QTest::newRow("words: X, inside AX,BX") << QByteArray("86") << QByteArray("AX,BX") << QByteArray("X,") << false << true << 0;
    // Only the first occurrence is judged. It lies inside EAX, so the row is a miss although a
    // standalone AX follows.
    QTest::newRow("words: later standalone not found") << QByteArray("86") << QByteArray("EAX and AX") << QByteArray("AX") << false << true << 0;
    // The start of the joined row counts as a word boundary, and so does its end in the next row.
    QTest::newRow("words: at the row's start") << QByteArray("AX") << QByteArray("x") << QByteArray("ax") << false << true << 1;
    QTest::newRow("words: at the row's end") << QByteArray("1") << QByteArray("set AX") << QByteArray("AX") << false << true << 7;
    QTest::newRow("words: digits are word characters") << QByteArray("0213") << QByteArray("x") << QByteArray("21") << false << true << 0;
    // Byte C9 is 201 and continues the word, so CAF does not stand alone; byte BF, 191, in the
    // next row ends it.
    QTest::newRow("words: 192-255 are word characters") << QByteArray("1") << QByteArray("CAF\xC9") << QByteArray("CAF") << false << true << 0;
    QTest::newRow("words: 191 is not") << QByteArray("1") << QByteArray("CAF\xBF") << QByteArray("CAF") << false << true << 3;
    QTest::newRow("words: underscore is not") << QByteArray("1") << QByteArray("_CAF_") << QByteArray("CAF") << false << true << 4;
    // A blank is found between two letters, since blanks need no boundary of their own.
    QTest::newRow("words: text that is all blanks") << QByteArray("AB") << QByteArray("CD") << QByteArray(" ") << false << true << 3;
    QTest::newRow("words: case sensitive") << QByteArray("86") << QByteArray("mov ax,bx") << QByteArray("AX") << true << true << 0;
    // clang-format on
}

void TopicSearchTest::position()
{
    QFETCH(QByteArray, identifier);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(int, position);

    TopicMatcher matcher(text.toStdString(), TopicSearchOptions { matchCase, wholeWords });
    QCOMPARE(matcher.position(identifier.toStdString(), title.toStdString()), std::size_t(position));
}

// The buffer carried from row to row must not leak one row into the next.
void TopicSearchTest::matcherIsReusable()
{
    // One matcher serves all four rows, the longest first. Rows 2 and 3 each hold one half of the
    // text and must miss, and the hit in row 4 shows that misses leave no trace.
    TopicMatcher matcher("Long title here", {});
    QVERIFY(matcher.matches({ "1", "A long title here" }));
    QVERIFY(!matcher.matches({ "2", "Long" }));
    QVERIFY(!matcher.matches({ "3", "title here" }));
    QVERIFY(matcher.matches({ "4", "long TITLE HERE" }));
}

// Every byte, at every place of an eight-byte block and beyond it.
void TopicSearchTest::foldsOnlyAsciiLetters()
{
    // Starts at 1, so NUL is not among the bytes tried.
    for (int b = 1; b < 256; ++b) {
        // The tilde fills the title, so as the byte under test it would be found at every place.
        if (b == '~')
            continue;
        const char c = char(b);
        // Small letters are looked for by their capital, as with 'a', 97 - 32 = 65, 'A'; other
        // bytes are looked for as they are.
        const char folded = b >= 'a' && b <= 'z' ? char(b - 32) : c;
        // 19 places cover two blocks of eight bytes and three bytes more.
        for (std::size_t at = 0; at < 19; ++at) {
            std::string title(19, '~');
            title[at] = c;
            // The text is the folded byte between two tildes, or the byte itself.
            const std::string around = std::string(1, '~') + folded + '~';
            TopicMatcher matcher(around, {});
            // At the first and the last place the byte has a tilde on one side only, so a text
            // with tildes on both sides cannot fit.
            const bool expected = at > 0 && at < 18;
            QVERIFY2(matcher.matches({ "", title }) == expected, qPrintable(QString("byte %1 at %2").arg(b).arg(at)));
            if (b >= 'A' && b <= 'Z') {
                // A capital in the row is found by its small letter, never the reverse for other bytes.
                TopicMatcher small(std::string(1, '~') + char(b + 32) + '~', {});
                QVERIFY(small.matches({ "", title }) == expected);
            }
            if (b >= 192) {
                // Flipping bit 0x20 gives the byte that careless folding would treat as the same
                // letter, such as E9 for C9. The result is never a tilde, so a hit here could only
                // come from folding.
                TopicMatcher other(std::string(1, '~') + char(b ^ 0x20) + '~', {});
                QVERIFY(!other.matches({ "", title }));
            }
        }
    }
}

void TopicSearchTest::search_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("hitRow");
    // Where a repeated search goes on: the row after the hit, or 0 after a miss, so that the next
    // search begins again at the top.
    QTest::addColumn<int>("nextStart");

    // Rows 1 and 3 (the last) hold the text.
    QTest::newRow("from the first row") << 0 << 1 << 2;
    QTest::newRow("from the hit itself") << 1 << 1 << 2;
    // The hit is in the last row, so the next start is 4, one past the end. A search from there
    // misses, as the next row shows, and sets the start back to 0.
    QTest::newRow("after the first hit") << 2 << 3 << 4;
    QTest::newRow("after the last row's hit") << 4 << -1 << 0;
    QTest::newRow("far beyond the last row") << 99 << -1 << 0;
}

void TopicSearchTest::search()
{
    QFETCH(int, start);
    QFETCH(int, hitRow);
    QFETCH(int, nextStart);

    // Row 3 holds the text in small letters and is found because the default options ignore case.
    const Rows rows { { "10", "Video" }, { "21", "DOS open" }, { "2F", "Multiplex" }, { "33", "dos mouse" } };
    const tavo::RecordRows<Rows> view(rows);
    const tavo::TopicSearchOutcome outcome = tavo::searchTopicView(view, start, "DOS", {});
    QCOMPARE(outcome.hitRow, hitRow);
    QCOMPARE(outcome.nextStart, nextStart);
    // The short form must agree with the full outcome on the hit row, with -1 for none.
    QCOMPARE(tavo::findTopicRow(view, start, "DOS", {}), hitRow);
}

void TopicSearchTest::searchBefore_data()
{
    // The bound is exclusive: the search begins at the row above it and goes up.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("hitRow");

    // Rows 1 and 3 (the last) hold the text.
    QTest::newRow("before the end") << 4 << 3;
    // A bound past the end is taken as the end, so the last row is still looked at.
    QTest::newRow("far beyond the last row") << 99 << 3;
    // Row 3 itself is left out, which lets a repeated search upwards move from hit to hit: 4 gives
    // 3, 3 gives 1, 1 gives -1.
    QTest::newRow("before the last row's hit") << 3 << 1;
    QTest::newRow("before the row after the first hit") << 2 << 1;
    QTest::newRow("before the first hit") << 1 << -1;
    QTest::newRow("before the first row") << 0 << -1;
    // A negative bound is allowed and simply leaves no row to search.
    QTest::newRow("below the first row") << -5 << -1;
}

void TopicSearchTest::searchBefore()
{
    QFETCH(int, before);
    QFETCH(int, hitRow);

    const Rows rows { { "10", "Video" }, { "21", "DOS open" }, { "2F", "Multiplex" }, { "33", "dos mouse" } };
    const tavo::RecordRows<Rows> view(rows);
    QCOMPARE(tavo::findTopicRowBefore(view, before, "DOS", {}), hitRow);
}

QTEST_APPLESS_MAIN(TopicSearchTest)
#include "topic_search_test.moc"
