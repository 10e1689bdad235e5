#pragma once

#include <QImage>
#include <QStyledItemDelegate>

#include <limits>
#include <optional>

namespace tavo {

class ListCatalogue;

// Draws the topics grid's cells: monospaced text, the program's own
// selection colours, a dotted frame around the focused row and a silver
// line between the identifier and the title.
//
// Cell geometry: the identifier column's last pixel column is the line
// between the columns, and the title column's last pixel column is the
// client area's last one, so a cell's text area is its rectangle less that
// line in column 0 and the whole rectangle in column 1.
class TopicsGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TopicsGridDelegate(QObject* parent = nullptr);

    int topicFontSize() const { return m_topicFontSize; }
    void setTopicFontSize(int pointSize) { m_topicFontSize = pointSize; }

    // The row a search over identifiers and titles has just made current;
    // it is drawn in the find-hit colours while selected. Cleared, the
    // marker leaves the row drawn so until the grid changes for another
    // cause (dropShownFindHit): repainted for its focus or window alone it
    // keeps the colours the search gave it.
    std::optional<int> findHitRow() const { return m_findHitRow; }
    void setFindHitRow(std::optional<int> row)
    {
        m_findHitRow = row;
        if (row)
            m_shownFindHitRow = row;
    }
    void dropShownFindHit()
    {
        if (!m_findHitRow)
            m_shownFindHitRow.reset();
    }

    // The number of records in the master topic table: without any the
    // focused row has no frame. Without a catalogue, the view's count is used.
    void setCatalogue(const ListCatalogue* catalogue) { m_catalogue = catalogue; }

    QFont cellFont(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int viewCount(const QModelIndex& index) const;
    int topicCount(const QModelIndex& index) const;
    // The focused row's frame: a row of dots at least `length` long, and m_dotColumn.
    const QImage& dotPattern(const QColor& odd, const QColor& even, int length) const;

    int m_topicFontSize = 8;
    std::optional<int> m_findHitRow;
    std::optional<int> m_shownFindHitRow;
    const ListCatalogue* m_catalogue = nullptr;
    mutable int m_cellFontSize = std::numeric_limits<int>::min(); // none built yet
    mutable QFont m_cellFont;
    mutable QFont m_boldCellFont;
    mutable QImage m_dotRow;
    mutable QImage m_dotColumn;
    mutable QRgb m_dotOdd = 0;
    mutable QRgb m_dotEven = 0;
};

// The colour whose RGB value is white minus the colour's.
QColor complementColor(const QColor& color);

} // namespace tavo
