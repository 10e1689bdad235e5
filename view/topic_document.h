#pragma once

#include <QFont>
#include <QPalette>
#include <QSizeF>
#include <QTextOption>

#include <memory>
#include <string_view>

class QTextDocument;

namespace tavo {

// What a topic's document takes over from the pane that shows it.
struct TopicDocumentLook {
    QFont font;
    QTextOption option;
    qreal margin = 4;
    QSizeF pageSize { -1, -1 };
    QPalette palette;
};

// The topic's bytes (up to a first NUL byte) as a document of its own, in
// the lists' code page, each line a block, a very long line in pieces
// (display_lines.h); with `format`, the first line bold and each field
// label underlined, in the colours topicColours gives for the palette. For
// copies and prints: no links, undo off, the layout left to its user.
// `bytes` may be the topic's lines from `firstLine` on alone (a selection's
// lines, for a copy): the heading is bold only where it is among them.
std::unique_ptr<QTextDocument> topicDocument(std::string_view bytes, bool format, const TopicDocumentLook& look,
    int firstLine = 0);

} // namespace tavo
