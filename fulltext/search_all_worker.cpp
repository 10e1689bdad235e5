#include "fulltext/search_all_worker.h"

#include "platform/dir_entry.h"

#include <chrono>

#include <QCoreApplication>
#include <QLocale>

namespace tavo {

namespace {

using Clock = std::chrono::steady_clock;

// Sends the first hits at once, then at most every 20 ms or 8192 hits, so
// that the window gets few, large batches and never a flood of signals.
// A cancelled search stops at its next hit: the search that the next key
// starts waits for no more than that, not for the rest of a block of hits.
class BatchingSink : public FulltextSink {
public:
    BatchingSink(SearchAllWorker& worker, quint64 generation, SharedSearchedList list,
        void (SearchAllWorker::*signal)(quint64, std::shared_ptr<SearchAllBatch>), std::size_t& room,
        const std::atomic<bool>* cancel)
        : m_room(room)
        , m_cancel(cancel)
        , m_worker(worker)
        , m_generation(generation)
        , m_list(std::move(list))
        , m_signal(signal)
    {
    }

    bool hit(const FulltextHit& hit, std::string_view) override
    {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            return false;
        if (m_room == 0) {
            full = true;
            return false;
        }
        --m_room;
        if (!m_batch) {
            m_batch = std::make_shared<SearchAllBatch>();
            m_batch->list = m_list;
        }
        m_batch->hits.push_back({ hit, 0 });
        ++count;
        if (m_batch->hits.size() >= 8192 || count == 1
            || (count % 64 == 0 && Clock::now() - m_sent >= std::chrono::milliseconds(20)))
            flush();
        return true;
    }
    void flush()
    {
        if (!m_batch)
            return;
        emit(m_worker.*m_signal)(m_generation, std::move(m_batch));
        m_batch.reset();
        m_sent = Clock::now();
    }

    long long count = 0;
    bool full = false; // a hit came when the search held as many as it may

private:
    std::size_t& m_room;
    const std::atomic<bool>* m_cancel;

    SearchAllWorker& m_worker;
    quint64 m_generation;
    SharedSearchedList m_list;
    void (SearchAllWorker::*m_signal)(quint64, std::shared_ptr<SearchAllBatch>);
    std::shared_ptr<SearchAllBatch> m_batch;
    Clock::time_point m_sent = Clock::now();
};

} // namespace

SearchAllWorker::SearchAllWorker(FolderLists* lists)
    : m_ownLists(lists ? nullptr : std::make_unique<FolderLists>())
    , m_lists(lists ? *lists : *m_ownLists)
{
}

SearchAllWorker::~SearchAllWorker() = default;

SharedSearchedList SearchAllWorker::listAt(const std::string& path, std::string& note)
{
    const UnopenedList loaded = m_lists.list(path);
    note = loaded.note;
    return searchedList(path, loaded);
}

void SearchAllWorker::run(const SearchAllRequest& request)
{
    QStringList notes;
    std::size_t room = request.maxHits;
    auto cancelled = [&] { return request.cancel && request.cancel->load(); };
    for (const std::string& path : request.paths) {
        if (cancelled())
            break;
        SharedSearchedList list;
        std::string note;
        if (request.openList && sameFile(path, request.openList->path)) {
            // The open list's table is the window's: a list that changed since
            // it was opened is not searched with it.
            const std::optional<DirEntry> entry = lookUpEntry(path);
            if (!entry || entry->size != request.openList->size || entry->dosTime != request.openList->dosTime) {
                notes << QCoreApplication::translate("tavo::SearchAllWorker",
                    "\"%1\" changed on disk; the search stopped. Open the list again to search it.")
                             .arg(QString::fromStdString(path));
                continue;
            }
            list = request.openList;
        } else
            list = listAt(path, note);
        if (!list) {
            notes << QString::fromStdString(note);
            continue;
        }
        BatchingSink sink(*this, request.generation, list, &SearchAllWorker::hitsFound, room, request.cancel.get());
        const FulltextOutcome outcome = searchListTopics(list->path, *list->topics, list->size, *request.pattern, sink,
            request.cancel.get());
        if (outcome.end == FulltextEnd::Changed || outcome.end == FulltextEnd::Unreadable) {
            // Nothing found in a list that changed is believed: its lines
            // would be read back from other bytes.
            m_lists.forget(path);
            notes << QString::fromStdString(outcome.note);
            auto withdrawal = std::make_shared<SearchAllBatch>();
            withdrawal->list = list;
            withdrawal->withdraw = true;
            emit hitsFound(request.generation, withdrawal);
            continue;
        }
        if (cancelled())
            break;
        sink.flush();
        if (sink.full) {
            notes << QCoreApplication::translate("tavo::SearchAllWorker", "More than %1 hits; narrow the search.")
                         .arg(QLocale(QLocale::English).toString(qulonglong(request.maxHits)));
            break;
        }
    }
    emit searchEnded(request.generation, notes, cancelled());
}

} // namespace tavo
