/*
 * Keeps the continuation mark in a block's user state and reads it back to rejoin split lines when
 * a selection becomes text.
 */
#include "view/display_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tavo {

namespace {
constexpr int kContinuationState = 0x7A0C; // any state but -1, the unset one
}

void markAsContinuation(QTextBlock& block)
{
    block.setUserState(kContinuationState);
}

bool continuesLine(const QTextBlock& block)
{
    return block.isValid() && block.userState() == kContinuationState;
}

QString selectedLines(const QTextCursor& selection)
{
    const QString text = selection.selectedText();
    if (!text.contains(QChar::ParagraphSeparator))
        return text;
    // Steps on one block per separator, so it is the block the separator leads into. Blocks "ab",
    // "cd" (marked) and "e" give "abcd\ne".
    QTextBlock block = selection.document()->findBlock(selection.selectionStart());
    QString lines;
    lines.reserve(text.size());
    for (const QChar c : text) {
        if (c != QChar::ParagraphSeparator) {
            lines += c;
            continue;
        }
        block = block.next();
        if (!continuesLine(block))
            lines += QLatin1Char('\n');
    }
    return lines;
}

} // namespace tavo
