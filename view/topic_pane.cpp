#include "view/topic_pane.h"

#include "view/topic_format.h"
#include "view/windows1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstring>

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
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += QChar('\n');
        text += fromWindows1252(lines[i]);
    }

    pane.setUpdatesEnabled(false);
    QTextDocument* document = pane.document();
    const QTextCharFormat plain = plainFormat(pane);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(plain);
    pane.setCurrentCharFormat(plain);
    pane.setPlainText(text);

    if (format) {
        QTextCursor edit(document);
        edit.beginEditBlock();
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        heading.setForeground(pane.palette().color(QPalette::Active, QPalette::Highlight));
        QTextBlock first = document->firstBlock();
        edit.setPosition(first.position());
        edit.setPosition(first.position() + first.length() - 1, QTextCursor::KeepAnchor);
        edit.setCharFormat(heading);

        QTextCharFormat label;
        label.setFontUnderline(true);
        label.setForeground(pane.palette().color(QPalette::Active, QPalette::Highlight));
        for (const TopicLabel& l : topicLabels(lines)) {
            QTextBlock block = document->findBlockByNumber(l.line);
            edit.setPosition(block.position());
            edit.setPosition(block.position() + l.length, QTextCursor::KeepAnchor);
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
