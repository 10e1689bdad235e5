#include "view/topic_pane.h"

#include "text/lines.h"
#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/pane_links.h"
#include "view/pane_tab_stops.h"
#include "view/topic_colours.h"
#include "view/topic_export.h"
#include "view/topic_format.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cstring>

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

QTextCharFormat accentFormat(const QPlainTextEdit& pane, const QColor& colour)
{
    QTextCharFormat format = plainFormat(pane);
    format.setForeground(colour);
    return format;
}

// The first block of the line: the blocks of the document, counted with
// every continuation taken as part of the line before it.
QTextBlock firstBlockOf(const QTextDocument& document, int line, bool split)
{
    // Most topics have no line long enough to be split: the block is the line.
    if (!split)
        return document.findBlockByNumber(line);
    int seen = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!continuesLine(block))
            ++seen;
        if (seen == line)
            return block;
    }
    return {};
}

// The document positions of a range: a column past a block's end goes on
// in the next piece of its line; the range ends with its piece.
std::optional<std::pair<int, int>> documentSpan(const QTextDocument& document, const TopicRange& range, bool split)
{
    QTextBlock block = firstBlockOf(document, range.line, split);
    std::size_t column = range.column;
    while (block.isValid() && column >= std::size_t(block.length() - 1)) {
        const QTextBlock next = block.next();
        if (!next.isValid() || !continuesLine(next))
            return std::nullopt;
        column -= std::size_t(block.length() - 1);
        block = next;
    }
    if (!block.isValid())
        return std::nullopt;
    const int start = block.position() + int(column);
    const int end = block.position() + int(std::min(column + range.length, std::size_t(block.length() - 1)));
    return std::make_pair(start, end);
}

