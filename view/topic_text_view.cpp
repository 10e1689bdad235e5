/*
 * Shows one text in a scrolling viewport, with coloured headings, labels and links, a selection, a
 * caret and events for screen readers, but nothing that edits the text. showTopic cuts the bytes
 * into pieces, a line each or a stretch of a very long one, and most else works on those: runsOf
 * says how a piece looks, layoutOf shapes it the first time it is needed, and dropLayouts throws
 * the shapes away when text, font or tabs change. Positions count characters over the pieces plus
 * one for the break after each, and pieceAt leads from a position back to its piece. The vertical
 * scroll value is the index of the first piece shown, so painting, hit testing and scrolling all
 * measure from there, in viewport pixels. Mouse, keyboard and link focus all change the selection
 * through setSelectionTo, which tells listeners.
 */
#include "view/topic_text_view.h"

#include "text/lines.h"
#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/text_cursor_words.h"
#include "view/topic_colours.h"
#include "view/topic_format.h"
#include "view/topic_text_view_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavo {

namespace {

// The watcher is made on the first call and shared by all views; it comes back by reference so
// that watchAccessibleEvents can replace it in place.
TopicTextView::AccessibleEventWatcher& accessibleWatcher()
{
    static TopicTextView::AccessibleEventWatcher watcher;
    return watcher;
}

} // namespace

// Replaces the earlier watcher; one that tests as false ends the watching.
void TopicTextView::watchAccessibleEvents(AccessibleEventWatcher watcher)
{
    accessibleWatcher() = std::move(watcher);
}

// Asked before an accessibility event is built, so that texts such as the whole topic aren't
// copied when nobody would hear of them.
bool TopicTextView::accessibleListening() const
{
    return accessibleWatcher() || QAccessible::isActive();
}

// Hands the event to the watcher and to Qt, whichever are there. The callers here build their
// events on the stack, so the reference holds only for the length of the call.
void TopicTextView::tellAccessible(QAccessibleEvent& event) const
{
    if (accessibleWatcher())
        accessibleWatcher()(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

// Ends with an empty topic, because textLength and the scroll bars read m_pieces and m_starts and
// count on at least one piece being there.
TopicTextView::TopicTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    installTopicTextViewAccessible();
    // As an unwrapped plain text view: a line a step down, 20 pixels sideways.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Nothing can be typed into the view, so no input method is wanted for it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    showTopic({}, false);
}

TopicTextView::~TopicTextView() = default;

// Replaces the text and resets all that hangs on it: formats, links, layouts, mark, drags, timers,
// link focus and scrolling. The order matters: the old length and spoken description are read
// before the bytes change, the layouts are dropped once the new pieces stand, and the scroll bars
// are set after that, since they lay pieces out. Links keep the index they have in the given
// vector; signals and descriptions use that number.
void TopicTextView::showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links)
{
    // The text ends at the first null byte: "ab", a null and "cd" show as "ab". Empty input skips
    // memchr, as its data pointer may be null.
    if (const void* nul = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\0', bytes.size()))
        bytes = bytes.substr(0, std::size_t(static_cast<const char*>(nul) - bytes.data()));
    // A screen reader learns of the new text only while one listens: the old
    // text's length is all it needs of that.
    const int oldLength = m_pieces.empty() ? 0 : textLength();
    // Kept to see below whether the focused link's description goes away with the old topic.
    const QString oldDescription = spokenDescription();
    m_bytes.assign(bytes);
    // Split from the copy in m_bytes and not from the argument, because the byte offsets below are
    // pointer differences from m_bytes.data().
    const std::vector<std::string_view> lines = topicLines(m_bytes);

    m_pieces.clear();
    m_starts.clear();
    m_pieces.reserve(lines.size());
    m_starts.reserve(lines.size());
    // Counts characters across pieces: the lines "ab" and "cde" start at 0 and 3, and the text is
    // 6 long.
    int position = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The empty line after a final line end stands nowhere in the bytes.
        const std::size_t byte = lines[i].empty() ? m_bytes.size() : std::size_t(lines[i].data() - m_bytes.data());
        const int length = int(lines[i].size());
        int column = 0;
        // Runs at least once, so an empty line still gets a piece of length 0 and can be shown,
        // hit and selected. A line longer than kDisplayPieceLength gives several pieces with the
        // same line number and growing columns.
        do {
            const int piece = std::min(length - column, kDisplayPieceLength);
            m_pieces.push_back({ int(i), byte + std::size_t(column), column, piece });
            m_starts.push_back(position);
            // One more than the piece for the break after it, also between two pieces of the same
            // line, where the bytes hold no line end.
            position += piece + 1;
            column += piece;
        } while (column < length);
    }

    m_format = format;
    m_links = std::move(links);
    // Lists the links of each line in the order given. A link whose line doesn't exist or whose
    // column lies past the line's text is left out here but stays in m_links, so the numbers of
    // the others don't shift.
    m_linksByLine.assign(lines.size(), {});
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const TopicRange& range = m_links[i];
        if (range.line >= 0 && std::size_t(range.line) < lines.size() && range.column < lines[std::size_t(range.line)].size())
            m_linksByLine[std::size_t(range.line)].push_back(int(i));
    }

    // The colours as they are when the topic comes.
    m_plain = QTextCharFormat();
    m_plain.setFontWeight(QFont::Normal);
    m_plain.setFontUnderline(false);
    m_plain.setForeground(palette().color(QPalette::Active, QPalette::Text));
    const TopicColours colours = topicColours(palette());
    // Heading and label start as copies of the plain format and change only what differs; runs
    // point at these three members and compare them by address.
    m_heading = m_plain;
    m_heading.setForeground(colours.title);
    m_heading.setFontWeight(QFont::Bold);
    m_label = m_plain;
    m_label.setForeground(colours.label);
    m_label.setFontUnderline(true);
    // Started empty and not from m_plain: it is merged over a run's format, and a normal weight in
    // it would take the bold from a link in the heading.
    m_link = QTextCharFormat();
    m_link.setAnchor(true);
    m_link.setFontUnderline(true);
    m_link.setForeground(colours.link);

    // Needs the new pieces, as it makes one layout slot for each, and must come before
    // adjustScrollBars fills some of them.
    dropLayouts();
    m_markStart = m_markEnd = 0;
    m_dragging = false;
    m_autoScroll.stop();
    m_mightDrag = false;
    m_tripleClick.stop();
    // Set directly and not through focusLink, so no linkFocused signal goes out for a change of
    // topic.
    m_focusedLink = -1;
    m_linkDescriptions.clear();
    m_pressedLink.reset();
    // Puts the resting cursor back and emits linkHovered with -1 if a link of the old topic was
    // under the mouse.
    hoverLink(std::nullopt);
    // Back to the start before adjustScrollBars, which keeps the current value where the new range
    // allows it.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    adjustScrollBars();
    viewport()->update();
    if (accessibleListening() && (oldLength || textLength())) {
        // Blanks stand in for the removed text: the event's old text has the right length without
        // a copy of the old topic having been kept.
        QAccessibleTextUpdateEvent changed(this, 0, QString(oldLength, QLatin1Char(' ')), textBetween(0));
        tellAccessible(changed);
    }
    // No link has the focus now, so the description is empty, and it has changed only if the old
    // one wasn't.
    if (!oldDescription.isEmpty() && accessibleListening()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        tellAccessible(changed);
    }
    // The old positions may lie past the new text.
    m_anchor = std::min(m_anchor, textLength());
    m_position = std::min(m_position, textLength());
    // Goes through setSelectionTo, so listeners hear of it if the caret or anchor, once held to
    // the new length, still stood elsewhere.
    setSelectionTo(0, 0);
}

void TopicTextView::clearTopic()
{
    showTopic({}, false);
}

// Forgets all that was measured from the text, the font or the tab stops. Since m_widest falls
// back to 0, a caller follows it with adjustScrollBars, which lays out what it needs and sets the
// ranges anew.
void TopicTextView::dropLayouts()
{
    // Cleared first, because resize alone would keep the old layouts in the slots that remain.
    m_layouts.clear();
    m_layouts.resize(m_pieces.size());
    m_linkedLayouts.clear();
    m_apart.reset();
    m_underline.reset();
    m_boldUnderline.reset();
    m_laidOut = 0;
    m_widest = 0;
    m_widerNoted = false;
}

