// The topic drawn a line at a time from its bytes against Qt's own text
// edit given the whole topic as a document: the same pixels, scroll bars,
// selections, marks and links, for the same topic at the same size.

#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/topic_colours.h"
#include "view/topic_document.h"
#include "view/topic_pane.h"
#include "view/topic_text_view.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

using tavo::TopicPane;
using tavo::TopicRange;
using tavo::TopicTextView;

// Feeds one topic to the view under test and to a plain Qt text edit, then compares what can be
// seen or asked of them: pixels, scroll bars, selected text, link indexes and character positions.
// Pair puts the two widgets in one window with the same font and size, and the data rows choose
// the bytes, code page, links and selection. The view must be given a topic before the edit is,
// because the edit asks the view where link and mark ranges lie. Both must number characters
// alike: a line end takes one position, and so does the break between two pieces of a long line.
// Span, copy and text tests use the view or a TopicPane without a Pair. The list code page is
// shared state, reset around the tests.
Q_DECLARE_METATYPE(std::vector<TopicRange>)

namespace {

QByteArray sampleTopic()
{
    QByteArray bytes = "INT 10 - VIDEO - SET MODE \x8e\xe1\r\n"
                       "AH = 00h\r\n"
                       "Desc:\tsets the video mode \x84 and \xe9\r\n"
                       "Return: nothing\r\n"
                       "Bug in  : some cards\r\n"
                       "\t\tdeep\tindent\tcolumns\r\n"
                       "SeeAlso: AH=0Fh,INT 10/AX=4F02h\r\n"
                       "Format of the table: a long text before a colon\r\n";
    for (int i = 0; i < 60; ++i)
        bytes += "Offset " + QByteArray::number(i) + ":\tfield " + QByteArray::number(i * 7) + " of the table\r\n";
    // No line end follows, so the text ends in a line with characters in it and not in an empty
    // one. The 68 line ends before it are two bytes each but one position each, so the text is 68
    // shorter than the bytes.
    bytes += "last line";
    return bytes;
}

QByteArray longLineTopic()
{
    QByteArray bytes = "LONG LINE\r\n";
    QByteArray line;
    // Stops at the first length of 20000 or more. With pieces of 8192 characters, that makes two
    // full pieces and a shorter third.
    for (int i = 0; line.size() < 20000; ++i)
        line += "word" + QByteArray::number(i) + ' ';
    return bytes + line + "\r\nafter: it";
}

QImage grabbed(QWidget& widget)
{
    // RGB32 has no alpha of its own, so two grabs that look the same can't differ in their
    // transparency.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two images differ, as a count of pixels.
int differingPixels(const QImage& a, const QImage& b)
{
    // Images of different sizes can't be compared pixel by pixel. The -1 is not 0, so callers that
    // test for 0 still fail.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A read-only, unwrapped QPlainTextEdit holding the whole topic as one
// document, its links merged over the text: the look the view must keep.
// Where a range stands is the view's business (tested apart, against
// literal positions); the edit is asked only how it draws.
class TextEditReference : public QPlainTextEdit {
public:
    TextEditReference(QWidget* parent, const TopicTextView& spans)
        : QPlainTextEdit(parent)
        , m_spans(spans)
    {
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setUndoRedoEnabled(false);
    }

    // After the view has been given the same topic.
    void showTopic(std::string_view bytes, bool format, const std::vector<TopicRange>& links)
    {
        // Eight spaces of the current font, so the font must be set before the topic is shown. The
        // distance is kept in the current document's text option, which the next statement copies
        // into the look; set later, it would miss the new document.
        setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 8);
        const tavo::TopicDocumentLook look { font(), document()->defaultTextOption(), document()->documentMargin(),
            document()->pageSize(), palette() };
        QTextDocument* next = tavo::topicDocument(bytes, format, look).release();
        // The released document has no owner until this gives it one. When a later topic replaces
        // it, setDocument deletes it because it is a child of the edit.
        next->setParent(this);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setFontUnderline(true);
        link.setForeground(tavo::topicColours(palette()).link);
        // The format is shared and merged, so a label or heading keeps the properties a link
        // doesn't set. Where links overlap, the later one wins: with 9 to 19 as link 0 and 12 to
        // 16 as link 1, characters 12 to 15 answer 1 and the rest 0.
        for (std::size_t i = 0; i < links.size(); ++i) {
            const auto span = m_spans.spanOf(links[i]);
            if (!span)
                continue;
            // The index in the given list, not a count of the links placed, so a skipped range
            // doesn't renumber those after it. linkAt turns it back into a number.
            link.setAnchorHref(QString::number(i));
            QTextCursor cursor(next);
            cursor.setPosition(span->first);
            cursor.setPosition(span->second, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(link);
        }
        // QPlainTextEdit refuses a document whose layout is not a QPlainTextDocumentLayout, so
        // this has to come before setDocument.
        next->setDocumentLayout(new QPlainTextDocumentLayout(next));
        setDocument(next);
        setTextCursor(QTextCursor(next));
    }

    void selectCharacters(int start, int end)
    {
        // The caret ends at the second position, which may lie before the first. QTextCursor
        // ignores a position beyond the document and stays where it was, so 30 and 99999 leave a
        // bare caret at 30.
        QTextCursor selection(document());
        selection.setPosition(start);
        selection.setPosition(end, QTextCursor::KeepAnchor);
        setTextCursor(selection);
        ensureCursorVisible();
    }

    // The search's hit, in the highlight colours, the caret at its start.
    bool markRange(const TopicRange& range)
    {
        // The span comes from the view, so it fits this document only while both show the same
        // topic. False means the range is not in the text and nothing was changed.
        const auto span = m_spans.spanOf(range);
        if (!span)
            return false;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(span->first);
        mark.cursor.setPosition(span->second, QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        setExtraSelections({ mark });
        QTextCursor caret(document());
        caret.setPosition(span->first);
        setTextCursor(caret);
        ensureCursorVisible();
        return true;
    }

    void setScrollPosition(int value) { verticalScrollBar()->setValue(value); }

    // The link whose character is under the point; none beside a line's end
    // or above or below the line.
    std::optional<int> linkAt(QPoint point) const
    {
        // Gives the gap between characters nearest to the point, not the character under it. In
        // the right half of character 5 the nearest gap is 6, whose caret lies right of the point,
        // so one is taken off to get 5.
        const QTextCursor nearest = cursorForPosition(point);
        const QRect caret = cursorRect(nearest);
        const int position = nearest.position() - (point.x() < caret.left() ? 1 : 0);
        const QTextBlock block = document()->findBlock(position);
        if (!block.isValid() || position < block.position() || position >= block.position() + block.length() - 1)
            return std::nullopt;
        // cursorForPosition settles for the nearest line even when the point is above or below the
        // text, so the height has to be checked apart.
        if (point.y() < caret.top() || point.y() > caret.bottom())
            return std::nullopt;
        // A fragment is a run of characters with one format, so a link over a label's end may be
        // split into several. They carry the same index, and the one holding the position gives
        // the answer.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (position >= fragment.position() && position < fragment.position() + fragment.length()) {
                if (!fragment.charFormat().isAnchor())
                    return std::nullopt;
                return fragment.charFormat().anchorHref().toInt();
            }
        }
        return std::nullopt;
    }

private:
    // A reference, not a copy: the view has to outlive the calls that use it and already hold the
    // same topic.
    const TopicTextView& m_spans;
};

// Both widgets are children of the window, which deletes them, so the pointers must not be deleted
// or used after the Pair is gone. The view is made first because the edit's constructor takes it.
struct Pair {
    QWidget window;
    TopicTextView* view;
    TextEditReference* pane;

    Pair(int pointSize, QSize size)
    {
        QFont font("Courier New");
        font.setStyleHint(QFont::Monospace);
        font.setPointSize(pointSize);
        view = new TopicTextView(&window);
        pane = new TextEditReference(&window, *view);
        for (QAbstractScrollArea* area : { static_cast<QAbstractScrollArea*>(pane), static_cast<QAbstractScrollArea*>(view) }) {
            area->setFont(font);
            area->resize(size);
        }
        // The view goes below the edit, so neither covers the other.
        view->move(0, size.height());
        window.resize(size.width(), size.height() * 2);
        window.show();
    }
};

} // namespace

class TopicTextViewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and data row, and cleanup after it, even when a failed check
    // returned early. Without them a Windows-1252 row would change how later rows read bytes above
    // 0x7f.
    void init() { tavo::setListCodePage(tavo::CodePage::Dos437); }
    void cleanup() { tavo::setListCodePage(tavo::CodePage::Dos437); }