// Draws the ranges as links, each anchor naming its index. Changes formats
// only, never text; the former look stays in properties of its own.
void applyLinkFormats(QTextDocument& document, const std::vector<TopicRange>& ranges, bool split, const QPalette& palette)
{
    if (ranges.empty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(topicColours(palette).link);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto span = documentSpan(document, ranges[i], split);
        if (!span)
            continue;
        link.setAnchorHref(QString::number(i));
        // What the link's first character looked like, to be given back when printed or copied.
        QTextCursor first(&document);
        first.setPosition(span->first + 1);
        const QTextCharFormat former = first.charFormat();
        if (former.hasProperty(QTextFormat::ForegroundBrush))
            link.setProperty(kLinkFormerForeground, former.foreground());
        else
            link.clearProperty(kLinkFormerForeground);
        link.setProperty(kLinkFormerUnderline, former.fontUnderline());
        cursor.setPosition(span->first);
        cursor.setPosition(span->second, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
    cursor.endEditBlock();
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
    if (selectionHasLinks(selection)) {
        std::unique_ptr<QTextDocument> plain(selection.document()->clone());
        removeLinks(*plain);
        QTextCursor same(plain.get());
        same.setPosition(selection.anchor());
        same.setPosition(selection.position(), QTextCursor::KeepAnchor);
        data->setHtml(QTextDocumentFragment(same).toHtml());
    } else {
        data->setHtml(QTextDocumentFragment(selection).toHtml());
    }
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
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes = bytes.substr(0, std::size_t(static_cast<const char*>(nul) - bytes.data()));

    const std::vector<std::string_view> lines = topicLines(bytes);
    QString text;
    text.reserve(qsizetype(bytes.size()));
    // Where each line starts and ends in the text, and the blocks that
    // continue a line too long to be laid out in one piece.
    std::vector<qsizetype> lineStarts;
    std::vector<qsizetype> lineEnds;
    lineStarts.reserve(lines.size());
    lineEnds.reserve(lines.size());
    std::vector<int> continuations;
    int blocks = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += QChar('\n');
        lineStarts.push_back(text.size());
        ++blocks;
        if (lines[i].size() <= std::size_t(kDisplayPieceLength)) {
            text += fromListText(lines[i]);
        } else {
            const QString line = fromListText(lines[i]);
            for (qsizetype at = 0; at < line.size(); at += kDisplayPieceLength) {
                if (at) {
                    text += QChar('\n');
                    continuations.push_back(blocks++);
                }
                text += QStringView(line).mid(at, kDisplayPieceLength);
            }
        }
        lineEnds.push_back(text.size());
    }

    // The new text goes into a document of its own, built before any
    // layout is attached to it: filling the shown document would lay out
    // every line as it comes, and reformatting the old one costs more than
    // building the new one. It takes over the pane's text settings.
    const QTextCharFormat plain = plainFormat(*this);
    QTextDocument* old = document();
    auto* next = new QTextDocument(this);
    next->setUndoRedoEnabled(false);
    next->setDefaultFont(old->defaultFont());
    next->setDefaultTextOption(old->defaultTextOption());
    next->setDocumentMargin(old->documentMargin());
    next->setPageSize(old->pageSize());

    m_links = std::move(links);
    m_splitLines = !continuations.empty();

    // The runs of the text formats: each reaches from the end of the one
    // before to its own end.
    struct Run {
        qsizetype end;
        const QTextCharFormat* format;
    };
    std::vector<Run> runs;
    QTextCharFormat heading;
    QTextCharFormat label;
    if (format && !lines.empty()) {
        const TopicColours colours = topicColours(palette());
        heading = accentFormat(*this, colours.title);
        heading.setFontWeight(QFont::Bold);
        label = accentFormat(*this, colours.label);
        label.setFontUnderline(true);
        runs.push_back({ lineEnds[0], &heading });
        for (const TopicLabel& l : topicLabels(lines)) {
            // A label lies within its line's first piece.
            const qsizetype start = lineStarts[std::size_t(l.line)];
            runs.push_back({ start, &plain });
            runs.push_back({ start + std::min(qsizetype(l.length), qsizetype(kDisplayPieceLength)), &label });
        }
    }
    runs.push_back({ text.size(), &plain });

    // Where each link stands in the text: a column past a piece's end goes
    // on in the next piece of its line, and the link ends with its piece.
    struct Span {
        qsizetype start;
        qsizetype end;
        int index;
    };
    std::vector<Span> spans;
    spans.reserve(m_links.size());
    bool inOrder = true;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const TopicRange& range = m_links[i];
        if (range.line < 0 || std::size_t(range.line) >= lines.size())
            continue;
        const std::size_t lineLength = lines[std::size_t(range.line)].size();
        if (range.column >= lineLength)
            continue;
        const std::size_t piece = range.column / std::size_t(kDisplayPieceLength);
        const std::size_t within = range.column % std::size_t(kDisplayPieceLength);
        const std::size_t pieceLength = std::min(lineLength - piece * std::size_t(kDisplayPieceLength), std::size_t(kDisplayPieceLength));
        const qsizetype start = lineStarts[std::size_t(range.line)] + qsizetype(piece * (std::size_t(kDisplayPieceLength) + 1) + within);
        const qsizetype end = start + qsizetype(std::min(range.length, pieceLength - within));
        if (!spans.empty() && start < spans.back().end)
            inOrder = false;
        spans.push_back({ start, end, int(i) });
    }

    // Built in one pass, each run inserted with its own format; links in
    // order are inserted as links, their former look kept in properties of
    // their own, so that nothing is formatted twice.
    QTextCursor cursor(next);
    cursor.beginEditBlock();
    qsizetype done = 0;
    auto insert = [&](qsizetype end, const QTextCharFormat& runFormat) {
        if (end <= done)
            return;
        cursor.insertText(text.mid(done, end - done), runFormat);
        done = end;
    };
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(topicColours(palette()).link);
    std::size_t run = 0;
    // The base format's runs from `done` up to `end`, each merged with `over` when given.
    auto insertRuns = [&](qsizetype end, const QTextCharFormat* over) {
        while (done < end) {
            while (runs[run].end <= done)
                ++run;
            const qsizetype to = std::min(end, runs[run].end);
            if (over) {
                QTextCharFormat merged = *runs[run].format;
                merged.merge(*over);
                insert(to, merged);
            } else {
                insert(to, *runs[run].format);
            }
        }
    };
    if (inOrder) {
        for (const Span& span : spans) {
            insertRuns(span.start, nullptr);
            if (span.end <= span.start)
                continue;
            while (runs[run].end <= span.start)
                ++run;
            // What the link's first character looked like, to be given back when printed or copied.
            const QTextCharFormat& former = *runs[run].format;
            link.setAnchorHref(QString::number(span.index));
            if (former.hasProperty(QTextFormat::ForegroundBrush))
                link.setProperty(kLinkFormerForeground, former.foreground());
            else
                link.clearProperty(kLinkFormerForeground);
            link.setProperty(kLinkFormerUnderline, former.fontUnderline());
            insertRuns(span.end, &link);
        }
    }
    insertRuns(text.size(), nullptr);
    cursor.endEditBlock();
    for (const int number : continuations) {
        QTextBlock block = next->findBlockByNumber(number);
        markAsContinuation(block);
    }
    // Links out of order, or overlapping, are laid over the text afterwards.
    if (!inOrder)
        applyLinkFormats(*next, m_links, m_splitLines, palette());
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

std::unique_ptr<QMimeData> TopicPane::copiedTopic() const
{
    // A cursor of its own: the pane's selection is never touched, so nothing
    // repaints and the view does not scroll to the caret.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    return mimeDataOf(all);
}

std::unique_ptr<QMimeData> TopicPane::copiedSelection() const
{
    return mimeDataOf(textCursor());
}

std::string TopicPane::savedBytes() const
{
    return topicSaveBytes(*document());
}

std::unique_ptr<QTextDocument> TopicPane::printedCopy() const
{
    std::unique_ptr<QTextDocument> copy(document()->clone());
    removeLinks(*copy);
    return copy;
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