// Layouts hold the tab distance they were made with, so a new one drops them all. Zero or less
// stands for the default in tabStopDistance.
void TopicTextView::setTabStopDistance(qreal distance)
{
    if (distance == m_tabStop)
        return;
    m_tabStop = distance;
    dropLayouts();
    adjustScrollBars();
    viewport()->update();
}

qreal TopicTextView::tabStopDistance() const
{
    // Without a distance of its own the view uses eight blanks of its current font, so the default
    // follows a change of font.
    return m_tabStop > 0 ? m_tabStop : QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 8;
}

// The start of the last piece plus its length; no break is counted after the last piece. Needs at
// least one piece.
int TopicTextView::textLength() const
{
    return m_starts.back() + m_pieces.back().length;
}

// Columns, runs and positions rest on fromListText giving one character for each byte.
QString TopicTextView::pieceText(int piece) const
{
    const Piece& p = m_pieces[std::size_t(piece)];
    return fromListText(std::string_view(m_bytes).substr(p.byte, std::size_t(p.length)));
}

// The text of a span with a line end for each break, also between pieces of one long line, so the
// result has exactly end - start characters and positions in it match the view's. With "ab" at 0
// and "cde" at 3, 1 to 5 gives "b", a line end and "cd": four characters. A negative or too large
// end means the end of the text. selectedText differs in joining the pieces of a line.
QString TopicTextView::textBetween(int start, int end) const
{
    const int length = textLength();
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    QString text;
    text.reserve(end - start);
    for (int piece = pieceAt(start); piece < pieceCount() && pieceStart(piece) <= end; ++piece) {
        const int from = std::max(start - pieceStart(piece), 0);
        const int to = std::min(end - pieceStart(piece), m_pieces[std::size_t(piece)].length);
        if (pieceStart(piece) > start)
            text += QLatin1Char('\n');
        if (to > from)
            text += pieceText(piece).mid(from, to - from);
    }
    return text;
}

// Turns a link's line and column into positions, or gives nothing if that place isn't in the text.
// An empty line has no place for a link. The span ends with the piece it starts in, just as runsOf
// cuts links.
std::optional<std::pair<int, int>> TopicTextView::spanOf(const TopicRange& range) const
{
    if (range.line < 0)
        return std::nullopt;
    // The pieces of a line follow each other; most lines are one.
    auto first = std::lower_bound(m_pieces.begin(), m_pieces.end(), range.line,
        [](const Piece& p, int line) { return p.line < line; });
    if (first == m_pieces.end() || first->line != range.line)
        return std::nullopt;
    std::size_t column = range.column;
    auto piece = first;
    // Steps through the line's pieces, taking off each one's length. Were a line cut into 100 and
    // 40 characters, column 120 would be column 20 of the second piece, which starts 101 positions
    // after the first.
    while (column >= std::size_t(piece->length)) {
        const auto next = piece + 1;
        if (next == m_pieces.end() || next->line != range.line)
            return std::nullopt;
        column -= std::size_t(piece->length);
        piece = next;
    }
    const int start = pieceStart(int(piece - m_pieces.begin())) + int(column);
    // Clipped to what is left of the piece: with 20 characters left, a length of 30 ends after 20.
    const int end = start + int(std::min(range.length, std::size_t(piece->length) - column));
    return std::make_pair(start, end);
}

// Splits a piece into stretches of one look, left to right, covering it from 0 to its length
// without gaps; an empty piece gives none. Without links that is the heading, or label and plain
// text, or plain text alone. With links, all starts and ends are sorted as cuts, and each stretch
// between two cuts takes its base format and its link. A label at 0 to 5 and a link at 3 to 8 in
// 20 characters give 0 to 3, 3 to 8 and 8 to 20.
std::vector<TopicTextView::Run> TopicTextView::runsOf(int index, bool withLinks) const
{
    const Piece& piece = m_pieces[std::size_t(index)];
    std::vector<Run> base;
    base.reserve(2);
    // The first line is the heading in all its pieces; a label is looked for only in the piece
    // that begins a line.
    if (m_format && piece.line == 0) {
        base.push_back({ 0, piece.length, &m_heading, -1 });
    } else if (m_format && piece.column == 0) {
        const int label = std::min(topicLabelLength(std::string_view(m_bytes).substr(piece.byte, std::size_t(piece.length))),
            piece.length);
        if (label > 0)
            base.push_back({ 0, label, &m_label, -1 });
        base.push_back({ label, piece.length, &m_plain, -1 });
    } else {
        base.push_back({ 0, piece.length, &m_plain, -1 });
    }
    // Takes out stretches of no length, such as the plain rest of a piece that is all label.
    std::erase_if(base, [](const Run& run) { return run.end <= run.start; });

    // The links that start in this piece, each ending with it; where links
    // overlap, the one given later is the one there.
    std::vector<Span>& spans = m_scratch.spans;
    // The scratch vectors are members kept between calls to spare allocations, so their contents
    // last only until the next call.
    spans.clear();
    if (withLinks)
        for (const int i : m_linksByLine[std::size_t(piece.line)]) {
            const TopicRange& range = m_links[std::size_t(i)];
            const int column = int(range.column);
            // A link belongs to the piece its column falls in; pieces further along the same line
            // don't show its rest.
            if (column < piece.column || column >= piece.column + piece.length)
                continue;
            const int start = column - piece.column;
            const int end = start + int(std::min(range.length, std::size_t(piece.length - start)));
            if (end > start)
                spans.push_back({ start, end, i });
        }
    if (spans.empty())
        return base;
    std::vector<int>& cuts = m_scratch.cuts;
    cuts.clear();
    for (const Run& run : base)
        cuts.insert(cuts.end(), { run.start, run.end });
    for (const Span& span : spans)
        cuts.insert(cuts.end(), { span.start, span.end });
    std::sort(cuts.begin(), cuts.end());
    // With duplicates gone, no stretch between neighbouring cuts is empty.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<Run> runs;
    runs.reserve(cuts.size());
    std::size_t at = 0;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int from = cuts[c];
        const int to = cuts[c + 1];
        // Cuts rise and the base runs cover the whole piece, so this index only moves forward and
        // doesn't run past the last base run.
        while (base[at].end <= from)
            ++at;
        const QTextCharFormat* format = base[at].format;
        int link = -1;
        // Searched from the back, so the link given last wins. As every link's ends are cuts, a
        // stretch lies either wholly inside a link or wholly outside it.
        for (auto span = spans.rbegin(); span != spans.rend(); ++span)
            if (span->start <= from && span->end >= to) {
                link = span->link;
                break;
            }
        // One run for a stretch of one look: a link takes a label's colour
        // and underline, not the heading's weight.
        if (!runs.empty() && runs.back().link == link
            && (link >= 0 ? (runs.back().format == &m_heading) == (format == &m_heading) : runs.back().format == format)) {
            // The grown run keeps the format of its first stretch. For a link that makes no
            // difference to the look, since m_link covers the colour and underline in which a
            // label differs from plain text.
            runs.back().end = to;
            continue;
        }
        runs.push_back({ from, to, format, link });
    }
    return runs;
}

// The runs of a piece as format ranges for QTextLayout and characterFormat, with the link's format
// merged over the base one.
QList<QTextLayout::FormatRange> TopicTextView::formatsOf(int index, bool withLinks) const
{
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : runsOf(index, withLinks)) {
        QTextLayout::FormatRange range;
        range.start = run.start;
        range.length = run.end - run.start;
        range.format = *run.format;
        if (run.link >= 0) {
            range.format.merge(m_link);
            // The link's index in m_links serves as its address in the format.
            range.format.setAnchorHref(QString::number(run.link));
        }
        formats.append(range);
    }
    return formats;
}

// Shapes one piece as a single unwrapped line, moved right by the margin. The formats split the
// text where the look changes, so a layout made with links may hold more glyph runs than one made
// without.
std::unique_ptr<QTextLayout> TopicTextView::newLayout(int index, bool withLinks) const
{
    auto layout = std::make_unique<QTextLayout>(pieceText(index), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance());
    layout->setTextOption(option);
    layout->setFormats(formatsOf(index, withLinks));
    // Keeps the shaped glyphs with the layout, so that painting it again doesn't shape the text
    // again.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        // With wrapping off the width doesn't break the text, which is why a resize can keep the
        // layouts.
        line.setLineWidth(std::max<qreal>(0, viewport()->width() - 2 * margin()));
        line.setPosition(QPointF(margin(), 0));
    }
    layout->endLayout();
    return layout;
}

