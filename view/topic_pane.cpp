#include "view/topic_pane.h"

#include "view/display_lines.h"
#include "view/topic_format.h"
#include "view/windows1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavo {

namespace {

QTextCharFormat plainFormat(const QTextEdit& pane)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    format.setForeground(pane.palette().color(QPalette::Active, QPalette::Text));
    return format;
}

} // namespace

void showTopicText(QTextEdit& pane, std::string_view bytes, bool format)
{
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes = bytes.substr(0, std::size_t(static_cast<const char*>(nul) - bytes.data()));

    const std::vector<std::string_view> lines = topicLines(bytes);
    QString text;
    text.reserve(qsizetype(bytes.size()));
    // The block at which each line starts, and the blocks that continue a long line.
    std::vector<int> firstBlock;
    firstBlock.reserve(lines.size());
    std::vector<int> continuations;
    int blocks = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += QChar('\n');
        firstBlock.push_back(blocks++);
        const QString line = fromWindows1252(lines[i]);
        for (qsizetype at = 0; at < line.size(); at += kDisplayPieceLength) {
            if (at) {
                text += QChar('\n');
                continuations.push_back(blocks++);
            }
            text += QStringView(line).mid(at, kDisplayPieceLength);
        }
    }

    pane.setUpdatesEnabled(false);
    QTextDocument* document = pane.document();
    const QTextCharFormat plain = plainFormat(pane);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(plain);
    pane.setCurrentCharFormat(plain);
    pane.setPlainText(text);
    for (const int number : continuations) {
        QTextBlock block = document->findBlockByNumber(number);
        markAsContinuation(block);
    }

    if (format) {
        QTextCursor edit(document);
        edit.beginEditBlock();
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        heading.setForeground(pane.palette().color(QPalette::Active, QPalette::Highlight));
        const QTextBlock first = document->firstBlock();
        QTextBlock last = first;
        while (continuesLine(last.next()))
            last = last.next();
        edit.setPosition(first.position());
        edit.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        edit.setCharFormat(heading);

        QTextCharFormat label;
        label.setFontUnderline(true);
        label.setForeground(pane.palette().color(QPalette::Active, QPalette::Highlight));
        for (const TopicLabel& l : topicLabels(lines)) {
            const QTextBlock block = document->findBlockByNumber(firstBlock[std::size_t(l.line)]);
            edit.setPosition(block.position());
            edit.setPosition(block.position() + std::min(int(l.length), block.length() - 1), QTextCursor::KeepAnchor);
            edit.setCharFormat(label);
        }
        edit.endEditBlock();
    }

    QTextCursor start(document);
    pane.setTextCursor(start);
    pane.setCurrentCharFormat(plain);
    pane.setUpdatesEnabled(true);
}

} // namespace tavo
