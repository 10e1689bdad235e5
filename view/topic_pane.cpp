#include "view/topic_pane.h"

#include "view/display_lines.h"
#include "view/pane_tab_stops.h"
#include "view/topic_document.h"
#include "view/topic_export.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace tavo {

namespace {

QTextCharFormat plainFormat(const QPlainTextEdit& pane)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    format.setForeground(pane.palette().color(QPalette::Active, QPalette::Text));
    return format;
}

// The index of the link at `nearest` (the cursor Qt puts nearest to a
// point), looking at the character on the point's side of it.
std::optional<int> linkIndexAt(const QTextCursor& nearest, const QRect& caret, QPoint point)
{
    if (nearest.isNull())
        return std::nullopt;
    // The character left of the caret when the point is left of it.
    const bool before = point.x() < caret.left();
    const int position = nearest.position() - (before ? 1 : 0);
    const QTextBlock block = nearest.document()->findBlock(position);
    if (!block.isValid() || position < block.position() || position >= block.position() + block.length() - 1)
        return std::nullopt;
    // A point beside the line's end, or above or below the line, is on nothing.
    if (point.y() < caret.top() || point.y() > caret.bottom())
        return std::nullopt;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length()) {
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor())
                return std::nullopt;
            bool ok = false;
            const int index = format.anchorHref().toInt(&ok);
            return ok ? std::optional<int>(index) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Built from the raw selection rather than the pane's own copy, whose plain
// text turns no-break spaces (byte 0xA0 of the list) into blanks.
std::unique_ptr<QMimeData> mimeDataOf(const QTextCursor& selection)
{
    if (!selection.hasSelection())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QTextDocumentFragment(selection).toHtml());
    data->setText(selectedLines(selection));
    return data;
}

} // namespace

TopicPane::TopicPane(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    keepTabStopsEveryEightColumns(*this);
}

void TopicPane::showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links)
{
    // The new text goes into a document of its own, built before any
    // layout is attached to it: filling the shown document would lay out
    // every line as it comes, and reformatting the old one costs more than
    // building the new one. It takes over the pane's text settings.
    const QTextCharFormat plain = plainFormat(*this);
    QTextDocument* old = document();
    m_links = std::move(links);
    m_bytes.assign(bytes.data(), bytes.size());
    m_format = format;
    const TopicDocumentLook look { old->defaultFont(), old->defaultTextOption(), old->documentMargin(), old->pageSize(), palette() };
    QTextDocument* next = topicDocument(bytes, format, m_links, look, this, &m_splitLines).release();
    next->setUndoRedoEnabled(old->isUndoRedoEnabled());
    // Attached only now, so that nothing is laid out while the text goes in;
    // this layout then lays out a block only when it comes into sight.
    next->setDocumentLayout(new QPlainTextDocumentLayout(next));

    // The pane deletes a document of its own making; ours are children of
    // the pane, and freeing a long one takes a millisecond or two, so that
    // waits until the new text is on the screen.
    const bool ours = old->parent() == this;
    setDocument(next);
    if (ours)
        old->deleteLater();

    // A new topic is shown from its top left corner, wherever the old
    // one was scrolled to.
    setTextCursor(QTextCursor(next));
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    setCurrentCharFormat(plain);
    emit topicReplaced();
}

void TopicPane::clearTopic()
{
    m_links.clear();
    m_bytes.clear();
    m_format = false;
    m_splitLines = false;
    clear();
    emit topicReplaced();
}

QString TopicPane::shownText() const
{
    QString text;
    text.reserve(textLength());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += QChar('\n');
        text += block.text();
    }
    return text;
}

int TopicPane::pieceCount() const
{
    return document()->blockCount();
}

QString TopicPane::pieceText(int piece) const
{
    return document()->findBlockByNumber(piece).text();
}

int TopicPane::pieceStart(int piece) const
{
    const QTextBlock block = document()->findBlockByNumber(piece);
    return block.isValid() ? block.position() : -1;
}

int TopicPane::pieceOf(int position) const
{
    return document()->findBlock(position).blockNumber();
}

bool TopicPane::pieceContinuesLine(int piece) const
{
    return continuesLine(document()->findBlockByNumber(piece));
}

