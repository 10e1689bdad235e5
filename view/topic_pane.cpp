#include "view/topic_pane.h"

#include "text/lines.h"
#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/topic_format.h"

#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstring>
#include <vector>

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

QTextCharFormat highlightFormat(const QPlainTextEdit& pane)
{
    QTextCharFormat format = plainFormat(pane);
    format.setForeground(pane.palette().color(QPalette::Active, QPalette::Highlight));
    return format;
}

} // namespace

void showTopicText(QPlainTextEdit& pane, std::string_view bytes, bool format, const TopicDecoration& decorate)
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
    const QTextCharFormat plain = plainFormat(pane);
    QTextDocument* old = pane.document();
    auto* document = new QTextDocument(&pane);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(old->defaultFont());
    document->setDefaultTextOption(old->defaultTextOption());
    document->setDocumentMargin(old->documentMargin());
    document->setPageSize(old->pageSize());

    // Built in one pass, each run inserted with its own format: a plain
    // run reaches from the end of one highlight to the start of the next.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    qsizetype done = 0;
    auto insert = [&](qsizetype end, const QTextCharFormat& runFormat) {
        if (end <= done)
            return;
        cursor.insertText(text.mid(done, end - done), runFormat);
        done = end;
    };
    if (format && !lines.empty()) {
        QTextCharFormat heading = highlightFormat(pane);
        heading.setFontWeight(QFont::Bold);
        QTextCharFormat label = highlightFormat(pane);
        label.setFontUnderline(true);
        insert(lineEnds[0], heading);
        for (const TopicLabel& l : topicLabels(lines)) {
            // A label lies within its line's first piece.
            const qsizetype start = lineStarts[std::size_t(l.line)];
            insert(start, plain);
            insert(start + std::min(qsizetype(l.length), qsizetype(kDisplayPieceLength)), label);
        }
    }
    insert(text.size(), plain);
    cursor.endEditBlock();
    for (const int number : continuations) {
        QTextBlock block = document->findBlockByNumber(number);
        markAsContinuation(block);
    }
    if (decorate)
        decorate(*document);
    document->setUndoRedoEnabled(old->isUndoRedoEnabled());
    // Attached only now, so that nothing is laid out while the text goes in;
    // this layout then lays out a block only when it comes into sight.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));

    // The pane deletes a document of its own making; ours are children of
    // the pane, and freeing a long one takes a millisecond or two, so that
    // waits until the new text is on the screen.
    const bool ours = old->parent() == &pane;
    pane.setDocument(document);
    if (ours)
        old->deleteLater();

    // A new topic is shown from its top left corner, wherever the old
    // one was scrolled to.
    pane.setTextCursor(QTextCursor(document));
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->minimum());
    pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->minimum());
    pane.setCurrentCharFormat(plain);
}

} // namespace tavo
