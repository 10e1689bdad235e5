#pragma once

#include "view/topic_range.h"

#include <QPlainTextEdit>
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
// the topic; the find alone counts characters of the shown text.
class TopicPane : public QPlainTextEdit {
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
    int pieceCount() const;
    QString pieceText(int piece) const;
    int pieceStart(int piece) const;
    // The piece that holds a position (its end included).
    int pieceOf(int position) const;
    // Whether a piece goes on the line of the piece before it.
    bool pieceContinuesLine(int piece) const;
    // The format the character at `position` is drawn in; at a piece's end,
    // that of the character before it (the piece's own when it is empty).
    QTextCharFormat formatAt(int position) const;

    // --- links, by their index in the ranges given to showTopic
    std::size_t linkCount() const { return m_links.size(); }
    // The link under a point of the viewport; none beside a line's end.
    std::optional<int> linkAt(QPoint viewportPoint) const;

    // Selects the range and scrolls it into view; false when it is not in
    // the text.
    bool selectRange(const TopicRange& range);
    // The same, with the range's line brought to the top of the pane.
    bool selectRangeAtTop(const TopicRange& range);
    // The search of all topics' hit: marked in the highlight colours, the
    // caret at its start, scrolled into view.
    bool markRange(const TopicRange& range);

    // --- the find, in characters of the shown text
    int textLength() const;
    // Where `text` first stands at or after `from`; -1 when nowhere.
    int findText(const QString& text, int from, bool matchCase, bool wholeWords) const;
    // Selects from `anchor` to `position` (the caret) and scrolls the caret into view.
    void selectCharacters(int anchor, int position);
    void placeCaret(int position);

    // --- the selection and the caret
    int caretPosition() const;
    int selectionAnchor() const;
    int selectionStart() const;
    int selectionEnd() const;
    // '\n' between lines, nothing between the pieces of one.
    QString selectedText() const;
    // The search of all topics' mark (markRange); none once another topic is shown.
    std::optional<std::pair<int, int>> markedSpan() const;

    // --- where the text stands in the viewport
    // The nearest position to a point of the viewport.
    int positionAt(QPoint viewportPoint) const;
    // The caret's rectangle at a position, in viewport coordinates.
    QRect caretRect(int position) const;
    // The word under a point of the viewport; empty beside the text.
    QString wordAt(QPoint viewportPoint) const;

    // --- copy, save, print
    bool hasSelection() const;
    // The text and its formats as the clipboard takes them, links drawn as
    // the text was before them: the whole topic or the selection (null when
    // nothing is selected).
    std::unique_ptr<QMimeData> copiedTopic() const;
    std::unique_ptr<QMimeData> copiedSelection() const;
    // The text as a saved topic holds it (topicSaveBytes).
    std::string savedBytes() const;
    // A copy of the text and its formats for printing, without links, to be
    // laid out as the printer needs.
    std::unique_ptr<QTextDocument> printedCopy() const;

    // --- the history's scroll position
    int scrollPosition() const;
    void setScrollPosition(int value);

signals:
    // Once each time another topic (or none) is shown.
    void topicReplaced();

private:
    std::optional<std::pair<int, int>> spanOf(const TopicRange& range) const;
    // The shown topic as a document of its own, without links.
    std::unique_ptr<QTextDocument> plainCopy() const;

    std::string m_bytes;
    bool m_format = false;
    std::vector<TopicRange> m_links;
    bool m_splitLines = false;
};

} // namespace tavo
