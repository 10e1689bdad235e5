#include "view/topic_text_view.h"

#include "text/lines.h"
#include "text/list_text_qstring.h"
#include "view/display_lines.h"
#include "view/topic_colours.h"
#include "view/topic_format.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>

namespace tavo {

TopicTextView::TopicTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // As an unwrapped plain text view: a line a step down, 20 pixels sideways.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    showTopic({}, false);
}

TopicTextView::~TopicTextView() = default;

void TopicTextView::showTopic(std::string_view bytes, bool format, std::vector<TopicRange> links)
{
    if (const void* nul = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\0', bytes.size()))
        bytes = bytes.substr(0, std::size_t(static_cast<const char*>(nul) - bytes.data()));
    m_bytes.assign(bytes);
    const std::vector<std::string_view> lines = topicLines(m_bytes);

    m_pieces.clear();
    m_starts.clear();
    m_pieces.reserve(lines.size());
    m_starts.reserve(lines.size());
    int position = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The empty line after a final line end stands nowhere in the bytes.
        const std::size_t byte = lines[i].empty() ? m_bytes.size() : std::size_t(lines[i].data() - m_bytes.data());
        const int length = int(lines[i].size());
        int column = 0;
        do {
            const int piece = std::min(length - column, kDisplayPieceLength);
            m_pieces.push_back({ int(i), byte + std::size_t(column), column, piece });
            m_starts.push_back(position);
            position += piece + 1;
            column += piece;
        } while (column < length);
    }

    m_format = format;
    m_links = std::move(links);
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
    m_heading = m_plain;
    m_heading.setForeground(colours.title);
    m_heading.setFontWeight(QFont::Bold);
    m_label = m_plain;
    m_label.setForeground(colours.label);
    m_label.setFontUnderline(true);
    m_link = QTextCharFormat();
    m_link.setAnchor(true);
    m_link.setFontUnderline(true);
    m_link.setForeground(colours.link);

    dropLayouts();
    m_anchor = m_position = 0;
    m_markStart = m_markEnd = 0;
    m_dragging = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    adjustScrollBars();
    viewport()->update();
}

void TopicTextView::clearTopic()
{
    showTopic({}, false);
}

void TopicTextView::dropLayouts()
{
    m_layouts.clear();
    m_layouts.resize(m_pieces.size());
    m_laidOut = 0;
    m_widest = 0;
    m_widerNoted = false;
}

int TopicTextView::textLength() const
{
    return m_starts.back() + m_pieces.back().length;
}

QString TopicTextView::pieceText(int piece) const
{
    const Piece& p = m_pieces[std::size_t(piece)];
    return fromListText(std::string_view(m_bytes).substr(p.byte, std::size_t(p.length)));
}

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
    while (column >= std::size_t(piece->length)) {
        const auto next = piece + 1;
        if (next == m_pieces.end() || next->line != range.line)
            return std::nullopt;
        column -= std::size_t(piece->length);
        piece = next;
    }
    const int start = pieceStart(int(piece - m_pieces.begin())) + int(column);
    const int end = start + int(std::min(range.length, std::size_t(piece->length) - column));
    return std::make_pair(start, end);
}

QList<QTextLayout::FormatRange> TopicTextView::formatsOf(int index) const
{
    const Piece& piece = m_pieces[std::size_t(index)];
    struct Run {
        int start;
        int end;
        const QTextCharFormat* format;
    };
    std::vector<Run> base;
    if (m_format && piece.line == 0) {
        base.push_back({ 0, piece.length, &m_heading });
    } else if (m_format && piece.column == 0) {
        const int label = std::min(topicLabelLength(std::string_view(m_bytes).substr(piece.byte, std::size_t(piece.length))), piece.length);
        if (label > 0)
            base.push_back({ 0, label, &m_label });
        base.push_back({ label, piece.length, &m_plain });
    } else {
        base.push_back({ 0, piece.length, &m_plain });
    }

    // The links that start in this piece, each ending with it; where links
    // overlap, the one given later is the one there.
    struct Span {
        int start;
        int end;
        int link;
    };
    std::vector<Span> spans;
    for (const int i : m_linksByLine[std::size_t(piece.line)]) {
        const TopicRange& range = m_links[std::size_t(i)];
        const int column = int(range.column);
        if (column < piece.column || column >= piece.column + piece.length)
            continue;
        const int start = column - piece.column;
        const int end = start + int(std::min(range.length, std::size_t(piece.length - start)));
        if (end > start)
            spans.push_back({ start, end, i });
    }
    std::vector<int> cuts;
    for (const Run& run : base)
        cuts.insert(cuts.end(), { run.start, run.end });
    for (const Span& span : spans)
        cuts.insert(cuts.end(), { span.start, span.end });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QList<QTextLayout::FormatRange> formats;
    std::size_t run = 0;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int from = cuts[c];
        const int to = cuts[c + 1];
        while (base[run].end <= from)
            ++run;
        QTextCharFormat format = *base[run].format;
        for (auto span = spans.rbegin(); span != spans.rend(); ++span)
            if (span->start <= from && span->end >= to) {
                format.merge(m_link);
                format.setAnchorHref(QString::number(span->link));
                break;
            }
        // One range for a stretch of one look.
        if (!formats.isEmpty() && formats.back().format == format) {
            formats.back().length = to - formats.back().start;
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        range.format = format;
        formats.append(range);
    }
    return formats;
}

