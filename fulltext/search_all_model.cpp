/*
 * Keeps the hits of a search as table rows and reads the text of a line from its list's file only
 * when a view asks for it. append() takes the batches in order and tells the view of each change;
 * clear() drops everything. Each hit holds an index into m_lists, and m_files runs parallel to
 * that, so the two grow and are cleared together. data() gets the Line column through shownLine(),
 * which reads by way of fileOf() and keeps recent lines by row number.
 */
#include "fulltext/search_all_model.h"

#include "platform/io_error.h"
#include "platform/list_parts.h"
#include "text/list_text_qstring.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QCoreApplication>
#include <QPoint>

#include <algorithm>

namespace tavo {

SearchAllModel::SearchAllModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

SearchAllModel::~SearchAllModel() = default;

int SearchAllModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so the count under a valid parent is zero; the pane shows this table
    // in a tree view.
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchAllModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchAllModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ListColumn: return QCoreApplication::translate("tavo::SearchAllModel", "List");
    case TopicColumn: return QCoreApplication::translate("tavo::SearchAllModel", "Topic");
    case TitleColumn: return QCoreApplication::translate("tavo::SearchAllModel", "Title");
    case LineColumn: return QCoreApplication::translate("tavo::SearchAllModel", "Line");
    default: return {};
    }
}

void SearchAllModel::clear()
{
    beginResetModel();
    m_lists.clear();
    m_hits.clear();
    m_hits.shrink_to_fit();
    m_files.clear();
    m_lines.clear();
    m_topicCount = 0;
    endResetModel();
#if defined(__GLIBC__)
    // The batches' hits came in many blocks from the search's thread: its
    // arena keeps their pages unless asked to give them back.
    ::malloc_trim(0);
#endif
}

void SearchAllModel::append(const SearchAllBatch& batch)
{
    // Consecutive batches of one list share its entry. A batch without hits still enters its list
    // here, while a withdrawal for a list that is not the last entry is ignored.
    if (m_lists.empty() || m_lists.back() != batch.list) {
        if (batch.withdraw)
            return;
        m_lists.push_back(batch.list);
        m_files.emplace_back();
    }
    const auto list = std::uint32_t(m_lists.size() - 1);
    if (batch.withdraw) {
        // The list's hits are the last rows.
        int first = int(m_hits.size());
        while (first > 0 && m_hits[std::size_t(first - 1)].list == list)
            --first;
        if (first < int(m_hits.size())) {
            beginRemoveRows({}, first, int(m_hits.size()) - 1);
            // Lowers the count by the rule that raised it, while the rows are still in place: a
            // row counts if it opens a run of one topic. Topics 3, 3, 5 take off 2.
            for (int row = first; row < int(m_hits.size()); ++row)
                if (row == 0 || m_hits[std::size_t(row - 1)].hit.topicIndex != m_hits[std::size_t(row)].hit.topicIndex
                    || m_hits[std::size_t(row - 1)].list != list)
                    --m_topicCount;
            m_hits.resize(std::size_t(first));
            endRemoveRows();
        }
        // Lines are kept by row number, and hits appended later will reuse these numbers. The
        // list's entry and file stay.
        m_lines.clear();
        return;
    }
    if (batch.hits.empty())
        return;
    const int first = int(m_hits.size());
    beginInsertRows({}, first, first + int(batch.hits.size()) - 1);
    for (SearchAllHit h : batch.hits) {
        h.list = list;
        if (m_hits.empty() || m_hits.back().list != list || m_hits.back().hit.topicIndex != h.hit.topicIndex)
            ++m_topicCount;
        m_hits.push_back(h);
    }
    endInsertRows();
}

std::size_t SearchAllModel::heapBytes() const
{
    return m_hits.capacity() * sizeof(SearchAllHit) + m_lists.capacity() * sizeof(SharedSearchedList)
        + m_files.capacity() * sizeof(std::unique_ptr<RandomAccessFile>);
}

const RandomAccessFile* SearchAllModel::fileOf(std::uint32_t list) const
{
    std::unique_ptr<RandomAccessFile>& file = m_files[list];
    // Opened once per list: a file that would not open stays in its slot and is not tried again
    // before clear().
    if (!file) {
        file = std::make_unique<RandomAccessFile>();
        file->openParts(listFilesOf(m_lists[list]->path).paths);
    }
    return file->isOpen() ? file.get() : nullptr;
}

// The reference holds only until the next insertion, which may push the line out of the cache;
// data() copies from it at once.
const SearchAllModel::ShownLine& SearchAllModel::shownLine(int row) const
{
    if (ShownLine* kept = m_lines.object(row))
        return *kept;
    auto shown = std::make_unique<ShownLine>();
    const SearchAllHit& h = m_hits[std::size_t(row)];
    const FulltextHit& hit = h.hit;
    // A very long line shows the part around its hit.
    const std::uint32_t from = hit.column > kShownBefore ? hit.column - kShownBefore : 0;
    // With column 300, length 5 and line length 1000, from is 180 and to is 705: 525 bytes are
    // read and both ends get an ellipsis.
    const std::uint32_t to = std::min<std::uint32_t>(hit.lineLength, hit.column + hit.length + kShownAfter);
    std::string bytes;
    if (const RandomAccessFile* file = fileOf(h.list)) {
        try {
            bytes = file->readAt(std::int64_t(hit.lineOffset) + from, to - from);
        } catch (const IoError&) {
            bytes.clear();
        }
    }
    // Blanks before the text are not shown; tabs show as blanks, one character each.
    std::size_t lead = 0;
    // Stops at the hit, so that a hit beginning with blanks keeps them.
    while (lead < bytes.size() && (bytes[lead] == ' ' || bytes[lead] == '\t') && lead + from < hit.column)
        ++lead;
    std::replace(bytes.begin(), bytes.end(), '\t', ' ');
    shown->text = fromListText(std::string_view(bytes).substr(lead));
    if (from > 0)
        shown->text.prepend(QChar(0x2026));
    if (to < hit.lineLength)
        shown->text.append(QChar(0x2026));
    // The hit moves left by what was cut and right by the ellipsis: 300 - 180 - 0 + 1 = 121 in the
    // example above. After a failed read the length is 0, but the start may lie past the text; the
    // delegate clamps it.
    shown->hitStart = int(hit.column - from - lead) + (from > 0 ? 1 : 0);
    shown->hitLength = bytes.empty() ? 0 : int(hit.length);
    ShownLine* kept = shown.release();
    m_lines.insert(row, kept);
    return *kept;
}

QVariant SearchAllModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_hits.size()))
        return {};
    const SearchAllHit& h = m_hits[std::size_t(index.row())];
    const SearchedList& list = *m_lists[h.list];
    const TopicStore& topics = *list.topics;
    const std::size_t topic = h.hit.topicIndex;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case ListColumn: return QString::fromStdString(list.name);
        case TopicColumn: return fromListText(topics.identifier(topic));
        case TitleColumn: return fromListText(topics.title(topic));
        case LineColumn: return shownLine(index.row()).text;
        default: return {};
        }
    }
    if (role == HitRangeRole && index.column() == LineColumn) {
        const ShownLine& line = shownLine(index.row());
        return QPoint(line.hitStart, line.hitLength);
    }
    return {};
}

} // namespace tavo
