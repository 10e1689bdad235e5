#pragma once

#include <string_view>

class QPlainTextEdit;

namespace tavo {

// Replaces the pane's text by the topic's bytes (up to a first NUL byte),
// decoded from Windows-1252. With `format`, the first line is bold and each
// field label underlined, both in the highlight colour. One repaint per call.
// A very long line is shown in pieces (display_lines.h).
void showTopicText(QPlainTextEdit& pane, std::string_view bytes, bool format);

} // namespace tavo
