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

std::unique_ptr<QTextDocument> topicDocument(std::string_view bytes, bool format, const TopicDocumentLook& look, int firstLine)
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
    auto next = std::make_unique<QTextDocument>();
    next->setUndoRedoEnabled(false);
    next->setDefaultFont(look.font);
    next->setDefaultTextOption(look.option);
    next->setDocumentMargin(look.margin);
    next->setPageSize(look.pageSize);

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
        if (firstLine == 0)
            runs.push_back({ lineEnds[0], &heading });
        for (std::size_t i = firstLine == 0 ? 1 : 0; i < lines.size(); ++i) {
            const int length = topicLabelLength(lines[i]);
            if (!length)
                continue;
            // A label lies within its line's first piece.
            const qsizetype start = lineStarts[i];
            runs.push_back({ start, &plain });
            runs.push_back({ start + std::min(qsizetype(length), qsizetype(kDisplayPieceLength)), &label });
        }
    }
    runs.push_back({ text.size(), &plain });

    // Built in one pass, each run inserted with its own format.
    QTextCursor cursor(next.get());
    cursor.beginEditBlock();
    qsizetype done = 0;
    for (const Run& run : runs) {
        if (run.end <= done)
            continue;
        cursor.insertText(text.mid(done, run.end - done), *run.format);
        done = run.end;
    }
    cursor.endEditBlock();
    for (const int number : continuations) {
        QTextBlock block = next->findBlockByNumber(number);
        markAsContinuation(block);
    }
    return next;
}

} // namespace tavo
