#pragma once

#include "view/topic_range.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCursor>
#include <QMimeData>
#include <QTextCharFormat>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAccessibleEvent;
class QMenu;
class QPainter;

namespace tavo {

// A topic's text drawn straight from its bytes: a table of its lines, a
// layout for each line only once it is first painted (or measured for the
// scroll bars), and everything laid over the text kept as ranges. Showing a
// topic costs what is seen of it, not what it holds.
//
// It looks and scrolls as a read-only, unwrapped QPlainTextEdit given the
// same text: the same margins, line pitch and tab stops, the vertical scroll
// bar counting lines, the horizontal one as wide as the widest line laid out
// so far. A line longer than kDisplayPieceLength is shown in pieces, each a
// line of its own on the screen.
//
// Positions are those of the shown text: the characters of the pieces with
// one between each piece and the next, as in a plain text document.
//
// A screen reader reads it as a read-only text (topic_text_view_accessible.h):
// the whole text, the caret and the selection, each change told as a
// read-only QPlainTextEdit tells it.
class TopicTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TopicTextView(QWidget* parent = nullptr);
    ~TopicTextView() override;

    // Sees every accessibility event the view sends, whether or not a
    // screen reader listens; for tests. Null: none.
    using AccessibleEventWatcher = std::function<void(QAccessibleEvent&)>;
    static void watchAccessibleEvents(AccessibleEventWatcher watcher);

