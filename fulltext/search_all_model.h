#pragma once

#include "fulltext/search_all_worker.h"
#include "platform/random_access_file.h"

#include <QAbstractTableModel>
#include <QCache>

#include <memory>
#include <vector>

namespace tavo {

// The hits of a search of all topics as rows: list, topic, title and the
// line with the hit. A row is made only when it is drawn; the lines are read
// back from the lists then, so the results hold no text of their own.
class SearchAllModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ListColumn, TopicColumn, TitleColumn, LineColumn, ColumnCount };
    // The hit's place in the Line column's text: QPoint(first character, length).
    static constexpr int HitRangeRole = Qt::UserRole + 1;

    explicit SearchAllModel(QObject* parent = nullptr);
    ~SearchAllModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    void append(const SearchAllBatch& batch);

    const SearchAllHit& hit(int row) const { return m_hits[std::size_t(row)]; }
    const SearchedList& listOf(int row) const { return *m_lists[m_hits[std::size_t(row)].list]; }
    int topicCount() const { return m_topicCount; }
    // What the results hold, without the lists' tables (which the viewer holds anyway).
    std::size_t heapBytes() const;

    // Longer lines are shown as this much around the hit.
    static constexpr std::uint32_t kShownBefore = 120;
    static constexpr std::uint32_t kShownAfter = 400;

private:
    struct ShownLine {
        QString text;
        int hitStart = 0;
        int hitLength = 0;
    };
    const ShownLine& shownLine(int row) const;
    const RandomAccessFile* fileOf(std::uint32_t list) const;

    std::vector<SharedSearchedList> m_lists;
    std::vector<SearchAllHit> m_hits;
    int m_topicCount = 0;
    // Opened as their lines are first drawn.
    mutable std::vector<std::unique_ptr<RandomAccessFile>> m_files;
    mutable QCache<int, ShownLine> m_lines { 512 };
};

} // namespace tavo
