#pragma once

#include "catalogue/topic_record.h"

#include <QAbstractTableModel>

namespace tavo {

// The topics grid's rows: the records of the chosen category. An empty view
// still has one row, with empty cells, as the grid always shows one.
class TopicViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(TopicTable records);
    const TopicTable& records() const { return m_records; }
    int viewCount() const { return int(m_records.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TopicTable m_records;
};

} // namespace tavo
