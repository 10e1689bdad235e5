#include "view/topic_view_model.h"

#include "view/windows1252.h"

#include <QFont>

namespace tavo {

void TopicViewModel::setRecords(TopicTable records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int TopicViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(1, viewCount());
}

int TopicViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TopicViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= viewCount())
        return {};
    const TopicRecord& record = m_records[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return fromWindows1252(record.identifier);
        case 1: return fromWindows1252(record.title);
        case 2: return fromWindows1252(record.category);
        case 3: return QString::fromStdString(record.offset);
        case 4: return QString::fromStdString(record.length);
        }
    }
    if (role == Qt::FontRole && index.row() == 0 && record.identifier == kListInfoIdentifier) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

} // namespace tavo
