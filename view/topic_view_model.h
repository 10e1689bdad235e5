#pragma once

#include "catalogue/topic_store.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavo {

// The rows of a topic view: rows of a master table, not copies, so that
// switching category on a list of millions costs a pass over the table.
// A view row's fields are asked of the store by its row in the table.
class TopicViewRecords {
public:
    std::size_t size() const { return m_all ? m_store->size() : m_rows.size(); }
    bool empty() const { return size() == 0; }
    // The table row shown at the view's `row`.
    std::size_t topicAt(std::size_t row) const { return m_all ? row : std::size_t(m_rows[row]); }
    const TopicStore& store() const { return *m_store; }
    const SharedTopicStore& sharedStore() const { return m_store; }

    std::string_view identifier(std::size_t row) const { return m_store->identifier(topicAt(row)); }
    std::string_view title(std::size_t row) const { return m_store->title(topicAt(row)); }
    std::int32_t offset(std::size_t row) const { return m_store->offset(topicAt(row)); }

private:
    friend class TopicViewModel;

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
    // A view of rows of its own, not of a list.
    void setRecords(const std::vector<TopicFields>& rows);

    // Stays the same object while the view changes, so searches may hold it.
    const TopicViewRecords& records() const { return m_records; }
    // The table row shown at the view's `row`.
    std::size_t topicAt(int row) const { return m_records.topicAt(std::size_t(row)); }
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
