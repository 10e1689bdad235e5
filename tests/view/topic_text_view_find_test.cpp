// The find in the topic view and its words, against a QTextDocument given
// the same text, which the pane finds in today.

#include "text/list_text_qstring.h"
#include "view/text_cursor_words.h"
#include "view/topic_text_view.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using tavo::TopicTextView;

namespace {

// Byte 0xFF is the no-break space of code page 437.
const QByteArray kTopic = "INT 10 - VIDEO - SET MODE\r\nAH = 00h video\xffmode\r\nVIDEOS, a Video: videomode\r\nmode mode";

// Gives the topic as the document must hold it: the bytes are decoded in the list code page and
// each CR LF becomes one character. The view counts a break as one place too, so an offset means
// the same in both. With two characters a break, the second line would start at 27 instead of 26.
QString plainTextOf(const QByteArray& bytes)
{
    return tavo::fromListText(std::string_view(bytes.constData(), std::size_t(bytes.size()))).replace("\r\n", "\n");
}

} // namespace

class TopicTextViewFindTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so byte 0xFF is read by code
    // page 437 whatever ran before.
    void init() { tavo::setListCodePage(tavo::CodePage::Dos437); }

    void findsAsADocument_data();
    void findsAsADocument();
    void findsInEveryPieceOfALongLine();
    void wordsAsATextCursor();
    void wordUnderAPoint();
    void markIsKeptUntilAnotherTopic();
};

// Lines start at 0, 26, 46 and 73; the text is 82 characters long.
void TopicTextViewFindTest::findsAsADocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("found");

    QTest::newRow("first") << "video" << 0 << false << false << 9;
    // A hit must start at or after the given place. From 10, the VIDEO at 9 is passed over and the
    // one at 35 is found.
    QTest::newRow("from after it") << "video" << 10 << false << false << 35;
    QTest::newRow("matching case") << "video" << 0 << true << false << 35;
    QTest::newRow("the next line") << "VIDEO" << 10 << true << false << 46;
    QTest::newRow("whole words") << "video" << 10 << false << true << 35;
    // From 36, the VIDEO in VIDEOS at 46 fails as it goes on with a letter; the Video at 56 ends
    // at a colon and is taken.
    QTest::newRow("whole word, not in a longer one") << "video" << 36 << false << true << 56;
    // The text sought has a plain blank, the topic a no-break space at 40, and they must match.
    QTest::newRow("a no-break space as a blank") << "video mode" << 0 << false << false << 35;
    QTest::newRow("not across a line") << "MODE AH" << 0 << false << false << -1;
    QTest::newRow("whole words, the last") << "mode" << 74 << false << true << 78;
    QTest::newRow("at the end") << "mode" << 79 << false << false << -1;
    QTest::newRow("past the end") << "mode" << 99 << false << false << -1;
    QTest::newRow("nothing sought") << "" << 0 << false << false << -1;
}

void TopicTextViewFindTest::findsAsADocument()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(int, found);
    TopicTextView view;
    view.showTopic(std::string_view(kTopic.constData(), std::size_t(kTopic.size())), false);
    QCOMPARE(view.findText(text, from, matchCase, wholeWords), found);
    // The expected place is checked twice, first against the view and then against Qt's own find,
    // so a wrong number in a row can't pass for a difference between the two.
    const QTextDocument document(plainTextOf(kTopic));
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor theirs = document.find(text, from, flags);
    // A find without a hit gives a null cursor, which stands for the view's -1.
    QCOMPARE(theirs.isNull() ? -1 : theirs.selectionStart(), found);
}

void TopicTextViewFindTest::findsInEveryPieceOfALongLine()
{
    // The pane splits a long line into pieces: a hit is found in a piece.
    const QByteArray bytes = "LONG\r\n" + QByteArray(8190, 'x') + "needle needle";
    TopicTextView view;
    view.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), false);
    // The short line is one piece and the long line two, the first of them 8192 characters long.
    QCOMPARE(view.pieceCount(), 3);
    QVERIFY(view.pieceContinuesLine(2));
    // Five places for LONG and its break, 8192 for the first piece, one for the break between the
    // pieces, then five for "edle " before the whole needle.
    QVERIFY(!view.pieceContinuesLine(1));
    // "ne" ends the first piece, "edle" starts the second: not found across.
    QCOMPARE(view.findText("needle", 0, false, false), 5 + 8192 + 1 + 5);
}

void TopicTextViewFindTest::wordsAsATextCursor()
{
    // Every place of each line takes the word a text cursor takes there.
    const QStringList lines { "INT 10 - VIDEO - SET MODE", "AH = 00h the word, more.", "  (Table 01234)  ", "a.b..c  d", "x",
        "" };
    for (const QString& line : lines) {
        QTextDocument document(line);
        // The place after the last character is tried too, so the empty line still gets one check,
        // at 0.
        for (int at = 0; at <= line.size(); ++at) {
            QTextCursor cursor(&document);
            cursor.setPosition(at);
            cursor.select(QTextCursor::WordUnderCursor);
            const auto ours = tavo::textCursorWordAt(line, at);
            QVERIFY2(ours.first == cursor.selectionStart() && ours.second == cursor.selectionEnd(),
                qPrintable(QString("%1 at %2: %3-%4 against %5-%6")
                               .arg(line)
                               .arg(at)
                               .arg(ours.first)
                               .arg(ours.second)
                               .arg(cursor.selectionStart())
                               .arg(cursor.selectionEnd())));
        }
    }
    // Three cases with fixed numbers, apart from Qt's answer: inside 00h, just after the equals
    // sign, where the word before is taken, and on the sign itself.
    QCOMPARE(tavo::textCursorWordAt("AH = 00h the", 6), std::make_pair(5, 8));
    QCOMPARE(tavo::textCursorWordAt("AH = 00h the", 4), std::make_pair(3, 4));
    QCOMPARE(tavo::textCursorWordAt("AH = 00h the", 3), std::make_pair(3, 4));
}

void TopicTextViewFindTest::wordUnderAPoint()
{
    TopicTextView view;
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showTopic(std::string_view(kTopic.constData(), std::size_t(kTopic.size())), false);
    // Place 10 is the second letter of VIDEO, and 31 below is the first character of 00h, so both
    // the inside and the start of a word are tried.
    QCOMPARE(view.wordAt(view.pointOf(10) + QPoint(1, 4)), QString("VIDEO"));
    QCOMPARE(view.wordAt(view.pointOf(31) + QPoint(1, 4)), QString("00h"));
    QCOMPARE(view.wordAt(QPoint(-3, 4)), QString());
}

void TopicTextViewFindTest::markIsKeptUntilAnotherTopic()
{
    TopicTextView view;
    view.showTopic(std::string_view(kTopic.constData(), std::size_t(kTopic.size())), false);
    QVERIFY(!view.markedSpan());
    view.setMark(9, 14);
    QCOMPARE(view.markedSpan(), std::make_optional(std::make_pair(9, 14)));
    // Even the same bytes shown again count as another topic and clear the mark.
    view.showTopic(std::string_view(kTopic.constData(), std::size_t(kTopic.size())), false);
    QVERIFY(!view.markedSpan());
}

QTEST_MAIN(TopicTextViewFindTest)
#include "topic_text_view_find_test.moc"
