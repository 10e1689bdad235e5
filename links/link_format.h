#pragma once

#include <QPalette>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <optional>
#include <vector>

namespace tavo {

// A link's place in the topic's text: its line (as topicLines splits it)
// and its byte columns there, one character each.
struct LinkRange {
    int line = 0;
    std::size_t column = 0;
    std::size_t length = 0;
};

// The document positions of a range: lines may be shown in several blocks
// (display_lines.h), a column past a block's end goes on in the next.
// `split` says whether any line is (hasSplitLines).
std::optional<std::pair<int, int>> documentSpan(QTextDocument& document, const LinkRange& range, bool split);
bool hasSplitLines(const QTextDocument& document);

// Draws the ranges as links, in the palette's link colour and underlined,
// each anchor naming its index in `ranges`. Changes formats only, never text.
void applyLinkFormats(QTextDocument& document, const std::vector<LinkRange>& ranges, const QPalette& palette);

// The index of the link at `nearest` (the cursor Qt puts nearest to a
// point), looking at the character on the point's side of it; none when
// the point is over no link.
std::optional<int> linkIndexAt(const QTextCursor& nearest, const QRect& caret, QPoint point);

} // namespace tavo
