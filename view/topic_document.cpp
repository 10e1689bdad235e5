#include "view/topic_document.h"

#include "text/lines.h"
#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/topic_colours.h"
#include "view/topic_format.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace tavo {

namespace {

QTextCharFormat plainFormat(const QPalette& palette)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    format.setForeground(palette.color(QPalette::Active, QPalette::Text));
    return format;
}

QTextCharFormat accentFormat(const QPalette& palette, const QColor& colour)
{
    QTextCharFormat format = plainFormat(palette);
    format.setForeground(colour);
    return format;
}

} // namespace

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

namespace {

// Draws the ranges as links, each anchor naming its index. Changes formats
// only, never text.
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
        cursor.setPosition(span->first);
        cursor.setPosition(span->second, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
    cursor.endEditBlock();
}

} // namespace

std::unique_ptr<QTextDocument> topicDocument(std::string_view bytes, bool format, const std::vector<TopicRange>& links,
    const TopicDocumentLook& look, QObject* parent, bool* splitLines)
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

    // The settings go in before the text, and no layout is attached: one
    // would lay out every line as it comes.
    const QTextCharFormat plain = plainFormat(look.palette);
    auto next = std::make_unique<QTextDocument>(parent);
    next->setUndoRedoEnabled(false);
    next->setDefaultFont(look.font);
    next->setDefaultTextOption(look.option);
    next->setDocumentMargin(look.margin);
    next->setPageSize(look.pageSize);

    const bool split = !continuations.empty();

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
        const TopicColours colours = topicColours(look.palette);
        heading = accentFormat(look.palette, colours.title);
        heading.setFontWeight(QFont::Bold);
        label = accentFormat(look.palette, colours.label);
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
    spans.reserve(links.size());
    bool inOrder = true;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const TopicRange& range = links[i];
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
    // order are inserted as links, so that nothing is formatted twice.
    QTextCursor cursor(next.get());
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
    link.setForeground(topicColours(look.palette).link);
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
            link.setAnchorHref(QString::number(span.index));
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
        applyLinkFormats(*next, links, split, look.palette);
    next->setUndoRedoEnabled(false);
    if (splitLines)
        *splitLines = split;
    return next;
}

} // namespace tavo
