/*
 * Holds a topic's pane together: positions in the shown text are answered from the pieces of
 * TopicTextView, and documents are built on demand for copy, save and print. Showing or clearing a
 * topic first drops what was derived from the old one (the cached first pieces and the mark), then
 * lets the base change the text, then emits topicReplaced. Line and byte ranges become character
 * positions through spanOf or, for the mark, the first pieces. Copy, save and print go through
 * plainCopy to topicDocument, so the view's own text and selection are left alone.
 */
#include "view/topic_pane.h"

#include "text/lines.h"
#include "view/display_lines.h"
#include "view/topic_document.h"
#include "view/topic_export.h"

#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace tavo {

namespace {

std::unique_ptr<QMimeData> mimeDataOf(const QTextCursor& selection)
{
    // Null here reaches the clipboard functions, which then leave the clipboard's contents as they
    // are.
    if (!selection.hasSelection())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QTextDocumentFragment(selection).toHtml());
    // Not the fragment's plain text, which turns no-break spaces (byte 0xA0
    // of the list) into blanks.
    data->setText(selectedLines(selection));
    return data;
}

} // namespace

TopicPane::TopicPane(QWidget* parent)
    : TopicTextView(parent)
{
}

void TopicPane::showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links)
{
    // Kept because plainCopy needs it long after this call, whenever a copy is made.
    m_format = format;
    m_firstPieces.clear();
    clearMark();
    TopicTextView::showTopic(bytes, format, std::move(links));
    // Emitted last, so a slot that asks the pane for its text or pieces gets the new topic's.
    emit topicReplaced();
}

void TopicPane::clearTopic()
{
    m_format = false;
    m_firstPieces.clear();
    clearMark();
    TopicTextView::clearTopic();
    emit topicReplaced();
}

QString TopicPane::shownText() const
{
    return textBetween(0, -1);
}

int TopicPane::pieceCount() const
{
    // The base may count no pieces at all; pieceText, pieceStart and pieceOf keep to the same
    // rule, giving piece 0 as empty and starting at 0.
    return std::max(1, TopicTextView::pieceCount());
}

QString TopicPane::pieceText(int piece) const
{
    return piece >= 0 && piece < TopicTextView::pieceCount() ? TopicTextView::pieceText(piece) : QString();
}

int TopicPane::pieceStart(int piece) const
{
    if (piece < 0 || piece >= pieceCount())
        return -1;
    return TopicTextView::pieceCount() ? pieceStartOf(piece) : 0;
}

int TopicPane::pieceOf(int position) const
{
    return TopicTextView::pieceCount() ? TopicTextView::pieceOf(std::clamp(position, 0, textLength())) : 0;
}

const std::vector<int>& TopicPane::firstPieces() const
{
    // An empty cache means not worked out yet, so it must be cleared whenever the topic's bytes
    // change.
    if (m_firstPieces.empty()) {
        int piece = 0;
        for (const std::string_view line : topicLines(topicBytes())) {
            m_firstPieces.push_back(piece);
            // Rounded up: a line one byte longer than two full pieces takes three, and an empty
            // line still takes one. Counting bytes matches the pieces topicDocument cuts by
            // characters only while each byte becomes one character.
            piece += std::max<int>(1,
                int((line.size() + std::size_t(kDisplayPieceLength) - 1) / std::size_t(kDisplayPieceLength)));
        }
    }
    return m_firstPieces;
}

QTextCharFormat TopicPane::formatAt(int position) const
{
    if (!TopicTextView::pieceCount())
        return {};
    const int piece = pieceOf(position);
    // With a piece of 5 characters starting at 10, position 15 is looked up as 14; in an empty
    // piece the position stays put.
    const int start = pieceStart(piece);
    // At a piece's end the character before it, as the caret there takes it.
    if (position == start + int(pieceText(piece).size()) && position > start)
        --position;
    int from = 0;
    int to = 0;
    return characterFormat(position, &from, &to);
}

bool TopicPane::selectRange(const TopicRange& range)
{
    const auto span = spanOf(range);
    if (!span)
        return false;
    selectCharacters(span->first, span->second);
    return true;
}