// The layout without links, made on first use and kept until dropLayouts, so references to it hold
// only until then. Making it also records its width, which may leave m_widerNoted set for the next
// paint.
QTextLayout& TopicTextView::layoutOf(int index) const
{
    std::unique_ptr<QTextLayout>& slot = m_layouts[std::size_t(index)];
    if (slot)
        return *slot;
    slot = newLayout(index, false);
    ++m_laidOut;
    noteWidth(*slot);
    return *slot;
}

// The same piece laid out with its links in the formats, made only when paintEvent must draw a
// selection or mark over them. It isn't counted or measured for the scroll range; layoutOf does
// that for the piece.
QTextLayout& TopicTextView::linkedLayoutOf(int index) const
{
    std::unique_ptr<QTextLayout>& slot = m_linkedLayouts[index];
    if (!slot)
        slot = newLayout(index, true);
    return *slot;
}

// Tells whether one blank between two glyphs is enough to keep their ink apart. The font's largest
// overhangs to the left and right are added, with 2 pixels to spare: overhangs of 1 and 0.5 need a
// blank at least 3.5 wide. The answer is kept until dropLayouts.
bool TopicTextView::glyphsStayInTheirCells() const
{
    if (!m_apart) {
        // No glyph's ink reaches past a blank's width beyond its own cell.
        const QFontMetricsF metrics(font());
        const qreal reach = -std::min<qreal>(0, metrics.minLeftBearing()) - std::min<qreal>(0, metrics.minRightBearing());
        m_apart = reach + 2 <= metrics.horizontalAdvance(QLatin1Char(' '));
    }
    return *m_apart;
}

// Measured once for each weight and kept until dropLayouts, since it depends on the font.
const TopicTextView::Underline& TopicTextView::underlineOf(bool bold) const
{
    std::optional<Underline>& cached = bold ? m_boldUnderline : m_underline;
    if (!cached) {
        // Where and how thick QPainter draws a font's underline.
        QFont look = font();
        if (bold)
            look.setWeight(QFont::Bold);
        const QFontMetricsF metrics(look);
        const qreal below = metrics.underlinePos();
        Underline underline;
        // Half a pixel past a whole one: a position of 1.3 becomes 2.5. If the font's underline
        // lies within its descent, the line is kept half a pixel inside it, so a descent of 2
        // brings 2.5 back to 1.5.
        underline.drop = std::ceil(below) + 0.5;
        if (below <= metrics.descent())
            underline.drop = std::min(underline.drop, metrics.descent() - 0.5);
        underline.width = metrics.lineWidth();
        cached = underline;
    }
    return *cached;
}

// Draws a piece with links from the layout made without them, so that links alone don't cost a
// second shaping. Needs at least one run. Where glyphs and characters match one to one, each run's
// glyphs are found by counting; otherwise they are found by where they stand. Underlines come
// last, over the glyphs.
void TopicTextView::drawLinked(QPainter& painter, const QTextLayout& layout, QPointF offset, const std::vector<Run>& runs) const
{
    // As QTextLayout draws a line of these formats, pixel for pixel, but
    // from the glyphs shaped without the links: each run's glyphs in its
    // colour, left to right, then the underlines.
    const QTextLine line = layout.lineAt(0);
    const QString text = layout.text();
    const QList<QGlyphRun> shaped = layout.glyphRuns();
    const auto brushOf = [this](const Run& run) { return run.link >= 0 ? m_link.foreground() : run.format->foreground(); };
    // Where each run starts, and the line's end.
    std::vector<qreal>& edges = m_scratch.edges;
    // A value of -1 marks an edge not measured yet. The lambda below asks the layout on first
    // need, and the counting way fills in most starts by itself.
    edges.assign(runs.size() + 1, -1);
    const auto edge = [&](std::size_t r) {
        if (edges[r] < 0)
            edges[r] = line.cursorToX(r < runs.size() ? runs[r].start : runs.back().end);
        return edges[r];
    };

    // The usual line: one font, a glyph for each character but the tabs,
    // in runs by underline alone. Its glyphs in their order give each run's
    // glyphs by count and its start by its first glyph.
    std::vector<QPointF>& positions = m_scratch.positions;
    std::vector<quint32>& indexes = m_scratch.indexes;
    positions.clear();
    indexes.clear();
    // A tab has no glyph in the runs: "a", a tab and "bc" are 4 characters and should give 3
    // glyphs.
    const qsizetype tabs = text.count(QLatin1Char('\t'));
    // Glyph indexes mean something only within their own font, so glyphs of two fonts can't share
    // one list.
    bool oneFont = !shaped.isEmpty();
    for (const QGlyphRun& run : shaped)
        oneFont = oneFont && run.rawFont() == shaped.front().rawFont();
    if (oneFont) {
        for (const QGlyphRun& run : shaped) {
            const QList<quint32> runIndexes = run.glyphIndexes();
            const QList<QPointF> runPositions = run.positions();
            indexes.insert(indexes.end(), runIndexes.begin(), runIndexes.end());
            positions.insert(positions.end(), runPositions.begin(), runPositions.end());
        }
        // The runs of one font come by underline, each in the line's order.
        if (shaped.size() > 1 && indexes.size() == positions.size()) {
            // Sorts an index list and not the glyphs themselves, because positions and glyph
            // indexes are parallel lists that must be reordered alike.
            std::vector<std::size_t>& order = m_scratch.order;
            order.resize(indexes.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // By place in the line, left to right; the stable sort leaves glyphs at the same place
            // in the order they came.
            std::stable_sort(order.begin(), order.end(),
                [&positions](std::size_t a, std::size_t b) { return positions[a].x() < positions[b].x(); });
            std::vector<QPointF> sortedPositions(positions.size());
            std::vector<quint32> sortedIndexes(indexes.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                sortedPositions[i] = positions[order[i]];
                sortedIndexes[i] = indexes[order[i]];
            }
            positions.swap(sortedPositions);
            indexes.swap(sortedIndexes);
        }
    }
    // Any other count, as when two characters share one glyph, would shift the counting below, so
    // such a line goes the slower way.
    if (oneFont && qsizetype(positions.size()) == text.size() - tabs) {
        QGlyphRun part = shaped.front();
        // The label's glyphs may come marked as underlined; all underlines are drawn at the end
        // instead.
        part.setUnderline(false);
        // Glyphs of two colours may share a pixel only where they stand side
        // by side: with a blank between each such pair (and no glyph
        // reaching past a blank), the order the colours are drawn in is
        // free, and each colour is drawn in one go.
        bool apart = glyphsStayInTheirCells();
        const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar::Nbsp; };
        for (std::size_t r = 1; r < runs.size() && apart; ++r) {
            // Two links look the same whatever their base format, other runs only with the same
            // format.
            const bool sameLook = (runs[r].link >= 0) == (runs[r - 1].link >= 0)
                && (runs[r].link >= 0 || runs[r].format == runs[r - 1].format);
            // Both sides of the border count: in "see #a" the blank before the link keeps the
            // colours apart, while in "(#a" nothing does and the runs are drawn one after another.
            // Runs after the first don't start at 0, so the character before is there.
            apart = sameLook || isBlank(text.at(runs[r].start)) || isBlank(text.at(runs[r].start - 1));
        }
        std::vector<Batch>& batches = m_scratch.batches;
        // Batches are emptied but not removed, so their vectors keep their memory; a null run
        // marks one as free.
        for (Batch& batch : batches) {
            batch.run = nullptr;
            batch.indexes.clear();
            batch.positions.clear();
        }
        // The index of the run's first glyph, moved on by each run's count of characters that
        // aren't tabs.
        std::size_t glyph = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Run& run = runs[r];
            // The first glyph's place is the run's start, which spares a question to the layout. A
            // run that begins with a tab has no glyph there and leaves its edge to be measured.
            if (text.at(run.start) != QLatin1Char('\t'))
                edges[r] = positions[glyph].x();
            std::size_t count = 0;
            for (int c = run.start; c < run.end; ++c)
                count += text.at(c) != QLatin1Char('\t');
            // Colours may touch here, so each run is drawn at once and in the text's order, which
            // settles what lies on top.
            if (count && !apart) {
                // The glyph run only points into the two vectors, so they must stay unchanged
                // until it is drawn.
                part.setRawData(indexes.data() + glyph, positions.data() + glyph, int(count));
                painter.setPen(QPen(brushOf(run), 0));
                painter.drawGlyphRun(offset, part);
            } else if (count) {
                // Takes the batch of the same look or the first free one. Used batches stand
                // before free ones, so a match is found first: plain, link, plain, link end up in
                // two batches and two drawing calls.
                auto batch = std::find_if(batches.begin(), batches.end(), [&run](const Batch& b) {
                    return !b.run || ((b.run->link >= 0) == (run.link >= 0) && (run.link >= 0 || b.run->format == run.format));
                });
                if (batch == batches.end())
                    batch = batches.insert(batches.end(), Batch {});
                batch->run = &run;
                batch->indexes.insert(batch->indexes.end(), indexes.begin() + std::ptrdiff_t(glyph),
                    indexes.begin() + std::ptrdiff_t(glyph + count));
                batch->positions.insert(batch->positions.end(), positions.begin() + std::ptrdiff_t(glyph),
                    positions.begin() + std::ptrdiff_t(glyph + count));
            }
            glyph += count;
        }
        for (const Batch& batch : batches) {
            // Batches are filled from the front, so the first free one ends the list.
            if (!batch.run)
                break;
            part.setRawData(batch.indexes.data(), batch.positions.data(), int(batch.indexes.size()));
            painter.setPen(QPen(brushOf(*batch.run), 0));
            painter.drawGlyphRun(offset, part);
        }
    } else {
        // A glyph is a run's when it stands where the run's characters do.
        QList<quint32> partIndexes;
        QList<QPointF> partPositions;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            painter.setPen(QPen(brushOf(runs[r]), 0));
            // Both bounds are moved left by the same hair: a glyph placed just short of its run's
            // start still counts for that run, and not also for the run before it.
            const qreal from = edge(r) - 1.0 / 128;
            const qreal to = edge(r + 1) - 1.0 / 128;
            for (const QGlyphRun& font : shaped) {
                const QList<quint32> allIndexes = font.glyphIndexes();
                const QList<QPointF> allPositions = font.positions();
                partIndexes.clear();
                partPositions.clear();
                for (qsizetype g = 0; g < allPositions.size(); ++g)
                    if (allPositions[g].x() >= from && allPositions[g].x() < to) {
                        partIndexes.append(allIndexes[g]);
                        partPositions.append(allPositions[g]);
                    }
                if (partIndexes.isEmpty())
                    continue;
                // A copy keeps the font of this glyph run, so a line of several fonts draws each
                // part with the right one.
                QGlyphRun part = font;
                part.setUnderline(false);
                part.setGlyphIndexes(partIndexes);
                part.setPositions(partPositions);
                painter.drawGlyphRun(offset, part);
            }
        }
    }

    const qreal baseline = offset.y() + line.y() + line.ascent();
    // Lines of one pen drawn in one go: they never overlap but end to end.
    std::vector<std::pair<QPen, QList<QLineF>>> lines;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        // Links and labels are underlined; the heading and plain text aren't.
        if (run.link < 0 && run.format != &m_label)
            continue;
        // A link in the heading keeps its bold weight and so takes the bold font's underline.
        const Underline* kind = &underlineOf(run.format == &m_heading);
        const qreal x = edge(r) + offset.x();
        const qreal width = edge(r + 1) - edge(r);
        QPen pen(brushOf(run), kind->width);
        // A flat cap ends the line exactly at its end, so underlines that meet don't run into each
        // other.
        pen.setCapStyle(Qt::FlatCap);
        auto same = std::find_if(lines.begin(), lines.end(), [&pen](const auto& drawn) { return drawn.first == pen; });
        if (same == lines.end())
            same = lines.insert(lines.end(), { pen, {} });
        // Both ends are rounded down, so underlines side by side meet without a gap: a run from
        // 10.6 with a width of 5.7 is drawn from 10 to 16, and the next, starting at 16.3, begins
        // at 16.
        same->second.append(QLineF(std::floor(x), baseline + kind->drop, std::floor(x + width), baseline + kind->drop));
    }
    for (const auto& [pen, drawn] : lines) {
        painter.setPen(pen);
        painter.drawLines(drawn);
    }
}

