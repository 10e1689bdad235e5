/*
 * Supplies the topics grid with cells read from a shared topic store. The setters exchange the
 * store and the choice of rows together inside a model reset, and data() then maps a view row to
 * its table row and decodes the text at each request. As no decoded text is kept, redecode() only
 * has to announce a change.
 */
#include "view/topic_view_model.h"

#include "text/list_text_qstring.h"

#include <QCoreApplication>
#include <QFont>

namespace tavo {

void TopicViewModel::setRows(SharedTopicStore store, std::vector<std::int32_t> rows)
{
    beginResetModel();
    m_records.m_store = std::move(store);
    m_records.m_all = false;
    // With rows {4, 9}, view row 1 shows table row 9. The reset around these assignments also
    // makes TopicsGrid hide its extra columns again.
    m_records.m_rows = std::move(rows);
    endResetModel();
}

void TopicViewModel::setAllRows(SharedTopicStore store)
{
    beginResetModel();
    m_records.m_store = std::move(store);
    m_records.m_all = true;
    m_records.m_rows = {};
    endResetModel();
}

void TopicViewModel::setRecords(const std::vector<TopicFields>& rows)
{
    setAllRows(storeOfFields(rows));
}

void TopicViewModel::redecode()
{
    // No reset, so selection and scroll position survive. The last index is valid even for an
    // empty view, as rowCount() is at least 1.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::DisplayRole });
}

int TopicViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(1, viewCount());
}

int TopicViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TopicViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Spelled out: lupdate does not see the namespace of tr() here.
    switch (section) {
    case 0: return QCoreApplication::translate("tavo::TopicViewModel", "Topic ID");
    case 1: return QCoreApplication::translate("tavo::TopicViewModel", "Topic Title");
    case 2: return QCoreApplication::translate("tavo::TopicViewModel", "Category");
    case 3: return QCoreApplication::translate("tavo::TopicViewModel", "Offset");
    case 4: return QCoreApplication::translate("tavo::TopicViewModel", "Length");
    }
    return {};
}

QVariant TopicViewModel::data(const QModelIndex& index, int role) const
{
    // Checked against viewCount(), not rowCount(): an empty view's single row 0 has no record
    // behind it, and topicAt() must not be asked for one.
    if (!index.isValid() || index.row() >= viewCount())
        return {};
    const TopicStore& store = m_records.store();
    const std::size_t topic = m_records.topicAt(std::size_t(index.row()));
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return fromListText(store.identifier(topic));
        case 1: return fromListText(store.title(topic));
        case 2: return fromListText(store.category(topic));
        case 3: return QString::fromStdString(store.offsetText(topic));
        case 4: return QString::fromStdString(store.lengthText(topic));
        }
    }
    // The column is not tested, so the whole first row turns bold when it is the list's
    // information entry.
    if (role == Qt::FontRole && index.row() == 0 && store.identifier(topic) == kListInfoIdentifier) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

} // namespace tavo