bool TopicPane::selectRangeAtTop(const TopicRange& range)
{
    const auto span = spanOf(range);
    if (!span)
        return false;
    // Scrolled to the end first, the caret's line then comes to the top.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    selectCharacters(span->first, span->second);
    return true;
}

bool TopicPane::markRange(const TopicRange& range)
{
    const std::vector<int>& firsts = firstPieces();
    if (range.line < 0 || std::size_t(range.line) >= firsts.size())
        return false;
    int piece = firsts[std::size_t(range.line)];
    // The line's last piece is the one before the next line's first, or the text's last piece for
    // the last line.
    const int last = (std::size_t(range.line) + 1 < firsts.size() ? firsts[std::size_t(range.line) + 1] : pieceCount()) - 1;
    int at = int(std::min<std::size_t>(range.column, std::size_t(textLength())));
    // With pieces of 100 characters, column 250 ends 50 into the third. A column just at a piece's
    // end moves to the next piece, but never out of the line.
    while (at >= int(pieceText(piece).size()) && piece < last) {
        at -= int(pieceText(piece).size());
        ++piece;
    }
    // A column beyond the line's end is held at that end.
    const int start = pieceStart(piece) + std::min(at, int(pieceText(piece).size()));
    const int end = int(std::min<std::size_t>(std::size_t(start) + range.length, std::size_t(textLength())));
    setMark(start, end);
    placeCaret(start);
    return true;
}

void TopicPane::selectCharacters(int anchor, int position)
{
    select(anchor, position);
    ensureCaretVisible();
}

void TopicPane::placeCaret(int position)
{
    // Anchor and caret together: any selection is given up.
    select(position, position);
    ensureCaretVisible();
}

std::unique_ptr<QTextDocument> TopicPane::plainCopy(std::string_view bytes, int firstLine) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance());
    const TopicDocumentLook look { font(), option, 4, { -1, -1 }, palette() };
    return topicDocument(bytes, m_format, look, firstLine);
}

std::unique_ptr<QTextDocument> TopicPane::plainCopy() const
{
    return plainCopy(topicBytes(), 0);
}

std::unique_ptr<QMimeData> TopicPane::copiedTopic() const
{
    // A copy of its own: the pane's selection is never touched, so nothing
    // repaints and the view does not scroll to the caret.
    const std::unique_ptr<QTextDocument> copy = plainCopy();
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    return mimeDataOf(all);
}

std::unique_ptr<QMimeData> TopicPane::copiedSelection() const
{
    if (!hasSelection())
        return nullptr;
    // A document of the selected lines alone: their text and formats are
    // those of the whole topic's, and a copy costs what is selected.
    const int firstPiece = firstPieces()[std::size_t(pieceLine(pieceOf(selectionStart())))];
    // The copy begins at its first line's first piece, so labels are found and long lines cut just
    // as in the whole topic; it may stop at a piece within the last line.
    const int lastPiece = pieceOf(selectionEnd());
    const std::size_t from = pieceByte(firstPiece);
    const std::size_t to = pieceByte(lastPiece) + std::size_t(pieceLength(lastPiece));
    const std::unique_ptr<QTextDocument> copy = plainCopy(topicBytes().substr(from, to - from), pieceLine(firstPiece));
    const int start = pieceStart(firstPiece);
    QTextCursor same(copy.get());
    // Shifted to the copy's own start: if its first piece starts at 120, anchor 150 and caret 130
    // become 30 and 10, the direction kept.
    same.setPosition(selectionAnchor() - start);
    same.setPosition(caretPosition() - start, QTextCursor::KeepAnchor);
    return mimeDataOf(same);
}

std::string TopicPane::savedBytes() const
{
    // The pieces of a long line are joined again by topicSaveBytes, which adds no line end before
    // a continuation.
    return topicSaveBytes(*plainCopy());
}

std::unique_ptr<QTextDocument> TopicPane::printedCopy() const
{
    return plainCopy();
}

int TopicPane::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void TopicPane::setScrollPosition(int value)
{
    verticalScrollBar()->setValue(value);
}

void TopicPane::changeEvent(QEvent* event)
{
    // A distance set for one font does not hold for another.
    if (event->type() == QEvent::FontChange)
        setTabStopDistance(0);
    TopicTextView::changeEvent(event);
}

} // namespace tavo