    // The topic's bytes (up to a first NUL byte) in the lists' code page.
    // With `format`, the first line is bold and each field label underlined,
    // both in the highlight colour; `links` underlined in the link colour.
    // Shown from its top left corner, nothing selected.
    void showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links = {});
    void clearTopic();

    // --- the shown text
    int pieceCount() const { return int(m_pieces.size()); }
    // Characters of the shown text, counting one between pieces.
    int textLength() const;
    // The text of a piece, as shown.
    QString pieceText(int piece) const;
    // The piece a position stands in (its end included), and where a piece starts.
    int pieceOf(int position) const { return pieceAt(position); }
    int pieceStartOf(int piece) const { return pieceStart(piece); }
    // Whether a piece goes on the line of the piece before it.
    bool pieceContinuesLine(int piece) const { return m_pieces[std::size_t(piece)].column != 0; }
    // The topic's line a piece shows, and where the piece starts in the topic's bytes.
    int pieceLine(int piece) const { return m_pieces[std::size_t(piece)].line; }
    std::size_t pieceByte(int piece) const { return m_pieces[std::size_t(piece)].byte; }
    int pieceLength(int piece) const { return m_pieces[std::size_t(piece)].length; }
    // The bytes shown (up to the topic's first NUL byte).
    std::string_view topicBytes() const { return m_bytes; }
    // The shown text between two positions, '\n' between pieces; the whole
    // text when `end` is -1.
    QString textBetween(int start, int end = -1) const;

    // --- ranges of the topic
    // The shown text's positions of a range: a column past a piece's end
    // goes on in the next piece of its line; the range ends with its piece.
    std::optional<std::pair<int, int>> spanOf(const TopicRange& range) const;
    std::size_t linkCount() const { return m_links.size(); }
    // The link under a point of the viewport; none beside a line's end.
    std::optional<int> linkAt(QPoint viewportPoint) const;

    // --- the selection, in positions of the shown text
    void select(int anchor, int position);
    void selectAll();
    bool hasSelection() const { return m_anchor != m_position; }
    int selectionStart() const { return std::min(m_anchor, m_position); }
    int selectionEnd() const { return std::max(m_anchor, m_position); }
    int caretPosition() const { return m_position; }
    int selectionAnchor() const { return m_anchor; }
    // '\n' between lines, nothing between the pieces of one.
    QString selectedText() const;
    // A mark of the search's hit, drawn under the selection.
    void setMark(int start, int end);
    void clearMark();
    std::optional<std::pair<int, int>> markedSpan() const;

    // Where `text` first stands at or after `from`, within one piece, as a
    // QTextDocument finds it (a no-break space found as a blank; a whole
    // word between characters that are no letters or digits); -1: nowhere.
    int findText(const QString& text, int from, bool matchCase, bool wholeWords) const;

    // Scrolls as little as brings the caret's line into view, and the caret
    // sideways.
    void ensureCaretVisible() { ensureVisible(m_position); }
    // The same for any position.
    void ensureVisible(int position);
    // The point of a position in the viewport.
    QPoint pointOf(int position) const;
    // The nearest position to a viewport point.
    int positionAt(QPoint viewportPoint) const;
    // The caret's rectangle at a position, in viewport coordinates.
    QRect caretRect(int position) const;
    // The word a text cursor takes under a viewport point; empty outside the viewport.
    QString wordAt(QPoint viewportPoint) const;

    // The box of the character at a position in the viewport, as tall as
    // its font; empty outside the text.
    QRect characterRect(int position) const;
    // The position of the character under a viewport point; -1 where the
    // point is on none.
    int characterAt(QPoint viewportPoint) const;
    // The look of the character at a position, and the run of that look
    // around it within its piece ([start, end)); the place between two
    // pieces has the plain look.
    QTextCharFormat characterFormat(int position, int* start, int* end) const;

    // --- links from the keyboard and the mouse, when the view follows them
    // itself (the owner may watch the viewport instead): Tab and Shift+Tab
    // select the next or previous link, past the last the focus moves on;
    // Enter on a link so selected, or a click on a link without a drag,
    // activates it; the pointer is a hand over a link.
    void setLinksInteractive(bool on);
    bool linksInteractive() const { return m_linksInteractive; }
    // The link the keyboard is on; -1: none.
    int focusedLink() const { return m_focusedLink; }
    // Selects the link, scrolled into view, as Tab does; -1 leaves the links.
    bool focusLink(int index);
    // What a screen reader is told of each link when the keyboard comes to it.
    void setLinkDescriptions(std::vector<QString> descriptions);
    QString linkDescription(int index) const;
    // What a screen reader is told of the view now: the description of the
    // link the keyboard is on; empty when none (the widget's own then).
    QString spokenDescription() const;

    // The menu a read-only QPlainTextEdit offers: Copy (with a selection)
    // and Select All (with any text), in Qt's own words. Shown on a right
    // click unless the context menu policy asks otherwise.
    QMenu* createStandardContextMenu();

    // What Ctrl+C copies, and the mouse's selection offers to other
    // programs: the selected text, plain; null when nothing is selected.
    // An owner that copies formats too gives its own.
    virtual std::unique_ptr<QMimeData> copiedSelection() const;

    // The distance between tab stops; 0, the default, puts one every eight
    // blanks of the font, whatever font the view has.
    void setTabStopDistance(qreal distance);
    qreal tabStopDistance() const;

    // How many pieces have been laid out since the topic was shown.
    int laidOutPieces() const { return m_laidOut; }

signals:
    // A link activated by the keyboard or the mouse. Sent last, so that a
    // receiver may show another topic.
    void linkActivated(int index);
    // The link under the mouse, -1 when it leaves them.
    void linkHovered(int index);
    // The link the keyboard came to, -1 when it leaves them.
    void linkFocused(int index);
    // As QPlainTextEdit's.
    void selectionChanged();
    void cursorPositionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Drags the selection out, as a copy, once a press inside it moves.
    virtual void dragSelection();