    void drawsAsThePane_data();
    void drawsAsThePane();
    void scrollBarsAsThePane_data();
    void scrollBarsAsThePane();
    void spansAsThePane_data();
    void spansAsThePane();
    void linksUnderThePointAsThePane();
    void copiedSelectionAsTheWholeDocument_data();
    void copiedSelectionAsTheWholeDocument();
    void selectedTextJoinsPieces();
    void showingLaysOutOnlyWhatIsSeen();
    void mouseSelectsAndShiftExtends();
};

void TopicTextViewTest::drawsAsThePane_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("format");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<std::vector<TopicRange>>("links");
    QTest::addColumn<int>("selectionStart"); // -1: none
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<TopicRange>("mark"); // length 0: none
    QTest::addColumn<int>("scroll");

    const std::vector<TopicRange> none;
    // The ranges are line, first character and length. { 6, 9, 6 } is "AH=0Fh" in the SeeAlso
    // line, and { 2, 4, 3 } takes the colon of "Desc:", the tab and the "s" after it, so one link
    // crosses from the label into the text.
    const std::vector<TopicRange> links { { 6, 9, 6 }, { 6, 16, 14 }, { 0, 0, 3 }, { 3, 0, 6 }, { 2, 4, 3 } };
    // The second link lies inside the first: 12 to 16 within 9 to 19. The third starts at 30 in a
    // line of 33 characters and runs past its end.
    const std::vector<TopicRange> overlapping { { 6, 9, 10 }, { 6, 12, 4 }, { 2, 30, 40 } };
    // Touching each other, a label and the heading.
    const std::vector<TopicRange> sideBySide { { 0, 4, 6 }, { 0, 10, 3 }, { 2, 0, 5 }, { 2, 5, 4 }, { 2, 9, 1 }, { 6, 0, 8 },
        { 6, 8, 1 }, { 7, 8, 5 }, { 7, 13, 3 } };
    const TopicRange noMark;
    QTest::newRow("plain, 8") << sampleTopic() << false << 8 << false << none << -1 << 0 << noMark << 0;
    QTest::newRow("formatted, 8") << sampleTopic() << true << 8 << false << none << -1 << 0 << noMark << 0;
    QTest::newRow("formatted, 14") << sampleTopic() << true << 14 << false << none << -1 << 0 << noMark << 0;
    QTest::newRow("formatted, 1252") << sampleTopic() << true << 10 << true << none << -1 << 0 << noMark << 0;
    QTest::newRow("links, 8") << sampleTopic() << true << 8 << false << links << -1 << 0 << noMark << 0;
    QTest::newRow("links, 14, 1252") << sampleTopic() << true << 14 << true << links << -1 << 0 << noMark << 0;
    QTest::newRow("links side by side, 9, 1252") << sampleTopic() << true << 9 << true << sideBySide << -1 << 0 << noMark << 0;
    QTest::newRow("links side by side, 20") << sampleTopic() << true << 20 << false << sideBySide << -1 << 0 << noMark << 0;
    QTest::newRow("links overlapping") << sampleTopic() << true << 10 << false << overlapping << -1 << 0 << noMark << 0;
    QTest::newRow("selection in a line") << sampleTopic() << true << 10 << false << links << 40 << 52 << noMark << 0;
    QTest::newRow("selection over lines") << sampleTopic() << true << 8 << false << links << 20 << 130 << noMark << 0;
    QTest::newRow("selection, 14, 1252") << sampleTopic() << true << 14 << true << none << 3 << 90 << noMark << 0;
    // The edit's cursor refuses 99999 and stays at 30, so the view has to draw the same as for no
    // selection there.
    QTest::newRow("selection past the end") << sampleTopic() << true << 10 << false << none << 30 << 99999 << noMark << 0;
    QTest::newRow("find mark") << sampleTopic() << true << 10 << false << none << -1 << 0 << TopicRange { 4, 9, 4 } << 0;
    QTest::newRow("scrolled") << sampleTopic() << true << 10 << false << links << -1 << 0 << noMark << 5;
    QTest::newRow("long line in pieces") << longLineTopic() << true << 10 << false << none << -1 << 0 << noMark << 0;
    QTest::newRow("empty") << QByteArray() << true << 10 << false << none << -1 << 0 << noMark << 0;
}

