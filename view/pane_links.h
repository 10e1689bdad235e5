#pragma once

#include <QTextFormat>

class QTextCursor;
class QTextDocument;

namespace tavo {

// Links are the pane's alone: a link's format keeps the foreground and the
// underline its text had before, so that what is printed or copied as
// formatted text looks as it would without links.
inline constexpr int kLinkFormerForeground = QTextFormat::UserProperty + 101;
inline constexpr int kLinkFormerUnderline = QTextFormat::UserProperty + 102;

// Gives every link of the document its former format back.
void removeLinks(QTextDocument& document);
// Whether any character of the selection is a link.
bool selectionHasLinks(const QTextCursor& selection);

} // namespace tavo