// The horizontal range grows with the widest piece laid out so far, since measuring all pieces
// would mean laying out the whole topic. The flag tells paintEvent that the range is out of date.
void TopicTextView::noteWidth(const QTextLayout& layout) const
{
    if (layout.lineCount() == 0)
        return;
    const qreal width = layout.lineAt(0).naturalTextWidth() + 2 * margin();
    if (width > m_widest) {
        m_widest = width;
        m_widerNoted = true;
    }
}

// Lays the piece out if need be, so asking for many heights costs that much shaping. The last
// piece carries the bottom margin.
qreal TopicTextView::pieceHeight(int piece) const
{
    const qreal height = layoutOf(piece).boundingRect().bottom();
    return piece + 1 == pieceCount() ? height + margin() : height;
}

// Where the first piece in view is drawn. The top margin is there only when that is piece 0;
// scrolled further, pieces begin at the viewport's edge.
QPointF TopicTextView::contentOffset() const
{
    return QPointF(-horizontalScrollBar()->value(), verticalScrollBar()->value() == 0 ? margin() : 0);
}

// The last piece that starts at or before the position. With starts 0 and 3, position 2, the break
// after "ab", is in piece 0 and 3 in piece 1. Positions below 0 give piece 0.
int TopicTextView::pieceAt(int position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max(0, int(after - m_starts.begin()) - 1);
}

// Sets the vertical range in pieces and the horizontal one in pixels, and keeps the vertical value
// if it still fits. To be called after anything that changes pieces, layouts, or the viewport's
// size.
void TopicTextView::adjustScrollBars()
{
    QScrollBar* vbar = verticalScrollBar();
    QScrollBar* hbar = horizontalScrollBar();
    const int top = vbar->value();
    int vmax = 0;
    int pageStep = 0;
    // A hidden view is only estimated from the font's line spacing, without laying anything out;
    // showEvent measures it later.
    if (isVisible()) {
        // How many lines fit at the end: the last page shows them whole.
        const qreal visible = viewport()->rect().height() - margin() - 1;
        qreal y = 0;
        int fromBottom = 0;
        // Adds up heights from the end until a piece no longer fits whole, so only the last page
        // is laid out. With 10 pieces of 20 pixels and room for 70, three fit and the highest
        // value is 7.
        for (int piece = pieceCount() - 1; piece >= 0; --piece) {
            y += pieceHeight(piece);
            if (y > visible)
                break;
            ++fromBottom;
        }
        vmax = std::max(0, pieceCount() - fromBottom);
        pageStep = fromBottom;
    } else {
        vmax = std::max(0, pieceCount() - 1);
        const int spacing = fontMetrics().lineSpacing();
        pageStep = spacing ? viewport()->height() / spacing : 0;
    }
    // The ranges set next take in all widths noted so far, also those of the layouts just made
    // above.
    m_widerNoted = false;
    vbar->setRange(0, vmax);
    vbar->setPageStep(pageStep);
    vbar->setValue(top);
    // Text narrower than the viewport gives a negative end, which Qt takes as a range of 0 alone.
    hbar->setRange(0, int(m_widest) - viewport()->width());
    hbar->setPageStep(viewport()->width());
}