void TopicTextViewTest::drawsAsThePane()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, format);
    QFETCH(int, pointSize);
    QFETCH(bool, windows1252);
    QFETCH(std::vector<TopicRange>, links);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(TopicRange, mark);
    QFETCH(int, scroll);
    // Must come before the topic is shown, since the bytes are turned into characters under the
    // current code page.
    tavo::setListCodePage(windows1252 ? tavo::CodePage::Windows1252 : tavo::CodePage::Dos437);

    Pair pair(pointSize, QSize(420, 260));
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    pair.view->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), format, links);
    pair.pane->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), format, links);
    QCoreApplication::processEvents();
    if (selectionStart >= 0) {
        pair.pane->selectCharacters(selectionStart, selectionEnd);
        pair.view->select(selectionStart, selectionEnd);
        // The edit's selectCharacters also scrolls to its caret; the view needs this second call
        // to do the same, or the scroll bars would differ.
        pair.view->ensureCaretVisible();
    }
    if (mark.length) {
        QVERIFY(pair.pane->markRange(mark));
        const auto span = pair.view->spanOf(mark);
        QVERIFY(span);
        pair.view->setMark(span->first, span->second);
        // An empty selection puts the caret at the mark's start, as markRange does in the edit, so
        // both scroll to the same place.
        pair.view->select(span->first, span->first);
        pair.view->ensureCaretVisible();
    }
    if (scroll) {
        pair.pane->setScrollPosition(scroll);
        pair.view->verticalScrollBar()->setValue(scroll);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    // Compared before the pixels, so a different scroll position is reported by its value and not
    // as a count of differing pixels.
    QCOMPARE(pair.view->verticalScrollBar()->value(), pair.pane->verticalScrollBar()->value());
    QCOMPARE(pair.view->horizontalScrollBar()->value(), pair.pane->horizontalScrollBar()->value());
    const QImage pane = grabbed(*pair.pane);
    const QImage view = grabbed(*pair.view);
    const int differing = differingPixels(pane, view);
    if (differing) {
        // Kept for looking at after a failure. The names are fixed, so a later failing row
        // overwrites the pictures of an earlier one.
        pane.save(QDir::temp().filePath("topic_text_view_pane.png"));
        view.save(QDir::temp().filePath("topic_text_view_view.png"));
    }
    QCOMPARE(differing, 0);
}

