#pragma once

#include "view/topic_range.h"
#include "view/topic_text_view.h"

#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;
class QTextDocument;

namespace tavo {

// The topic pane: the one place that knows how a topic's text is held and
// laid out. Everything laid over the text (the heading and labels, links,
// the search's marks, selections) is spoken of as line and byte ranges of
// the topic; the find alone counts characters of the shown text. The text
// is drawn a line at a time as it comes into view (TopicTextView); copy,
// save and print build a document of the topic when they need one.
class TopicPane : public TopicTextView {
    Q_OBJECT
public:
    explicit TopicPane(QWidget* parent = nullptr);

    // Replaces the text by the topic's bytes (up to a first NUL byte), in
    // the lists' chosen code page. With `format`, the first line is bold and
    // each field label underlined, in the colours topicColours gives for
    // the pane's palette; so are `links`, underlined. One repaint per call;
    // the new topic is shown from its top left corner. A very long line is
    // shown in pieces (display_lines.h).
    void showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links = {});
    // No topic at all.
    void clearTopic();

    // --- the shown text, in pieces (a line, or a piece of a long one) and
    // positions: the characters of the pieces with one between each piece
    // and the next
    // The pieces joined by '\n', as shown.
    QString shownText() const;
    // An empty topic is one empty piece.
    int pieceCount() const;
    QString pieceText(int piece) const;
    int pieceStart(int piece) const;
    // The piece that holds a position (its end included).
    int pieceOf(int position) const;
    // The format the character at `position` is drawn in; at a piece's end,
    // that of the character before it (the piece's own when it is empty).
    QTextCharFormat formatAt(int position) const;

    // --- links, by their index in the ranges given to showTopic: linkCount
    // and linkAt

    // Selects the range and scrolls it into view; false when it is not in
    // the text.
    bool selectRange(const TopicRange& range);
    // The same, with the range's line brought to the top of the pane.
    bool selectRangeAtTop(const TopicRange& range);
    // The search of all topics' hit: marked in the highlight colours, the
    // caret at its start, scrolled into view.
    bool markRange(const TopicRange& range);

    // --- the find, in characters of the shown text: textLength, findText
    // Selects from `anchor` to `position` (the caret) and scrolls the caret into view.
    void selectCharacters(int anchor, int position);
    void placeCaret(int position);

    // --- the selection and the caret: caretPosition, selectionAnchor,
    // selectionStart, selectionEnd, selectedText ('\n' between lines,
    // nothing between the pieces of one), selectAll; the search of all
    // topics' mark: markedSpan, none once another topic is shown

    // --- where the text stands in the viewport: positionAt, caretRect,
    // wordAt

    // --- copy, save, print (hasSelection)
    // The text and its formats as the clipboard takes them, links drawn as
    // the text was before them: the whole topic or the selection (null when
    // nothing is selected).
    std::unique_ptr<QMimeData> copiedTopic() const;
    std::unique_ptr<QMimeData> copiedSelection() const override;
    // The text as a saved topic holds it (topicSaveBytes).
    std::string savedBytes() const;
    // A copy of the text and its formats for printing, without links, to be
    // laid out as the printer needs.
    std::unique_ptr<QTextDocument> printedCopy() const;

    // --- the history's scroll position
    int scrollPosition() const;
    void setScrollPosition(int value);

    // The text is never edited; tab stops follow the font (every eight
    // blanks) but for a distance set since its last change.
    bool isReadOnly() const { return true; }

signals:
    // Once each time another topic (or none) is shown.
    void topicReplaced();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The shown topic as a document of its own, without links; or the lines
    // of `bytes`, the first being the topic's line `firstLine`.
    std::unique_ptr<QTextDocument> plainCopy() const;
    std::unique_ptr<QTextDocument> plainCopy(std::string_view bytes, int firstLine) const;
    // The first piece of each line, worked out when first asked for.
    const std::vector<int>& firstPieces() const;

    bool m_format = false;
    mutable std::vector<int> m_firstPieces;
};

} // namespace tavo
