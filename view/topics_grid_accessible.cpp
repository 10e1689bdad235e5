/*
 * Presents the topics grid to assistive technology through Qt's accessibility interfaces. Qt asks
 * the installed factory for an interface to the grid, and the table object it returns makes cell
 * objects on demand. Each cell is registered with Qt, which then owns it, and the table keeps the
 * id under the cell's child index. A cell holds just a row and a column and reads text, geometry
 * and state from the live grid when asked. A reported model change drops the registered cells, so
 * cell pointers must not be kept across one.
 */
#include "view/topics_grid_accessible.h"

#include "view/topics_grid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <mutex>

namespace tavo {

namespace {

// The grid's columns a reader is told of: the identifier and the title.
constexpr int kReadColumns = 2;

// One cell, addressed by numbers rather than by a model index, so after rows are inserted or
// removed the same object would speak for another topic; the table therefore discards its cells on
// a model change.
class TopicsGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TopicsGridCell(TopicsGrid* grid, int row, int column)
        : m_grid(grid)
        , m_row(row)
        , m_column(column)
    {
    }

    // The QPointer turns null when the grid is destroyed, so a cell that outlives it reports
    // itself invalid instead of reaching freed memory. A row past the end of a shrunken model is
    // invalid too.
    bool isValid() const override { return m_grid && m_grid->model() && m_row < m_grid->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return index().data(Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is in viewport coordinates, while accessibility rectangles are in screen
        // coordinates; only the corner needs mapping, the size stays.
        const QRect visual = m_grid->visualRect(index());
        return QRect(m_grid->viewport()->mapToGlobal(visual.topLeft()), visual.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        // Compares rows alone, since the grid works in whole rows: both cells of the current row
        // report the focus.
        st.focused = m_grid->hasFocus() && m_grid->currentIndex().row() == m_row;
        const QRect visible = m_grid->viewport()->rect();
        // A row scrolled out of the viewport still exists for the reader, but is flagged as
        // invisible and offscreen.
        st.invisible = !m_grid->visualRect(index()).intersects(visible);
        st.offscreen = st.invisible;
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // tableCellInterface() goes through this cast; without it indexOfChild() would recognise
        // no cell.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isRowSelected(m_row, QModelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Needs a grid with a model, so callers check isValid() first.
    QModelIndex index() const { return m_grid->model()->index(m_row, m_column); }

    QPointer<TopicsGrid> m_grid;
    int m_row;
    int m_column;
};

QAccessibleInterface* topicsGridFactory(const QString& className, QObject* object)
{
    // Qt offers the class names along the object's inheritance chain, namespace included, so a
    // subclass of the grid is matched as well. Null for other names lets Qt try elsewhere.
    if (className == QLatin1String("tavo::TopicsGrid") && object && object->isWidgetType())
        return new TopicsGridAccessible(static_cast<TopicsGrid*>(object));
    return nullptr;
}

} // namespace

void installTopicsGridAccessible()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(topicsGridFactory); });
}

TopicsGridAccessible::TopicsGridAccessible(TopicsGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

TopicsGridAccessible::~TopicsGridAccessible()
{
    forgetCells();
}

TopicsGrid* TopicsGridAccessible::grid() const
{
    return static_cast<TopicsGrid*>(widget());
}

int TopicsGridAccessible::childIndex(int row, int column)
{
    // Row by row: row 2, column 1 gives 2 * 2 + 1 = 5, which child() splits back into 5 / 2 = 2
    // and 5 % 2 = 1.
    return row * kReadColumns + column;
}

void TopicsGridAccessible::forgetCells()
{
    // Deleting by id destroys the cell and takes it out of Qt's registry; clearing the hash
    // afterwards leaves no stale id for cellAt() to look up.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

void TopicsGridAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Whatever the kind of change, all cells go; cellAt() makes new ones when they are next asked
    // for.
    forgetCells();
}

void* TopicsGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TopicsGridAccessible::rowCount() const
{
    return grid()->model() ? grid()->model()->rowCount() : 0;
}

int TopicsGridAccessible::columnCount() const
{
    // Columns of the model beyond the first two are not counted, which also keeps cellAt() from
    // handing them out.
    return grid()->model() ? std::min(kReadColumns, grid()->model()->columnCount()) : 0;
}

int TopicsGridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* TopicsGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int key = childIndex(row, column);
    // Asking again for the same cell returns the same object until forgetCells() runs.
    if (const auto found = m_cells.constFind(key); found != m_cells.cend())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new TopicsGridCell(grid(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* TopicsGridAccessible::child(int index) const
{
    const int columns = columnCount();
    // Zero columns, as without a model, would make the division below fail. An index past the end
    // is left to cellAt(), which returns null.
    if (index < 0 || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int TopicsGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // The const_cast is needed because tableCellInterface() is not a const method; nothing is
    // modified.
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cell || child->parent() != this)
        return -1;
    return childIndex(cell->rowIndex(), cell->columnIndex());
}

QAccessibleInterface* TopicsGridAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates. Below the last row indexAt() yields an invalid
    // index, and the answer is null.
    const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grid()->indexAt(at);
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* TopicsGridAccessible::focusChild() const
{
    const QModelIndex current = grid()->currentIndex();
    // A current index in a column past the title is reported as the title cell of its row.
    return current.isValid() ? cellAt(current.row(), std::min(current.column(), kReadColumns - 1)) : nullptr;
}

QString TopicsGridAccessible::columnDescription(int column) const
{
    return grid()->model() ? grid()->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

bool TopicsGridAccessible::isRowSelected(int row) const
{
    return grid()->selectionModel() && grid()->selectionModel()->isRowSelected(row, QModelIndex());
}

QList<int> TopicsGridAccessible::selectedRows() const
{
    QList<int> rows;
    if (grid()->selectionModel())
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
            rows << index.row();
    return rows;
}

int TopicsGridAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

int TopicsGridAccessible::selectedCellCount() const
{
    // Selection is by whole rows, so one selected row counts as two cells when both columns are
    // present.
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> TopicsGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    return cells;
}

bool TopicsGridAccessible::selectRow(int row)
{
    // setCurrentRow() ignores a row out of range without saying so; the check here lets the caller
    // learn that nothing was selected. A successful call fires no click().
    if (row < 0 || row >= rowCount())
        return false;
    grid()->setCurrentRow(row);
    return true;
}

} // namespace tavo