QTextLayout& TopicTextView::layoutOf(int index) const
{
    std::unique_ptr<QTextLayout>& slot = m_layouts[std::size_t(index)];
    if (slot)
        return *slot;
    slot = std::make_unique<QTextLayout>(pieceText(index), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    slot->setTextOption(option);
    slot->setFormats(formatsOf(index));
    slot->setCacheEnabled(true);
    slot->beginLayout();
    QTextLine line = slot->createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max<qreal>(0, viewport()->width() - 2 * margin()));
        line.setPosition(QPointF(margin(), 0));
    }
    slot->endLayout();
    ++m_laidOut;
    noteWidth(*slot);
    return *slot;
}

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

qreal TopicTextView::pieceHeight(int piece) const
{
    const qreal height = layoutOf(piece).boundingRect().bottom();
    return piece + 1 == pieceCount() ? height + margin() : height;
}

QPointF TopicTextView::contentOffset() const
{
    return QPointF(-horizontalScrollBar()->value(), verticalScrollBar()->value() == 0 ? margin() : 0);
}

int TopicTextView::pieceAt(int position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max(0, int(after - m_starts.begin()) - 1);
}

void TopicTextView::adjustScrollBars()
{
    QScrollBar* vbar = verticalScrollBar();
    QScrollBar* hbar = horizontalScrollBar();
    const int top = vbar->value();
    int vmax = 0;
    int pageStep = 0;
    if (isVisible()) {
        // How many lines fit at the end: the last page shows them whole.
        const qreal visible = viewport()->rect().height() - margin() - 1;
        qreal y = 0;
        int fromBottom = 0;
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
    m_widerNoted = false;
    vbar->setRange(0, vmax);
    vbar->setPageStep(pageStep);
    vbar->setValue(top);
    hbar->setRange(0, int(m_widest) - viewport()->width());
    hbar->setPageStep(viewport()->width());
}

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

    struct Marked {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Marked> marks;
    if (m_markEnd > m_markStart) {
        QTextCharFormat mark;
        mark.setBackground(palette().color(QPalette::Highlight));
        mark.setForeground(palette().color(QPalette::HighlightedText));
        marks.push_back({ m_markStart, m_markEnd, mark });
    }
    if (hasSelection()) {
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        QTextCharFormat selection;
        selection.setBackground(palette().brush(group, QPalette::Highlight));
        selection.setForeground(palette().brush(group, QPalette::HighlightedText));
        marks.push_back({ selectionStart(), selectionEnd(), selection });
    }

    for (int piece = verticalScrollBar()->value(); piece < pieceCount(); ++piece) {
        const qreal height = pieceHeight(piece);
        const QTextLayout& layout = layoutOf(piece);
        if (offset.y() + height >= er.top() && offset.y() <= er.bottom()) {
            QList<QTextLayout::FormatRange> selections;
            const int start = pieceStart(piece);
            const int length = m_pieces[std::size_t(piece)].length + 1;
            for (const Marked& mark : marks) {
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
            layout.draw(&painter, offset, selections, er);
        }
        offset.ry() += height;
        if (offset.y() > viewportRect.height())
            break;
    }
    if (m_widerNoted)
        adjustScrollBars();
}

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

void TopicTextView::scrollContentsBy(int, int)
{
    viewport()->update();
}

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

void TopicTextView::select(int anchor, int position)
{
    // As a text cursor set to each in turn: a place outside the text moves nothing.
    const int end = textLength();
    m_anchor = anchor >= 0 && anchor <= end ? anchor : 0;
    m_position = position >= 0 && position <= end ? position : m_anchor;
    viewport()->update();
}

void TopicTextView::selectAll()
{
    select(0, textLength());
}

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

QPoint TopicTextView::pointOf(int position) const
{
    const int piece = pieceAt(position);
    const QPointF offset = contentOffset();
    const qreal y = pieceTop(piece);
    const QTextLayout& layout = layoutOf(piece);
    const qreal x = layout.lineCount() ? layout.lineAt(0).cursorToX(position - pieceStart(piece)) : margin();
    return QPointF(x + offset.x(), y).toPoint();
}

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

std::optional<int> TopicTextView::linkAt(QPoint point) const
{
    if (m_links.empty())
        return std::nullopt;
    const int nearest = positionAt(point);
    const int piece = pieceAt(nearest);
    const QRect caret = caretRect(nearest);
    // The character left of the caret when the point is left of it.
    const int position = nearest - (point.x() < caret.left() ? 1 : 0);
    const int start = pieceStart(piece);
    if (position < start || position >= start + m_pieces[std::size_t(piece)].length)
        return std::nullopt;
    // A point beside the line's end, or above or below the line, is on nothing.
    if (point.y() < caret.top() || point.y() > caret.bottom())
        return std::nullopt;
    const QTextLayout& layout = layoutOf(piece);
    const int column = position - start;
    for (const QTextLayout::FormatRange& range : layout.formats())
        if (column >= range.start && column < range.start + range.length) {
            if (!range.format.isAnchor())
                return std::nullopt;
            bool ok = false;
            const int index = range.format.anchorHref().toInt(&ok);
            return ok ? std::optional<int>(index) : std::nullopt;
        }
    return std::nullopt;
}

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

void TopicTextView::ensureCaretVisible()
{
    const QRect visible = viewport()->rect();
    const QRect caret = caretRect(m_position);
    if (caret.top() < visible.top() || caret.bottom() > visible.bottom()) {
        QScrollBar* vbar = verticalScrollBar();
        const int piece = pieceAt(m_position);
        const int top = vbar->value();
        const QTextLayout& layout = layoutOf(piece);
        const QRectF line = layout.lineCount() ? layout.lineAt(0).naturalTextRect() : QRectF();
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
    const QRect moved = caretRect(m_position);
    if (moved.left() < visible.left() || moved.right() > visible.right())
        horizontalScrollBar()->setValue(moved.center().x() + horizontalScrollBar()->value() - visible.width() / 2);
}

void TopicTextView::setCaret(int position, bool keepAnchor)
{
    const int end = textLength();
    m_position = std::clamp(position, 0, end);
    if (!keepAnchor)
        m_anchor = m_position;
    viewport()->update();
}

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

void TopicTextView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::SelectAll) {
        selectAll();
        event->accept();
        return;
    }
    QScrollBar* vbar = verticalScrollBar();
    if (event->key() == Qt::Key_Space) {
        vbar->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                   : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        vbar->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TopicTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    m_dragging = true;
    m_wordDrag = false;
    setCaret(at, event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void TopicTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Past an edge the text scrolls a step towards the mouse.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int at = positionAt(point);
    if (m_wordDrag) {
        if (at < m_wordAnchorStart) {
            m_anchor = m_wordAnchorEnd;
            m_position = wordStart(at);
        } else {
            m_anchor = m_wordAnchorStart;
            m_position = std::max(m_wordAnchorEnd, wordEnd(at));
        }
        viewport()->update();
    } else {
        setCaret(at, true);
    }
    event->accept();
}

void TopicTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    event->accept();
}

void TopicTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    m_wordAnchorStart = wordStart(at);
    m_wordAnchorEnd = wordEnd(at);
    m_anchor = m_wordAnchorStart;
    m_position = m_wordAnchorEnd;
    m_dragging = true;
    m_wordDrag = true;
    viewport()->update();
    event->accept();
}

} // namespace tavo
