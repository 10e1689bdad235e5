/*
 * Finds links by walking a document's blocks and their fragments, which are runs of one character
 * format. Removal restores each link's earlier look from two properties stored in the format
 * itself, so no outside record is needed. It changes the document it is given, so a caller that
 * must keep its links passes a clone.
 */
#include "view/pane_links.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tavo {

void removeLinks(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor())
                continue;
            format.setAnchor(false);
            format.clearProperty(QTextFormat::AnchorHref);
            // No stored brush means no foreground to put back, so the link's colour is cleared.
            if (format.hasProperty(kLinkFormerForeground))
                format.setForeground(format.brushProperty(kLinkFormerForeground));
            else
                format.clearForeground();
            format.setFontUnderline(format.boolProperty(kLinkFormerUnderline));
            format.clearProperty(kLinkFormerForeground);
            format.clearProperty(kLinkFormerUnderline);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Replaces the whole format; merging would leave the cleared properties in place.
            cursor.setCharFormat(format);
        }
    }
}

bool selectionHasLinks(const QTextCursor& selection)
{
    const QTextDocument* document = selection.document();
    if (!document || !selection.hasSelection())
        return false;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Both ranges exclude their end: a link at 5 to 8 does not touch a selection starting
            // at 8.
            if (f.position() < end && f.position() + f.length() > start && f.charFormat().isAnchor())
                return true;
        }
    return false;
}

} // namespace tavo
