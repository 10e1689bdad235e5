#include "view/topics_grid_delegate.h"

#include "catalogue/list_catalogue.h"
#include "catalogue/topic_record.h"
#include "view/pane_layout.h"
#include "view/topic_view_model.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace tavo {

namespace {
const QColor kSilver(0xC0, 0xC0, 0xC0);
}

QColor complementColor(const QColor& color)
{
    return QColor::fromRgb(0xFFFFFF - (color.rgb() & 0xFFFFFF));
}

TopicsGridDelegate::TopicsGridDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int TopicsGridDelegate::viewCount(const QModelIndex& index) const
{
    if (const auto* view = qobject_cast<const TopicViewModel*>(index.model()))
        return view->viewCount();
    return index.model() ? index.model()->rowCount() : 0;
}

int TopicsGridDelegate::topicCount(const QModelIndex& index) const
{
    return m_catalogue ? m_catalogue->topicCount() : viewCount(index);
}

QFont TopicsGridDelegate::cellFont(const QModelIndex& index) const
{
    // Built once per size: a font made afresh for each cell was looked up
    // again in the font cache at each drawing.
    if (m_cellFontSize != m_topicFontSize) {
        m_cellFont = QFont("Courier New");
        m_cellFont.setStyleHint(QFont::Monospace);
        m_cellFont.setPointSize(m_topicFontSize);
        m_boldCellFont = m_cellFont;
        m_boldCellFont.setBold(true);
        m_cellFontSize = m_topicFontSize;
    }
    // The list's information topic stands out when it leads the view.
    if (index.row() == 0 && index.model()
        && index.model()->index(0, 0).data(Qt::DisplayRole).toString() == QLatin1String(kListInfoIdentifier))
        return m_boldCellFont;
    return m_cellFont;
}

void TopicsGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The selection's colours depend on the grid's focus, not on whether
    // its window is active.
    const QPalette& palette = option.palette;
    const QColor window = palette.color(QPalette::Active, QPalette::Base);
    const QColor windowText = palette.color(QPalette::Active, QPalette::Text);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    const QColor buttonFace = palette.color(QPalette::Active, QPalette::Button);
    const QColor oddDot = complementColor(highlight);
    const QColor evenDot = complementColor(window);

    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool focused = view && view->hasFocus();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const int shown = viewCount(index);

    QColor background = window;
    QColor text = windowText;
    if (!selected || shown == 0) {
    } else if (m_shownFindHitRow && *m_shownFindHitRow == index.row()) {
        background = evenDot;
        text = window;
    } else if (focused) {
        // Not the window colour: on a dark palette that is dark on the highlight.
        background = highlight;
        text = highlightedText;
    } else {
        background = buttonFace;
    }

    // Edges as the grid's cells know them: right and bottom exclusive. The
    // identifier's right edge is the column line's pixel column; the title
    // cell already covers its line.
    const QRect& cell = option.rect;
    const int left = cell.left();
    const int top = cell.top();
    const int bottom = cell.top() + cell.height();
    const int right = index.column() == 0 ? cell.left() + cell.width() - 1 : cell.left() + cell.width();
    const QRect area(left, top, right - left, bottom - top);

    painter->save();
    painter->fillRect(area, background);
    painter->setClipRect(area);
    painter->setFont(cellFont(index));
    painter->setPen(text);
    painter->drawText(area.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        index.data(Qt::DisplayRole).toString());
    painter->setClipping(false);

    if (topicCount(index) > 0 && selected && focused) {
        // Alternating dots, odd pixel columns and rows in the highlight's
        // complement, around the whole row: blits of one pattern, which
        // costs a fraction of drawing each dot as a point. The side is drawn
        // after the top and bottom, so its colours win at the corners.
        const int length = std::max(right - left + 1, bottom - top) + 1;
        const QImage& dots = dotPattern(oddDot, evenDot, length);
        const auto horizontal = [&](int y) {
            painter->drawImage(QPoint(left, y), dots, QRect(left & 1, 0, right - left + 1, 1));
        };
        horizontal(top);
        horizontal(bottom - 1);
        const int edge = index.column() == 0 ? left : view ? view->viewport()->width() - 1 : right - 1;
        painter->drawImage(QPoint(edge, top), m_dotColumn, QRect(0, top & 1, 1, bottom - top));
    }

    // The line between the columns vanishes in an empty view.
    painter->setPen(QPen(index.column() == 0 && shown != 0 ? kSilver : window, 1));
    painter->drawLine(right, top, right, bottom - 1);
    painter->restore();
}

const QImage& TopicsGridDelegate::dotPattern(const QColor& odd, const QColor& even, int length) const
{
    // A row and a column of the two colours, even first, one longer than
    // asked so that a line starting on an odd pixel starts one in.
    if (m_dotRow.width() <= length || m_dotOdd != odd.rgb() || m_dotEven != even.rgb()) {
        const int size = std::max(length + 1, m_dotRow.width());
        m_dotOdd = odd.rgb();
        m_dotEven = even.rgb();
        m_dotRow = QImage(size, 1, QImage::Format_RGB32);
        m_dotColumn = QImage(1, size, QImage::Format_RGB32);
        for (int i = 0; i < size; ++i) {
            const QRgb colour = i % 2 != 0 ? m_dotOdd : m_dotEven;
            m_dotRow.setPixel(i, 0, colour);
            m_dotColumn.setPixel(0, i, colour);
        }
    }
    return m_dotRow;
}

QSize TopicsGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return { QStyledItemDelegate::sizeHint(option, index).width(), topicsRowHeight(m_topicFontSize) };
}

} // namespace tavo
