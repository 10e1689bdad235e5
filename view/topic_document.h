#pragma once

#include "view/topic_range.h"

#include <QFont>
#include <QPalette>
#include <QSizeF>
#include <QTextOption>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QObject;
class QTextBlock;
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
// (display_lines.h). With `format`, the first line is bold and each field
// label underlined, in the colours topicColours gives for the palette; so
// are `links`, underlined, each an anchor naming its index. Built in one pass with no layout attached and undo
// off; `splitLines` tells whether a line was cut into pieces.
std::unique_ptr<QTextDocument> topicDocument(std::string_view bytes, bool format, const std::vector<TopicRange>& links,
    const TopicDocumentLook& look, QObject* parent = nullptr, bool* splitLines = nullptr);

// The first block of a line: the blocks counted with every continuation
// taken as part of the line before it (`split`: some line is in pieces).
QTextBlock firstBlockOf(const QTextDocument& document, int line, bool split);

// The document positions of a range: a column past a block's end goes on
// in the next piece of its line; the range ends with its piece.
std::optional<std::pair<int, int>> documentSpan(const QTextDocument& document, const TopicRange& range, bool split);

} // namespace tavo
