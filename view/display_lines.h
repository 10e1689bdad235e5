#pragma once

#include <QString>

class QTextBlock;
class QTextCursor;

namespace tavo {

// Qt's text layout gives up on a line of many millions of characters and
// shows nothing, so the topic pane shows a longer line than this as several
// blocks. Every block of such a line but its first is marked as continuing
// it; what is copied or saved joins them again.
inline constexpr int kDisplayPieceLength = 8192;

void markAsContinuation(QTextBlock& block);
bool continuesLine(const QTextBlock& block);

// The selection's plain text: '\n' between lines, nothing between the
// pieces of a line.
QString selectedLines(const QTextCursor& selection);

} // namespace tavo