void TopicTextViewTest::scrollBarsAsThePane_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");

    QTest::newRow("top") << sampleTopic() << 10 << -1 << 0;
    QTest::newRow("a hit below") << sampleTopic() << 10 << 1500 << 1504;
    // The text is 68 shorter than the bytes, so size - 68 is the end of the text and the hit is
    // its last two characters.
    QTest::newRow("a hit at the end") << sampleTopic() << 14 << int(sampleTopic().size()) - 70 << int(sampleTopic().size()) - 68;
    QTest::newRow("a hit far right") << longLineTopic() << 10 << 11 + 3000 << 11 + 3004;
    QTest::newRow("in the second piece") << longLineTopic() << 8 << 11 + 8193 + 50 << 11 + 8193 + 54;
}

void TopicTextViewTest::scrollBarsAsThePane()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pointSize);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);

    Pair pair(pointSize, QSize(420, 260));
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    pair.view->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true);
    pair.pane->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true, {});
    QCoreApplication::processEvents();
    if (selectionStart >= 0) {
        pair.pane->selectCharacters(selectionStart, selectionEnd);
        pair.view->select(selectionStart, selectionEnd);
        pair.view->ensureCaretVisible();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (Qt::Orientation orientation : { Qt::Vertical, Qt::Horizontal }) {
        const QScrollBar* ours = orientation == Qt::Vertical ? pair.view->verticalScrollBar() : pair.view->horizontalScrollBar();
        const QScrollBar* theirs = orientation == Qt::Vertical ? pair.pane->verticalScrollBar()
                                                               : pair.pane->horizontalScrollBar();
        // Visibility and page step are checked too: a bar shown in one widget alone takes room
        // from its viewport and so changes the range of the other bar.
        QCOMPARE(ours->isVisible(), theirs->isVisible());
        QCOMPARE(ours->maximum(), theirs->maximum());
        QCOMPARE(ours->pageStep(), theirs->pageStep());
        QCOMPARE(ours->value(), theirs->value());
    }
    QCOMPARE(differingPixels(grabbed(*pair.pane), grabbed(*pair.view)), 0);
}

