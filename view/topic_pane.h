#pragma once

#include <functional>
#include <string_view>

class QPlainTextEdit;
class QTextDocument;

namespace tavo {

// Replaces the pane's text by the topic's bytes (up to a first NUL byte),
// decoded from Windows-1252. With `format`, the first line is bold and each
// field label underlined, both in the highlight colour. One repaint per call.
// A very long line is shown in pieces (display_lines.h).
// `decorate` is called with the new document, its text and formats in place,
// before the pane shows it: what it formats costs no second layout.
using TopicDecoration = std::function<void(QTextDocument&)>;
void showTopicText(QPlainTextEdit& pane, std::string_view bytes, bool format, const TopicDecoration& decorate = {});

} // namespace tavo