// Draws downwards from the piece at the scroll value until the viewport is full, so pieces above
// it are neither laid out nor looked at. A piece without links is drawn by its layout, one with
// links by drawLinked, and one with links under a selection or mark by its linked layout.
void TopicTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    QRect er = event->rect();
    const QRect viewportRect = viewport()->rect();
    painter.setBrushOrigin(offset);
    // The right margin stays clean.
    const int maxX = int(offset.x() + std::max(qreal(viewportRect.width()), m_widest) - margin());
    er.setRight(std::min(er.right(), maxX));
    painter.setClipRect(er);
    painter.setPen(palette().text().color());

    // A span of positions over the whole text and the format to paint it in.
    struct Marked {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Marked> marks;
    // The mark goes in before the selection, so the selection is painted over it where both meet.
    if (m_markEnd > m_markStart) {
        QTextCharFormat mark;
        mark.setBackground(palette().color(QPalette::Highlight));
        mark.setForeground(palette().color(QPalette::HighlightedText));
        marks.push_back({ m_markStart, m_markEnd, mark });
    }
    if (hasSelection()) {
        // The colours depend on the focus, which is why focusInEvent and focusOutEvent repaint
        // when something is selected.
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        QTextCharFormat selection;
        selection.setBackground(palette().brush(group, QPalette::Highlight));
        selection.setForeground(palette().brush(group, QPalette::HighlightedText));
        marks.push_back({ selectionStart(), selectionEnd(), selection });
    }

    for (int piece = verticalScrollBar()->value(); piece < pieceCount(); ++piece) {
        const qreal height = pieceHeight(piece);
        const QTextLayout& layout = layoutOf(piece);
        // Pieces outside the exposed area aren't drawn, but their height still moves the offset
        // on.
        if (offset.y() + height >= er.top() && offset.y() <= er.bottom()) {
            QList<QTextLayout::FormatRange> selections;
            const int start = pieceStart(piece);
            // The break after the piece counts as part of it: with 3 characters at position 3, a
            // selection from 6 to 8 takes in only the break and must still be shown here.
            const int length = m_pieces[std::size_t(piece)].length + 1;
            for (const Marked& mark : marks) {
                // Relative to the piece, so it is negative for a span that began in an earlier
                // piece, as the end may lie past this one.
                const int from = mark.start - start;
                const int to = mark.end - start;
                if (from < length && to > 0 && to > from) {
                    QTextLayout::FormatRange range;
                    range.start = from;
                    range.length = to - from;
                    range.format = mark.format;
                    selections.append(range);
                }
            }
            // Most lines have no links and skip the work of splitting into runs.
            const std::vector<Run> runs = m_linksByLine[std::size_t(m_pieces[std::size_t(piece)].line)].empty()
                ? std::vector<Run>()
                : runsOf(piece, true);
            // The line may have links while this piece of it has none; such a piece is drawn the
            // plain way.
            const bool linked = std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.link >= 0; });
            if (!linked) {
                layout.draw(&painter, offset, selections, er);
            } else if (selections.isEmpty()) {
                drawLinked(painter, layout, offset, runs);
                // drawLinked leaves its last pen behind, and the next layouts should start from
                // the text colour again.
                painter.setPen(palette().text().color());
            } else {
                // Selected or marked, a line with links is laid out with them.
                linkedLayoutOf(piece).draw(&painter, offset, selections, er);
            }
        }
        offset.ry() += height;
        if (offset.y() > viewportRect.height())
            break;
    }
    // Pieces laid out while painting may be wider than the scroll range allows; it is brought up
    // to date once for all of them.
    if (m_widerNoted)
        adjustScrollBars();
}

// Only the page and the ranges change with the size; the unwrapped layouts stay good.
void TopicTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    adjustScrollBars();
}

void TopicTextView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    adjustScrollBars();
}

// The vertical value counts pieces, not pixels, so the deltas can't be used to shift what is
// already drawn; the whole viewport is painted again.
void TopicTextView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// The layouts and underline measures belong to the old font. wheelEvent counts on this after it
// sets a new size.
void TopicTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        dropLayouts();
        adjustScrollBars();
        viewport()->update();
    }
}

void TopicTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (hasSelection())
        viewport()->update();
}

void TopicTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (hasSelection())
        viewport()->update();
}

// In a text of length 6, select(2, 9) puts both ends at 2, and select(9, 4) selects 0 to 4, as a
// bad anchor falls back to 0 and a bad position to the anchor.
void TopicTextView::select(int anchor, int position)
{
    // As a text cursor set to each in turn: a place outside the text moves nothing.
    const int end = textLength();
    anchor = anchor >= 0 && anchor <= end ? anchor : 0;
    setSelectionTo(anchor, position >= 0 && position <= end ? position : anchor);
}

// The place where selection and caret change and listeners are told. Both members are set before
// any event or signal, so a listener that asks the view sees the new state. Nothing is clamped
// here; callers pass positions within the text. With tellCaret false, a moved caret is neither
// signalled nor told to a screen reader.
void TopicTextView::setSelectionTo(int anchor, int position, bool tellCaret)
{
    const int oldAnchor = m_anchor;
    const int oldPosition = m_position;
    const bool hadSelection = oldAnchor != oldPosition;
    m_anchor = anchor;
    m_position = position;
    if (anchor == oldAnchor && position == oldPosition)
        return;
    viewport()->update();
    // Told as a read-only QPlainTextEdit tells it: the selection first, as
    // anchor and caret, whenever there is or was one; then the caret, when
    // it moved.
    if (hadSelection || hasSelection()) {
        if (accessibleListening()) {
            QAccessibleTextSelectionEvent event(this, m_anchor, m_position);
            tellAccessible(event);
        }
        emit selectionChanged();
    }
    if (position != oldPosition && tellCaret) {
        if (accessibleListening()) {
            QAccessibleTextCursorEvent event(this, m_position);
            tellAccessible(event);
        }
        emit cursorPositionChanged();
    }
}

// The caret goes to the end, but only the selection is announced.
void TopicTextView::selectAll()
{
    setSelectionTo(0, textLength(), false);
}

// The selection as it reads in the topic: a line end is added only where a piece begins a line, so
// a long line cut into pieces comes out whole. With "ab" at 0 and "cde" at 3, 2 to 4 gives a line
// end and "c". textBetween adds one at every piece instead.
QString TopicTextView::selectedText() const
{
    QString text;
    if (!hasSelection())
        return text;
    const int start = selectionStart();
    const int end = selectionEnd();
    text.reserve(end - start);
    for (int piece = pieceAt(start); piece < pieceCount() && pieceStart(piece) <= end; ++piece) {
        const int from = std::max(start - pieceStart(piece), 0);
        const int to = std::min(end - pieceStart(piece), m_pieces[std::size_t(piece)].length);
        if (pieceStart(piece) + from > start && from == 0 && m_pieces[std::size_t(piece)].column == 0)
            text += QLatin1Char('\n');
        if (to > from)
            text += pieceText(piece).mid(from, to - from);
    }
    return text;
}

// A highlight apart from the selection: it sends no signal and leaves the caret alone. An end not
// above the start means no mark.
void TopicTextView::setMark(int start, int end)
{
    m_markStart = start;
    m_markEnd = end;
    viewport()->update();
}

void TopicTextView::clearMark()
{
    setMark(0, 0);
}

std::optional<std::pair<int, int>> TopicTextView::markedSpan() const
{
    if (m_markEnd <= m_markStart)
        return std::nullopt;
    return std::make_pair(m_markStart, m_markEnd);
}

// The position of the first match at or after the given one, or -1. Each piece is searched by
// itself, so a match across a break isn't found, and no-break spaces count as blanks. Whole words
// need no letter or digit on either side: in "concat cat", "cat" at 3 is refused for the "n"
// before it, the search goes on at 7, and that match is taken.
int TopicTextView::findText(const QString& text, int from, bool matchCase, bool wholeWords) const
{
    if (text.isEmpty() || from < 0 || from > textLength())
        return -1;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int piece = pieceAt(from); piece < pieceCount(); ++piece) {
        QString shown = pieceText(piece);
        shown.replace(QChar::Nbsp, QLatin1Char(' '));
        // Only the first piece is entered partway; in later ones the difference is negative and
        // the search starts at 0.
        qsizetype offset = std::max(0, from - pieceStart(piece));
        while (offset >= 0 && offset <= shown.size()) {
            const qsizetype at = shown.indexOf(text, offset, sensitivity);
            if (at < 0)
                break;
            const qsizetype end = at + text.size();
            if (wholeWords
                && ((at != 0 && shown.at(at - 1).isLetterOrNumber())
                    || (end != shown.size() && shown.at(end).isLetterOrNumber()))) {
                // Searched on a character past the end, as QTextDocument does.
                offset = end + 1;
                continue;
            }
            return pieceStart(piece) + int(at);
        }
    }
    return -1;
}

// The top of a piece in viewport pixels, negative for pieces above the view. The cost grows with
// the distance from the first piece shown, since each piece between has to be laid out.
qreal TopicTextView::pieceTop(int piece) const
{
    // Measured from the first piece in view, so that only the pieces between are laid out.
    const int top = verticalScrollBar()->value();
    qreal y = contentOffset().y();
    for (int p = top; p < piece; ++p)
        y += pieceHeight(p);
    for (int p = top - 1; p >= piece; --p)
        y -= pieceHeight(p);
    return y;
}

