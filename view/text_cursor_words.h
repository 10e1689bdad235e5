#pragma once

#include <QString>

#include <utility>

namespace tavo {

// The word a text cursor takes at `at` within a line's text: where its
// start-of-word move goes, then its end-of-word move from there, as
// QTextCursor::WordUnderCursor selects and a QPlainTextEdit's screen reader
// boundaries find it, quirks and all (a place right after a word takes
// that word; one after a blank, the next).
std::pair<int, int> textCursorWordAt(const QString& line, int at);

} // namespace tavo