void TopicTextViewTest::spansAsThePane_data()
{
    QTest::addColumn<TopicRange>("range");
    QTest::addColumn<int>("start"); // -1: not in the text
    QTest::addColumn<int>("end");

    // Line 1 starts at 10 ("LONG LINE" and its line end); its second piece
    // at 10 + 8192 + 1.
    QTest::newRow("heading") << TopicRange { 0, 0, 4 } << 0 << 4;
    QTest::newRow("first piece") << TopicRange { 1, 5, 3 } << 15 << 18;
    // Of the ten characters asked for, 8190 and 8191 are in the first piece. The span stops there,
    // at 8202, and doesn't go on into the next piece.
    QTest::newRow("cut at the piece's end") << TopicRange { 1, 8190, 10 } << 10 + 8190 << 10 + 8192;
    // The range counts characters of the line, while the span also counts the break between
    // pieces: character 8199 of the line is at 8210, not at 10 + 8199 = 8209.
    QTest::newRow("in the second piece") << TopicRange { 1, 8192 + 7, 2 } << 10 + 8193 + 7 << 10 + 8193 + 9;
    QTest::newRow("last line") << TopicRange { 2, 0, 5 } << -1 << 0;
    QTest::newRow("past a line's end") << TopicRange { 0, 9, 1 } << -1 << 0;
    QTest::newRow("no such line") << TopicRange { 9, 0, 1 } << -1 << 0;
}

void TopicTextViewTest::spansAsThePane()
{
    QFETCH(TopicRange, range);
    QFETCH(int, start);
    QFETCH(int, end);
    QByteArray bytes = "LONG LINE\r\n" + QByteArray(9000, 'x') + "\r\nafter";
    if (QByteArray(QTest::currentDataTag()) == "last line")
        bytes.chop(5);
    TopicTextView view;
    view.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), false);
    const auto span = view.spanOf(range);
    QCOMPARE(span.has_value(), start >= 0);
    // The check above has already returned if a span was missing or not expected, so start and end
    // are compared only where the row gives real positions.
    if (span) {
        QCOMPARE(span->first, start);
        QCOMPARE(span->second, end);
    }
    // The pane agrees.
    TopicPane pane;
    pane.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), false);
    QCOMPARE(pane.selectRange(range), start >= 0);
    if (start >= 0) {
        QCOMPARE(pane.selectionStart(), start);
        QCOMPARE(pane.selectionEnd(), end);
    }
}

void TopicTextViewTest::linksUnderThePointAsThePane()
{
    const QByteArray bytes = sampleTopic();
    const std::vector<TopicRange> links { { 6, 9, 6 }, { 6, 16, 14 }, { 2, 6, 3 } };
    Pair pair(10, QSize(420, 260));
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    pair.view->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true, links);
    pair.pane->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true, links);
    QCoreApplication::processEvents();
    // Every point of the lines with links, and beside and between them.
    int seen = 0;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 400; x += 1) {
            const auto theirs = pair.pane->linkAt({ x, y });
            const auto ours = pair.view->linkAt({ x, y });
            // -1 stands for no link in the message. The first point that differs ends the test, so
            // its coordinates are the topmost mismatch.
            if (theirs != ours)
                QFAIL(
                    qPrintable(QString("at %1,%2: %3 against %4").arg(x).arg(y).arg(theirs.value_or(-1)).arg(ours.value_or(-1))));
            seen += theirs.has_value();
        }
    // Two widgets that found no link anywhere would agree too; this makes sure that links were
    // really hit.
    QVERIFY(seen > 100);
}

void TopicTextViewTest::copiedSelectionAsTheWholeDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("format");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    // sampleTopic: "AH = 00h" starts at 29, "Desc:" at 38, "Return:" at 74.
    QTest::newRow("in the heading") << sampleTopic() << true << false << 4 << 12;
    QTest::newRow("from the heading on") << sampleTopic() << true << false << 20 << 45;
    QTest::newRow("a label and after it") << sampleTopic() << true << false << 38 << 60;
    // The anchor is after the position, so the copy must come out in text order whichever end the
    // caret is at.
    QTest::newRow("backwards over lines") << sampleTopic() << true << true << 150 << 40;
    QTest::newRow("up to a line's start") << sampleTopic() << true << false << 29 << 38;
    QTest::newRow("unformatted") << sampleTopic() << false << false << 30 << 100;
    QTest::newRow("everything") << sampleTopic() << true << false << 0 << int(sampleTopic().size());
    QTest::newRow("in a long line's second piece") << longLineTopic() << true << false << 10 + 8193 + 5 << 10 + 8193 + 40;
    QTest::newRow("over a long line's pieces") << longLineTopic() << true << false << 3 << 10 + 8193 + 40;
}