// The upper left corner of the place in viewport pixels, which may lie outside the viewport.
QPoint TopicTextView::pointOf(int position) const
{
    const int piece = pieceAt(position);
    const QPointF offset = contentOffset();
    const qreal y = pieceTop(piece);
    const QTextLayout& layout = layoutOf(piece);
    const qreal x = layout.lineCount() ? layout.lineAt(0).cursorToX(position - pieceStart(piece)) : margin();
    return QPointF(x + offset.x(), y).toPoint();
}

// The position nearest to a point, which may lie outside the viewport, as it does during a drag.
// Walks down from the first piece shown, or up from it if the point is above; points below the
// text fall to the last piece. Within the piece, a point above the line gives its start and one
// below gives its end. characterAt tells whether the point is really on a character.
int TopicTextView::positionAt(QPoint point) const
{
    int piece = verticalScrollBar()->value();
    const QPointF offset = contentOffset();
    qreal top = offset.y();
    qreal height = pieceHeight(piece);
    while (piece + 1 < pieceCount() && top + height <= point.y()) {
        top += height;
        height = pieceHeight(++piece);
    }
    while (piece > 0 && top > point.y()) {
        height = pieceHeight(--piece);
        top -= height;
    }
    const QTextLayout& layout = layoutOf(piece);
    const qreal y = point.y() - top;
    int at = 0;
    if (layout.lineCount()) {
        const QTextLine line = layout.lineAt(0);
        const QRectF rect = line.naturalTextRect();
        if (rect.top() > y)
            at = 0;
        else if (rect.bottom() <= y)
            at = line.textLength();
        else
            at = line.xToCursor(point.x() - offset.x(), QTextLine::CursorBetweenCharacters);
    }
    return pieceStart(piece) + at;
}

// The index of the link whose character is under the point. It asks characterAt and not
// positionAt, so the empty space beside a link at a line's end doesn't count. Runs don't overlap,
// so the one holding the column decides.
std::optional<int> TopicTextView::linkAt(QPoint point) const
{
    if (m_links.empty())
        return std::nullopt;
    const int position = characterAt(point);
    if (position < 0)
        return std::nullopt;
    const int piece = pieceAt(position);
    const int column = position - pieceStart(piece);
    for (const Run& run : runsOf(piece, true))
        if (column >= run.start && column < run.end)
            return run.link >= 0 ? std::optional<int>(run.link) : std::nullopt;
    return std::nullopt;
}

// A line one pixel wide in viewport pixels, as high as the piece's line, with a height of 10 if
// there is no line.
QRect TopicTextView::caretRect(int position) const
{
    const int piece = pieceAt(position);
    const QPointF offset = contentOffset();
    const qreal y = pieceTop(piece);
    const QTextLayout& layout = layoutOf(piece);
    if (!layout.lineCount())
        return QRectF(margin() + offset.x(), y, 1, 10).toRect();
    const QTextLine line = layout.lineAt(0);
    return QRectF(line.cursorToX(position - pieceStart(piece)) + offset.x(), y, 1, line.height()).toRect();
}

// Scrolls only if the caret isn't wholly shown: first vertically by whole pieces, then sideways.
void TopicTextView::ensureVisible(int position)
{
    position = std::clamp(position, 0, textLength());
    const QRect visible = viewport()->rect();
    const QRect caret = caretRect(position);
    if (caret.top() < visible.top() || caret.bottom() > visible.bottom()) {
        QScrollBar* vbar = verticalScrollBar();
        const int piece = pieceAt(position);
        const int top = vbar->value();
        const QTextLayout& layout = layoutOf(piece);
        const QRectF line = layout.lineCount() ? layout.lineAt(0).naturalTextRect() : QRectF();
        // Goes up from the caret's piece, adding heights until the viewport is filled. With pieces
        // of 20, a height of 70 and the caret in piece 9, the sum passes 70 at piece 6, so the one
        // before it in the walk, 7, becomes the first shown.
        if (caret.top() + line.height() >= visible.height()) {
            // Scrolled until the caret's line is the last one shown.
            const qreal height = visible.height();
            qreal h = line.bottom();
            int first = piece;
            int previous = piece;
            while (h < height && first > 0) {
                previous = first;
                --first;
                h += pieceHeight(first);
            }
            const QTextLayout& above = layoutOf(first);
            const qreal voffset = above.lineCount() ? above.lineAt(0).naturalTextRect().top() : 0;
            if (above.lineCount() == 0 || h - voffset - above.lineAt(0).naturalTextRect().top() > height)
                first = previous;
            vbar->setValue(first);
        } else if (piece < top || caret.top() < visible.top()) {
            vbar->setValue(piece);
        }
    }
    // Sideways the caret comes to the middle.
    const QRect moved = caretRect(position);
    if (moved.left() < visible.left() || moved.right() > visible.right())
        horizontalScrollBar()->setValue(moved.center().x() + horizontalScrollBar()->value() - visible.width() / 2);
}

// Moves the caret, held to the text; with keepAnchor the selection stretches or shrinks to it,
// otherwise it ends.
void TopicTextView::setCaret(int position, bool keepAnchor)
{
    position = std::clamp(position, 0, textLength());
    setSelectionTo(keepAnchor ? m_anchor : position, position);
}

