#pragma once

#include "fulltext/fulltext_pattern.h"
#include "fulltext/fulltext_search.h"
#include "fulltext/list_folder_search.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace tavo {

// One hit of a search of all topics: the hit and the list it is in (an
// index into the lists the results hold). 28 bytes.
struct SearchAllHit {
    FulltextHit hit;
    std::uint32_t list = 0;
};

// Hits of one list, sent from the search's thread in batches.
struct SearchAllBatch {
    SharedSearchedList list;
    std::vector<SearchAllHit> hits; // `list` not yet set
    // The list's hits sent so far are to go: it changed during the search.
    bool withdraw = false;
};

// More hits than anyone reads, and about 30 MB of them: a search stops there.
inline constexpr std::size_t kMaxSearchHits = 1'000'000;

struct SearchAllRequest {
    std::uint64_t generation = 0;
    std::size_t maxHits = kMaxSearchHits;
    std::shared_ptr<const FulltextPattern> pattern;
    // The lists to search, in order; `openList` stands in for its own path.
    std::vector<std::string> paths;
    SharedSearchedList openList;
    std::shared_ptr<std::atomic<bool>> cancel;
};

// Searches off the window's thread: lives in a thread of its own, takes one
// request at a time and sends what it finds back through queued signals.
// Lists other than the open one come from `lists`, the folder's lists that
// the links read too, which must outlive the worker; without one, the
// worker keeps its own.
class SearchAllWorker : public QObject {
    Q_OBJECT
public:
    explicit SearchAllWorker(FolderLists* lists = nullptr);
    ~SearchAllWorker() override;
    void run(const SearchAllRequest& request);

signals:
    void hitsFound(quint64 generation, std::shared_ptr<tavo::SearchAllBatch> batch);
    // `notes` say which lists were passed over and why; `stopped` that the
    // request was cancelled.
    void searchEnded(quint64 generation, QStringList notes, bool stopped);

private:
    SharedSearchedList listAt(const std::string& path, std::string& note);

    std::unique_ptr<FolderLists> m_ownLists;
    FolderLists& m_lists;
};

} // namespace tavo

Q_DECLARE_METATYPE(std::shared_ptr<tavo::SearchAllBatch>)