private:
    struct Piece {
        int line;         // of the topic
        std::size_t byte; // where the piece starts in the topic's bytes
        int column;       // of its first character in the line
        int length;       // characters
    };

    // A stretch of a piece drawn in one look: its format (the heading's, a
    // label's, the plain one) and the link over it, -1 when none.
    struct Run {
        int start;
        int end;
        const QTextCharFormat* format;
        int link;
    };
    std::vector<Run> runsOf(int piece, bool withLinks) const;
    struct Span {
        int start;
        int end;
        int link;
    };
    QList<QTextLayout::FormatRange> formatsOf(int piece, bool withLinks) const;
    std::unique_ptr<QTextLayout> newLayout(int piece, bool withLinks) const;
    // A piece laid out without its links: they are drawn over its glyphs
    // (drawLinked), as shaping a line cut at every link costs more than all
    // the rest of it.
    QTextLayout& layoutOf(int piece) const;
    // With its links among its formats, for drawing a selection over them.
    QTextLayout& linkedLayoutOf(int piece) const;
    void drawLinked(QPainter& painter, const QTextLayout& layout, QPointF offset, const std::vector<Run>& runs) const;
    bool glyphsStayInTheirCells() const;
    struct Underline {
        qreal drop = 0; // below the baseline
        qreal width = 0;
    };
    const Underline& underlineOf(bool bold) const;
    int pieceAt(int position) const;
    int pieceStart(int piece) const { return m_starts[std::size_t(piece)]; }
    qreal pieceHeight(int piece) const;
    qreal pieceTop(int piece) const; // in viewport coordinates
    qreal margin() const { return 4; }
    QPointF contentOffset() const;
    void adjustScrollBars();
    void noteWidth(const QTextLayout& layout) const;
    void setCaret(int position, bool keepAnchor);
    // Every change of the selection and the caret comes here: repainted,
    // told to a screen reader and by the signals.
    // Selecting everything tells the selection alone, as a QPlainTextEdit does.
    void setSelectionTo(int anchor, int position, bool tellCaret = true);
    void tellAccessible(QAccessibleEvent& event) const;
    bool accessibleListening() const;
    void hoverLink(std::optional<int> link);
    // The selection of a drag taken to a viewport point.
    void dragTo(QPoint point);
    void autoScroll();
    void offerSelection();
    bool moveLinkFocus(bool forward);
    int lineSelectionStart(int position) const;
    int lineSelectionEnd(int position) const;
    int wordStart(int position) const;
    int wordEnd(int position) const;
    void dropLayouts();

    std::string m_bytes;
    std::vector<Piece> m_pieces;
    std::vector<int> m_starts; // position of each piece
    std::vector<TopicRange> m_links;
    std::vector<std::vector<int>> m_linksByLine; // link indices of each line, in their order
    bool m_format = false;
    std::vector<int> m_labels; // label length of each line; 0: none

    QTextCharFormat m_plain;
    QTextCharFormat m_heading;
    QTextCharFormat m_label;
    QTextCharFormat m_link;

    mutable std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> m_linkedLayouts;
    // Of the font, for drawing links: worked out when first needed.
    mutable std::optional<bool> m_apart;
    mutable std::optional<Underline> m_underline;
    mutable std::optional<Underline> m_boldUnderline;
    // Kept from line to line, so that drawing links allocates little.
    struct Batch {
        const Run* run = nullptr;
        std::vector<quint32> indexes;
        std::vector<QPointF> positions;
    };
    mutable struct {
        std::vector<QPointF> positions;
        std::vector<quint32> indexes;
        std::vector<std::size_t> order;
        std::vector<qreal> edges;
        std::vector<Batch> batches;
        std::vector<Span> spans;
        std::vector<int> cuts;
    } m_scratch;
    mutable int m_laidOut = 0;
    mutable qreal m_widest = 0; // of the pieces laid out, with the margins
    mutable bool m_widerNoted = false;
    qreal m_tabStop = 0;

    int m_anchor = 0;
    int m_position = 0;
    int m_markStart = 0;
    int m_markEnd = 0;
    bool m_dragging = false;
    bool m_wordDrag = false;
    bool m_lineDrag = false;
    int m_wordAnchorStart = 0;
    int m_wordAnchorEnd = 0;
    bool m_mightDrag = false; // pressed inside the selection
    QPoint m_dragFrom;
    QBasicTimer m_autoScroll;  // while a drag is outside the viewport
    QPoint m_dragPoint;        // where the drag's mouse last was
    QBasicTimer m_tripleClick; // runs for a double-click's time after one
    QPoint m_tripleClickAt;

    bool m_linksInteractive = false;
    int m_focusedLink = -1;
    std::vector<QString> m_linkDescriptions;
    std::optional<int> m_pressedLink;
    QPoint m_pressAt;
    std::optional<int> m_hoveredLink;
    QCursor m_restCursor;
};

} // namespace tavo