// The start of the word at a position, searched in its piece alone. In "hello world", 6 is a
// word's start and stays, while 5 only ends a word and goes back to 0. The finder gives -1 when
// there is no boundary before, which becomes the piece's start.
int TopicTextView::wordStart(int position) const
{
    const int piece = pieceAt(position);
    const QString text = pieceText(piece);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(position - pieceStart(piece));
    if (!finder.isAtBoundary() || !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        finder.toPreviousBoundary();
    return pieceStart(piece) + std::max(0, int(finder.position()));
}

// The next boundary after the position, from 2 in "hello world" to 5. Past the last boundary the
// finder gives -1, taken as the piece's end.
int TopicTextView::wordEnd(int position) const
{
    const int piece = pieceAt(position);
    const QString text = pieceText(piece);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(position - pieceStart(piece));
    finder.toNextBoundary();
    const qsizetype at = finder.position();
    return pieceStart(piece) + int(at < 0 ? text.size() : at);
}

// Enter on a focused link comes first, because all the keys after it drop the link focus. Shift
// alone keeps it, or pressing Shift for Shift+Tab would lose the link to step back from.
void TopicTextView::keyPressEvent(QKeyEvent* event)
{
    if (m_linksInteractive && m_focusedLink >= 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        emit linkActivated(m_focusedLink);
        return;
    }
    // Any other key but Shift leaves the links.
    if (event->key() != Qt::Key_Shift)
        focusLink(-1);
    if (event == QKeySequence::SelectAll) {
        selectAll();
        offerSelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        // The clipboard takes over the released data. Without a selection it is left as it was.
        if (std::unique_ptr<QMimeData> copied = copiedSelection())
            QGuiApplication::clipboard()->setMimeData(copied.release());
        event->accept();
        return;
    }
    QScrollBar* vbar = verticalScrollBar();
    if (event->key() == Qt::Key_Space) {
        vbar->triggerAction(
            event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
    }
    // Scrolls to the text's ends; caret and selection stay where they are.
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        vbar->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// The selection as plain text owned by the caller, or null if nothing is selected; callers test
// for that before they hand it on.
std::unique_ptr<QMimeData> TopicTextView::copiedSelection() const
{
    if (!hasSelection())
        return nullptr;
    auto copied = std::make_unique<QMimeData>();
    copied->setText(selectedText());
    return copied;
}

// Does nothing without a selection or where the platform has no such clipboard, so callers needn't
// check first.
void TopicTextView::offerSelection()
{
    // The X11 primary selection, which a middle click pastes elsewhere.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    if (std::unique_ptr<QMimeData> copied = copiedSelection())
        clipboard->setMimeData(copied.release(), QClipboard::Selection);
}

int TopicTextView::lineSelectionStart(int position) const
{
    return pieceStart(pieceAt(position));
}

int TopicTextView::lineSelectionEnd(int position) const
{
    // A piece with the break after it, as a text edit's line chosen by three clicks.
    const int piece = pieceAt(position);
    // Clipped because no break follows the last piece: with "ab" and "cde" the first ends at 3,
    // and the last at 6, not 7.
    return std::min(pieceStart(piece) + m_pieces[std::size_t(piece)].length + 1, textLength());
}

// A left press starts one of three things: a whole line after a double click, a possible drag of
// the selected text, or a new caret with a drag to select. The flags set here decide what
// mouseMoveEvent, dragTo and mouseReleaseEvent do until the button is let go.
void TopicTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    m_pressedLink.reset();
    m_mightDrag = false;
    if (m_linksInteractive) {
        m_pressAt = point;
        // Only remembered here; mouseReleaseEvent follows the link if the mouse is still on it and
        // hasn't been dragged.
        m_pressedLink = linkAt(point);
    }
    m_dragging = true;
    m_wordDrag = false;
    m_lineDrag = false;
    if (m_tripleClick.isActive() && (point - m_tripleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        // The third click of three takes the line the double click's word is in.
        m_tripleClick.stop();
        // m_position is where the double click's selection ended, so the line is that word's even
        // if the mouse has moved a little since.
        m_wordAnchorStart = lineSelectionStart(m_position);
        m_wordAnchorEnd = lineSelectionEnd(m_position);
        m_lineDrag = true;
        setSelectionTo(m_wordAnchorStart, m_wordAnchorEnd);
        event->accept();
        return;
    }
    m_tripleClick.stop();
    const int at = positionAt(point);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!shift && hasSelection() && at >= selectionStart() && at <= selectionEnd()) {
        // The selection may be dragged out; a click without a drag places the caret on release.
        m_mightDrag = true;
        m_dragFrom = point;
        // Not a selecting drag, or the first move would replace the selection that is to be
        // dragged.
        m_dragging = false;
        event->accept();
        return;
    }
    setCaret(at, shift);
    event->accept();
}

// Builds the menu as a child of the view; whoever asks for it shows and deletes it. Whether the
// entries are enabled is settled now, while what gets copied is the selection at the time of the
// click.
QMenu* TopicTextView::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName("qt_edit_menu");
    const auto withKey = [](const char* text, QKeySequence::StandardKey key) {
        // The texts are looked up in the context of Qt's own text widgets, so Qt's translations
        // serve here too.
        const QString said = QCoreApplication::translate("QWidgetTextControl", text);
        if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
            return said;
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // What follows a tab in a menu text is shown as its shortcut.
        return shortcut.isEmpty() ? said : said + QLatin1Char('\t') + shortcut;
    };
    QAction* copy = menu->addAction(withKey("&Copy", QKeySequence::Copy), this, [this] {
        if (std::unique_ptr<QMimeData> copied = copiedSelection())
            QGuiApplication::clipboard()->setMimeData(copied.release());
    });
    copy->setEnabled(hasSelection());
    copy->setObjectName("edit-copy");
    menu->addSeparator();
    QAction* all = menu->addAction(withKey("Select All", QKeySequence::SelectAll), this, [this] {
        selectAll();
        offerSelection();
    });
    all->setEnabled(textLength() > 0);
    all->setObjectName("select-all");
    return menu;
}

void TopicTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Offers copying only, so the text stays whatever the target asks. The drag takes over the data,
// and exec returns when the drag is over.
void TopicTextView::dragSelection()
{
    std::unique_ptr<QMimeData> copied = copiedSelection();
    if (!copied)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(copied.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TopicTextView::wheelEvent(QWheelEvent* event)
{
    // Ctrl and the wheel change the size, a point a notch, as a read-only text edit's.
    if (event->modifiers() & Qt::ControlModifier) {
        QFont larger = font();
        // A notch is 120: from 10 points one notch up gives 11, and a finer wheel's 30 gives
        // 10.25. Sizes of zero or less are ignored below.
        const qreal size = larger.pointSizeF() + event->angleDelta().y() / 120.0;
        if (size > 0) {
            larger.setPointSizeF(size);
            // The font change comes back through changeEvent, which drops the layouts and sets the
            // scroll bars.
            setFont(larger);
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TopicTextView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Links light up only while no button is down, so a selecting drag across them doesn't change
    // the cursor.
    if (m_linksInteractive && event->buttons() == Qt::NoButton)
        hoverLink(linkAt(point));
    if (m_mightDrag && (event->buttons() & Qt::LeftButton)) {
        if ((point - m_dragFrom).manhattanLength() > QApplication::startDragDistance()) {
            // Cleared before the drag runs, so that a release arriving afterwards doesn't take it
            // for a click and drop the selection.
            m_mightDrag = false;
            dragSelection();
        }
        event->accept();
        return;
    }
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Outside the text a timer scrolls towards the mouse, moved or still.
    m_dragPoint = point;
    // A running timer isn't started again, as each move of the mouse would otherwise put off its
    // next tick.
    if (viewport()->rect().contains(point))
        m_autoScroll.stop();
    else if (!m_autoScroll.isActive())
        m_autoScroll.start(100, this);
    dragTo(point);
    event->accept();
}

// Stretches the selection to the point by lines, words or characters, as the press began. In the
// first two the anchor changes sides so that the line or word first chosen stays selected: with
// "world" chosen at 6 to 11 in "hello world", dragging to 2 selects from 11 back to 0.
void TopicTextView::dragTo(QPoint point)
{
    const int at = positionAt(point);
    if (m_lineDrag) {
        if (at >= m_wordAnchorStart && at <= m_wordAnchorEnd)
            setSelectionTo(m_wordAnchorStart, m_wordAnchorEnd);
        else if (at < m_wordAnchorStart)
            setSelectionTo(m_wordAnchorEnd, lineSelectionStart(at));
        else
            setSelectionTo(m_wordAnchorStart, lineSelectionEnd(at));
    } else if (m_wordDrag) {
        if (at < m_wordAnchorStart)
            setSelectionTo(m_wordAnchorEnd, wordStart(at));
        else
            setSelectionTo(m_wordAnchorStart, std::max(m_wordAnchorEnd, wordEnd(at)));
    } else {
        setCaret(at, true);
    }
}

// Runs on the timer while a selecting drag is outside the viewport, and sets the timer's next
// interval itself.
void TopicTextView::autoScroll()
{
    if (!m_dragging) {
        m_autoScroll.stop();
        return;
    }
    // As a text edit's: the selection follows the mouse, then the text
    // scrolls a step, the sooner the farther the mouse is outside.
    dragTo(m_dragPoint);
    const QRect visible = viewport()->rect();
    const QPoint at = m_dragPoint;
    // How far the mouse is outside, negative while it is inside: in a viewport 300 high, a mouse
    // at 320 gives 20 and one at 150 gives -150.
    const int deltaY = std::max(at.y() - visible.top(), visible.bottom() - at.y()) - visible.height();
    const int deltaX = std::max(at.x() - visible.left(), visible.right() - at.x()) - visible.width();
    int delta = std::max(deltaX, deltaY);
    if (delta < 0)
        return;
    // A distance of 7 or less waits 4900 / 49 = 100 milliseconds and 20 waits 12; from 71 on the
    // division gives 0, and the step comes as soon as events allow.
    delta = std::max(delta, 7);
    m_autoScroll.start(4900 / (delta * delta), this);
    if (deltaY > 0)
        verticalScrollBar()->triggerAction(
            at.y() < visible.center().y() ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    if (deltaX > 0)
        horizontalScrollBar()->triggerAction(
            at.x() < visible.center().x() ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

// Ends the press: stops the drag, places the caret if selected text was clicked without dragging,
// offers the selection, and last follows a link pressed and released in the same place.
void TopicTextView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_autoScroll.stop();
    if (m_mightDrag) {
        m_mightDrag = false;
        setCaret(positionAt(event->position().toPoint()), false);
    }
    offerSelection();
    if (!m_pressedLink)
        return;
    const int pressed = *m_pressedLink;
    // Copied and reset before the signal, so a slot that shows another topic finds no press left
    // over.
    m_pressedLink.reset();
    const QPoint at = event->position().toPoint();
    // A drag selects, a click follows.
    if ((at - m_pressAt).manhattanLength() >= QApplication::startDragDistance() || linkAt(at) != pressed)
        return;
    emit linkActivated(pressed);
}

// Selects the word and keeps its ends as the anchor for a drag by words. The timer started here
// lets the next press nearby count as the third click.
void TopicTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const int at = positionAt(point);
    m_wordAnchorStart = wordStart(at);
    m_wordAnchorEnd = wordEnd(at);
    m_dragging = true;
    m_wordDrag = true;
    m_lineDrag = false;
    // The release after a double click must not follow the link a second time.
    m_pressedLink.reset();
    setSelectionTo(m_wordAnchorStart, m_wordAnchorEnd);
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    m_tripleClickAt = point;
    event->accept();
}

void TopicTextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_tripleClick.timerId()) {
        // The timer would go on firing; once stopped, the next press is an ordinary one.
        m_tripleClick.stop();
        return;
    }
    if (event->timerId() == m_autoScroll.timerId()) {
        autoScroll();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

// No mouse move comes once the pointer is outside the viewport, so the hovered link is let go
// here.
bool TopicTextView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        hoverLink(std::nullopt);
    return QAbstractScrollArea::viewportEvent(event);
}

bool TopicTextView::event(QEvent* event)
{
    // The menu key's menu comes at the caret, as a text edit's does.
    if (event->type() == QEvent::ContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The menu opens at the caret, which may have been scrolled out of view.
        ensureCaretVisible();
        const QPoint at = caretRect(m_position).center();
        QContextMenuEvent atCaret(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
        // The new event takes the place of the old one, so the accepted flag is carried over and
        // back; the sender then learns whether the menu was handled.
        atCaret.setAccepted(event->isAccepted());
        const bool result = QAbstractScrollArea::event(&atCaret);
        event->setAccepted(atCaret.isAccepted());
        return result;
    }
    return QAbstractScrollArea::event(event);
}

// ---- links

void TopicTextView::setLinksInteractive(bool on)
{
    m_linksInteractive = on;
    if (on) {
        // Without tracking, Qt sends moves only while a button is held, and no link would light
        // up.
        viewport()->setMouseTracking(true);
    } else {
        // Both go through the functions that signal, so listeners hear that no link is hovered or
        // focused any more.
        hoverLink(std::nullopt);
        focusLink(-1);
        m_pressedLink.reset();
    }
}

// Changes the cursor and tells listeners, only when the link under the mouse is another one; -1
// stands for none.
void TopicTextView::hoverLink(std::optional<int> link)
{
    if (link == m_hoveredLink)
        return;
    // Saved only when coming from plain text; from link to link it would save the pointing hand as
    // the cursor to go back to.
    if (!m_hoveredLink)
        m_restCursor = viewport()->cursor();
    m_hoveredLink = link;
    viewport()->setCursor(link ? QCursor(Qt::PointingHandCursor) : m_restCursor);
    emit linkHovered(link.value_or(-1));
}

// Tab and Shift+Tab go through the links first and move the focus to another widget only when
// moveLinkFocus gives up.
bool TopicTextView::focusNextPrevChild(bool next)
{
    if (m_linksInteractive && moveLinkFocus(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Steps through the links by index. With three links and none focused, forward starts at 0 and
// backward at 2; forward from 2 would be 3, so the link focus ends and false lets the focus move
// on.
bool TopicTextView::moveLinkFocus(bool forward)
{
    if (m_links.empty())
        return false;
    const int count = int(m_links.size());
    const int next = m_focusedLink < 0 ? (forward ? 0 : count - 1) : m_focusedLink + (forward ? 1 : -1);
    if (next < 0 || next >= count) {
        // Past the last link the focus leaves the view, as Tab does elsewhere.
        focusLink(-1);
        return false;
    }
    return focusLink(next);
}

// Focuses a link by selecting its text and scrolling to it; returns whether it did. An index out
// of range, or a link with no place in the text, clears the link focus and leaves the selection
// alone.
bool TopicTextView::focusLink(int index)
{
    const QString before = spokenDescription();
    const int was = m_focusedLink;
    std::optional<std::pair<int, int>> span;
    if (index >= 0 && std::size_t(index) < m_links.size())
        span = spanOf(m_links[std::size_t(index)]);
    m_focusedLink = span ? index : -1;
    if (span) {
        select(span->first, span->second);
        ensureCaretVisible();
    }
    // Compared as text, so going between links with the same description tells nothing.
    if (spokenDescription() != before && accessibleListening()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        tellAccessible(changed);
    }
    // Focusing the same link again is signalled too, while clearing a focus that wasn't there
    // stays silent.
    if (m_focusedLink != was || span)
        emit linkFocused(m_focusedLink);
    return span.has_value();
}

// Matched to the links by index. showTopic clears them, so they are to be set after the topic is
// shown. If the focused link's text changes by it, a screen reader is told.
void TopicTextView::setLinkDescriptions(std::vector<QString> descriptions)
{
    const QString before = spokenDescription();
    m_linkDescriptions = std::move(descriptions);
    if (spokenDescription() != before && accessibleListening()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        tellAccessible(changed);
    }
}

// Empty for an index without a description, including the -1 of no link, which spokenDescription
// counts on.
QString TopicTextView::linkDescription(int index) const
{
    return index >= 0 && std::size_t(index) < m_linkDescriptions.size() ? m_linkDescriptions[std::size_t(index)] : QString();
}

QString TopicTextView::spokenDescription() const
{
    return linkDescription(m_focusedLink);
}

// ---- characters, for a screen reader

QString TopicTextView::wordAt(QPoint point) const
{
    if (!viewport()->rect().contains(point))
        return {};
    const int at = positionAt(point);
    const int piece = pieceAt(at);
    const QString text = pieceText(piece);
    const auto word = textCursorWordAt(text, at - pieceStart(piece));
    return text.mid(word.first, word.second - word.first);
}

// The cell of a character in viewport pixels. A break between pieces has a width of 0, and a
// position outside the text gives an empty rectangle.
QRect TopicTextView::characterRect(int position) const
{
    if (position < 0 || position >= textLength())
        return {};
    const int piece = pieceAt(position);
    const QTextLayout& layout = layoutOf(piece);
    if (!layout.lineCount())
        return {};
    const QTextLine line = layout.lineAt(0);
    int start = 0;
    int end = 0;
    // The format sets little more than the weight; the rest of the font comes from the view's own.
    const QFontMetrics metrics(characterFormat(position, &start, &end).font().resolve(font()));
    const int within = position - pieceStart(piece);
    const QString text = pieceText(piece);
    const int width = within < text.size() ? metrics.horizontalAdvance(text.at(within)) : 0;
    const qreal x = line.cursorToX(within) + contentOffset().x();
    // Measured up from the baseline, so that a bold character's own height counts: a baseline at
    // 15 with a descent of 4 and a height of 19 begins at 0.
    const qreal y = pieceTop(piece) + line.y() + line.ascent() + metrics.descent() - metrics.height();
    return QRect(int(x), int(y), width, metrics.height());
}

// The character whose cell holds the point, or -1. positionAt gives the nearest gap between
// characters, so a point on the right half of character 4 gives 5, and being left of that caret it
// goes back to 4. Points beside or below the text are turned away by the checks that follow.
int TopicTextView::characterAt(QPoint point) const
{
    const int nearest = positionAt(point);
    const int piece = pieceAt(nearest);
    const QRect caret = caretRect(nearest);
    // The character left of the caret when the point is left of it.
    const int position = nearest - (point.x() < caret.left() ? 1 : 0);
    const int start = pieceStart(piece);
    if (position < start || position >= start + m_pieces[std::size_t(piece)].length)
        return -1;
    if (point.y() < caret.top() || point.y() > caret.bottom())
        return -1;
    return position;
}

// The format at a position and the stretch over which it holds; both start and end are written on
// every path, so they must point somewhere. The break after a piece, and the end of the text,
// count as a stretch of one in the plain format.
QTextCharFormat TopicTextView::characterFormat(int position, int* start, int* end) const
{
    const int piece = pieceAt(position);
    const int pieceBegin = pieceStart(piece);
    const int within = position - pieceBegin;
    const int length = m_pieces[std::size_t(piece)].length;
    if (within >= 0 && within < length) {
        for (const QTextLayout::FormatRange& range : formatsOf(piece, true))
            if (within >= range.start && within < range.start + range.length) {
                *start = pieceBegin + range.start;
                *end = pieceBegin + range.start + range.length;
                return range.format;
            }
    }
    // The break after a piece.
    *start = pieceBegin + length;
    *end = pieceBegin + length + 1;
    return m_plain;
}

} // namespace tavo