// A copy's text and formats are those the whole topic as one document gives
// for the same selection.
void TopicTextViewTest::copiedSelectionAsTheWholeDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, format);
    QFETCH(bool, windows1252);
    QFETCH(int, anchor);
    QFETCH(int, position);
    tavo::setListCodePage(windows1252 ? tavo::CodePage::Windows1252 : tavo::CodePage::Dos437);
    const std::string_view topic(bytes.constData(), std::size_t(bytes.size()));
    TopicPane pane;
    pane.showTopic(topic, format);
    // The "everything" row passes the size in bytes, which is more than the text's length. It is
    // cut here and again for the cursor below, which would otherwise refuse it and select nothing.
    pane.selectCharacters(anchor, std::min(position, pane.textLength()));
    const std::unique_ptr<QMimeData> copied = pane.copiedSelection();
    QVERIFY(copied);

    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(pane.tabStopDistance());
    // The look has to match the pane's, as fonts and colours end up in the HTML that is compared.
    // 4 is Qt's default document margin, and a page of -1 by -1 sets no page size.
    const tavo::TopicDocumentLook look { pane.font(), option, 4, { -1, -1 }, pane.palette() };
    const std::unique_ptr<QTextDocument> whole = tavo::topicDocument(topic, format, look);
    QTextCursor same(whole.get());
    same.setPosition(anchor);
    same.setPosition(std::min(position, pane.textLength()), QTextCursor::KeepAnchor);
    QCOMPARE(copied->html(), QTextDocumentFragment(same).toHtml());
    QCOMPARE(copied->text(), tavo::selectedLines(same));
}

void TopicTextViewTest::selectedTextJoinsPieces()
{
    const QByteArray bytes = "one\r\n" + QByteArray(8192, 'a') + QByteArray(10, 'b') + "\r\nthree\r\n";
    TopicTextView view;
    view.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), false);
    // "one", the 8192 letters a, the 10 letters b, "three" and the empty line after the last line
    // end.
    QCOMPARE(view.pieceCount(), 5);
    view.select(1, 4 + 8192 + 1 + 10 + 4);
    QCOMPARE(view.selectedText(), QString("ne\n" + QString(8192, 'a') + QString(10, 'b') + "\nthr"));
    view.selectAll();
    QCOMPARE(view.selectedText(), QString("one\n" + QString(8192, 'a') + QString(10, 'b') + "\nthree\n"));
    // Given backwards: 2 to 9 is the "e" of "one", its line end and five letters a.
    view.select(9, 2);
    QCOMPARE(view.selectedText(), QString("e\naaaaa"));
}

void TopicTextViewTest::showingLaysOutOnlyWhatIsSeen()
{
    QByteArray bytes = "HEADING\r\n";
    for (int i = 0; i < 5000; ++i)
        bytes += "Line " + QByteArray::number(i) + ": some text\r\n";
    Pair pair(10, QSize(420, 260));
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    pair.view->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true);
    QCoreApplication::processEvents();
    // What is seen at the top and the last page the scroll bar needs.
    QVERIFY2(pair.view->laidOutPieces() < 60, qPrintable(QString::number(pair.view->laidOutPieces())));
    // The heading, 5000 lines and the empty line after the last line end.
    QCOMPARE(pair.view->pieceCount(), 5002);
}

void TopicTextViewTest::mouseSelectsAndShiftExtends()
{
    const QByteArray bytes = sampleTopic();
    Pair pair(10, QSize(420, 260));
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    pair.view->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), true);
    QCoreApplication::processEvents();
    QWidget* viewport = pair.view->viewport();
    // One pixel right of the character's left edge, so the nearest gap is the one before it, and a
    // few pixels down to be within the line.
    const QPoint start = pair.view->pointOf(29) + QPoint(1, 3);
    const QPoint end = pair.view->pointOf(35) + QPoint(1, 3);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    QCOMPARE(pair.view->selectedText(), QString("AH = 0"));
    // Shift keeps the anchor at 29 from the drag and moves the other end to 39, past the line end
    // and the "D" at 38.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pair.view->pointOf(39) + QPoint(1, 3));
    QCOMPARE(pair.view->selectedText(), QString("AH = 00h\nD"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, start);
    QVERIFY(!pair.view->hasSelection());
    // Position 40 is the "s" of "Desc:". A double click takes the word and leaves out the colon.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pair.view->pointOf(40) + QPoint(1, 3));
    QCOMPARE(pair.view->selectedText(), QString("Desc"));
    // Keys go to the view itself, while the mouse events above go to its viewport, the child
    // widget that receives them in a scroll area.
    QTest::keyClick(pair.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pair.view->selectionEnd(), pair.view->textLength());
}

// Starts a QApplication, which widgets need. The moc file is included after it because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TopicTextViewTest)
#include "topic_text_view_test.moc"