QTextCharFormat TopicPane::formatAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (block.isValid() && position < block.position() + block.length() - 1) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (position >= fragment.position() && position < fragment.position() + fragment.length())
                return fragment.charFormat();
        }
    }
    QTextCursor at(document());
    at.setPosition(std::clamp(position, 0, textLength()));
    return at.charFormat();
}

std::optional<std::pair<int, int>> TopicPane::spanOf(const TopicRange& range) const
{
    return documentSpan(*document(), range, m_splitLines);
}

std::optional<int> TopicPane::linkAt(QPoint viewportPoint) const
{
    if (m_links.empty())
        return std::nullopt;
    const QTextCursor nearest = cursorForPosition(viewportPoint);
    return linkIndexAt(nearest, cursorRect(nearest), viewportPoint);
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
    const QTextDocument* text = document();
    QTextBlock block = firstBlockOf(*text, range.line, m_splitLines);
    if (!block.isValid())
        return false;
    int at = int(range.column);
    while (at >= block.length() - 1 && block.next().isValid() && continuesLine(block.next())) {
        at -= block.length() - 1;
        block = block.next();
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(at, block.length() - 1));
    cursor.setPosition(std::min(cursor.position() + int(range.length), text->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection mark;
    mark.cursor = cursor;
    mark.format.setBackground(palette().color(QPalette::Highlight));
    mark.format.setForeground(palette().color(QPalette::HighlightedText));
    setExtraSelections({ mark });
    QTextCursor caret(cursor);
    caret.clearSelection();
    setTextCursor(caret);
    ensureCursorVisible();
    return true;
}

int TopicPane::textLength() const
{
    // The document counts the paragraph separator after its last block.
    return document()->characterCount() - 1;
}

int TopicPane::findText(const QString& text, int from, bool matchCase, bool wholeWords) const
{
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor found = document()->find(text, from, flags);
    return found.isNull() ? -1 : found.selectionStart();
}

void TopicPane::selectCharacters(int anchor, int position)
{
    QTextCursor selection(document());
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    ensureCursorVisible();
}

void TopicPane::placeCaret(int position)
{
    QTextCursor caret(document());
    caret.setPosition(position);
    setTextCursor(caret);
}

bool TopicPane::hasSelection() const
{
    return textCursor().hasSelection();
}

int TopicPane::caretPosition() const
{
    return textCursor().position();
}

int TopicPane::selectionAnchor() const
{
    return textCursor().anchor();
}

int TopicPane::selectionStart() const
{
    return textCursor().selectionStart();
}

int TopicPane::selectionEnd() const
{
    return textCursor().selectionEnd();
}

QString TopicPane::selectedText() const
{
    return selectedLines(textCursor());
}

std::optional<std::pair<int, int>> TopicPane::markedSpan() const
{
    const QList<QTextEdit::ExtraSelection> marks = extraSelections();
    if (marks.isEmpty())
        return std::nullopt;
    return std::make_pair(marks.front().cursor.selectionStart(), marks.front().cursor.selectionEnd());
}

int TopicPane::positionAt(QPoint viewportPoint) const
{
    return cursorForPosition(viewportPoint).position();
}

QRect TopicPane::caretRect(int position) const
{
    QTextCursor at(document());
    at.setPosition(std::clamp(position, 0, textLength()));
    return cursorRect(at);
}

QString TopicPane::wordAt(QPoint viewportPoint) const
{
    if (!viewport()->rect().contains(viewportPoint))
        return {};
    QTextCursor cursor = cursorForPosition(viewportPoint);
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

std::unique_ptr<QTextDocument> TopicPane::plainCopy() const
{
    const QTextDocument* shown = document();
    const TopicDocumentLook look { shown->defaultFont(), shown->defaultTextOption(), shown->documentMargin(), shown->pageSize(), palette() };
    return topicDocument(m_bytes, m_format, {}, look);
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
    const std::unique_ptr<QTextDocument> copy = plainCopy();
    QTextCursor same(copy.get());
    same.setPosition(selectionAnchor());
    same.setPosition(caretPosition(), QTextCursor::KeepAnchor);
    return mimeDataOf(same);
}

std::string TopicPane::savedBytes() const
{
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

} // namespace tavo
