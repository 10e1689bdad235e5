#include "links/link_format.h"

#include "view/display_lines.h"
#include "view/pane_links.h"

#include <QTextBlock>

namespace tavo {

namespace {

// The first block of the line: the blocks of the document, counted with
// every continuation taken as part of the line before it.
QTextBlock firstBlockOf(QTextDocument& document, int line, bool split)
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

} // namespace

bool hasSplitLines(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (continuesLine(block))
            return true;
    return false;
}

std::optional<std::pair<int, int>> documentSpan(QTextDocument& document, const LinkRange& range, bool split)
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

void applyLinkFormats(QTextDocument& document, const std::vector<LinkRange>& ranges, const QPalette& palette)
{
    if (ranges.empty())
        return;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    const bool split = hasSplitLines(document);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(palette.color(QPalette::Active, QPalette::Link));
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
    document.setUndoRedoEnabled(undo);
}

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

} // namespace tavo
