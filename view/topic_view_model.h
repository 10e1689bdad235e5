#pragma once

#include "catalogue/topic_store.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <iterator>
#include <vector>

namespace tavo {

// The records of a topic view: rows of a master table, not copies, so that
// switching category on a list of millions costs a pass over the table.
class TopicViewRecords {
public:
    std::size_t size() const { return m_all ? table().size() : m_rows.size(); }
    bool empty() const { return size() == 0; }
    const TopicRecord& operator[](std::size_t row) const
    {
        return table()[m_all ? row : std::size_t(m_rows[row])];
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TopicRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const TopicRecord*;
        using reference = const TopicRecord&;
        const_iterator(const TopicViewRecords* view, std::size_t row)
            : m_view(view), m_row(row)
        {
        }
        reference operator*() const { return (*m_view)[m_row]; }
        pointer operator->() const { return &(*m_view)[m_row]; }
        const_iterator& operator++() { ++m_row; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_row; return old; }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }

    private:
        const TopicViewRecords* m_view;
        std::size_t m_row;
    };
    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, size() }; }

private:
    friend class TopicViewModel;
    const TopicTable& table() const { return m_store->records; }

    SharedTopicStore m_store = std::make_shared<const TopicStore>();
    bool m_all = false;               // every row of the table, in order
    std::vector<std::int32_t> m_rows; // otherwise: these rows of the table
};

// The topics grid's rows: the records of the chosen category. An empty view
// still has one row, with empty cells, as the grid always shows one.
class TopicViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The view over `rows` of the store's table; every row when `all` is set.
    void setRows(SharedTopicStore store, std::vector<std::int32_t> rows);
    void setAllRows(SharedTopicStore store);
    // A view of records of its own (which point into text the caller keeps).
    void setRecords(TopicTable records);

    // Stays the same object while the view changes, so searches may hold it.
    const TopicViewRecords& records() const { return m_records; }
    const TopicRecord& record(int row) const { return m_records[std::size_t(row)]; }
    int viewCount() const { return int(m_records.size()); }

    // The rows' text decoded again, in the lists' code page now chosen.
    void redecode();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The columns' names, for readers of the grid.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TopicViewRecords m_records;
};

} // namespace tavo
