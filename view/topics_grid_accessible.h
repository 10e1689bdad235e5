#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace tavo {

class TopicsGrid;

// The topics grid as a screen reader sees it: a table of the identifier and
// title columns only. The category, offset and length columns the grid
// keeps hidden stay hidden here too, and the columns are described by the
// names the header shows.
class TopicsGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TopicsGridAccessible(TopicsGrid* grid);
    ~TopicsGridAccessible() override;

    // The child index of a cell, as focus and selection events carry it.
    static int childIndex(int row, int column);

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    TopicsGrid* grid() const;

private:
    void forgetCells();

    mutable QHash<int, QAccessible::Id> m_cells;
};

// Answers for every TopicsGrid; installed once, by the first grid made.
void installTopicsGridAccessible();

} // namespace tavo
