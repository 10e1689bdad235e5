// Scanning a list file into the master topic table and its index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "catalogue/pending_index.h"
#include "catalogue/separated_scan.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "text/ascii_case.h"

#include <array>
#include <vector>

namespace tavo {

void ListCatalogue::addTopic(TopicStore& store, const PendingTopic& topic, std::int64_t length)
{
    // Offsets stay below kMaxListSize, so every length fits 32 bits.
    if (!store.appendTopic(topic.identifier, topic.category, std::int32_t(topic.offset), std::int32_t(length), topic.title))
        throw IoError(ioErrorText("Too large for its index (4 GiB of index or more):", m_listPath));
    m_marks.markCategory(topic.category);
}

void ListCatalogue::writePartsStamp(IndexWriter& index)
{
    if (m_files.isSet())
        index.write(m_partsStamp + "\r\n");
}

void ListCatalogue::writeIndex(std::unique_ptr<IndexWriter> index, const SharedTopicStore& store, std::size_t written)
{
    if (!index->isStarted())
        return;
    if (written == 0)
        writePartsStamp(*index);
    if (deferIndexWrite) {
        m_pendingIndex = std::make_unique<PendingIndex>(std::move(index), store, m_listEntry);
        return;
    }
    index->write(store->indexText().substr(written));
    index->end(m_listEntry);
}

bool ListCatalogue::startScan(RandomAccessFile& list, IndexWriter& index, bool dontUseIndexFile)
{
    m_marks.clear();
    if (m_listEntry.size > kMaxListSize || !list.openParts(m_files.paths)) {
        m_feedback.showWarning(Warning::ListUnloadable);
        return false;
    }
    if (!dontUseIndexFile && !startIndex(index))
        m_feedback.showWarning(Warning::IndexUncreatable);
    return true;
}

namespace {

// Index text written ahead at a time: a few writes for a list of the usual size.
constexpr std::size_t kWriteAhead = 4 * 1024 * 1024;

// A piece smaller than this costs more in its thread than it saves (at
// 6 MB the threads' own pages and mappings cost more than they gained on a
// loaded machine).
constexpr std::int64_t kLeastScanPiece = 4 * 1024 * 1024;

// One piece's topics into a store of its own.
class PieceSink : public SeparatedScanSink {
public:
    PieceSink(TopicStore& store, CatalogueFeedback& feedback, const std::string& listPath)
        : m_store(store)
        , m_feedback(feedback)
        , m_listPath(listPath)
    {
    }
    void topic(const ScannedTopic& topic, std::int64_t length) override
    {
        // Offsets stay below kMaxListSize, so every length fits 32 bits.
        if (!m_store.appendTopic(topic.identifier, topic.category, std::int32_t(topic.offset), std::int32_t(length), topic.title))
            throw IoError(ioErrorText("Too large for its index (4 GiB of index or more):", m_listPath));
    }
    // Only the first piece's, on the caller's thread, once the scan is done.
    void progress(int percent) override { m_feedback.setBusyProgress(percent); }

private:
    TopicStore& m_store;
    CatalogueFeedback& m_feedback;
    const std::string& m_listPath;
};

} // namespace

bool ListCatalogue::scanInPieces(const RandomAccessFile& list, TopicStore& store)
{
    const std::size_t pieces = std::max<std::size_t>(scanThreads, 1);
    const std::int64_t pieceSize = m_listEntry.size / std::int64_t(pieces);
    std::vector<TopicStore> stores(pieces - 1);
    std::vector<PieceSink> sinks;
    sinks.reserve(pieces);
    std::vector<SeparatedScanSink*> each;
    for (std::size_t k = 0; k < pieces; ++k) {
        TopicStore& into = k == 0 ? store : stores[k - 1];
        into.reserve(std::size_t(pieceSize / 512) + 16, std::size_t(pieceSize / 8) + 4096);
        sinks.emplace_back(into, m_feedback, m_listPath);
        each.push_back(&sinks.back());
    }
    const std::size_t used = scanSeparatedListInPieces(list, m_listEntry.size, upperAscii(listName()), kMaxListSize, each,
        kLeastScanPiece);
    if (used == 0)
        return false;
    stores.resize(used - 1);
    if (!store.appendPieces(stores))
        throw IoError(ioErrorText("Too large for its index (4 GiB of index or more):", m_listPath));
    std::array<bool, 256> seen {};
    for (const char c : store.categories())
        seen[static_cast<unsigned char>(c)] = true;
    for (std::size_t c = 0; c < seen.size(); ++c) {
        if (seen[c])
            m_marks.markCategory(char(c));
    }
    return true;
}

void ListCatalogue::ScanListFile(bool dontUseIndexFile)
{
    if (m_kind != ListKind::Separated) {
        ScanEntryList(dontUseIndexFile);
        return;
    }
    BusyScope busy(m_feedback, listName(),
        dontUseIndexFile ? "Loading topic titles from list..." : "Creating new indexfile for list...");
    RandomAccessFile list;
    auto index = std::make_unique<IndexWriter>();
    if (!startScan(list, *index, dontUseIndexFile))
        return;

    auto store = std::make_shared<TopicStore>();
    // About the index of a list of the usual shape: the text grows in place when it is more.
    store->reserve(std::size_t(m_listEntry.size / 512) + 16, std::size_t(m_listEntry.size / 8) + 4096);
    // An index written in the scan's thread goes out as it grows, so that
    // the disk has most of it by the flush before its rename.
    class Sink : public SeparatedScanSink {
    public:
        Sink(ListCatalogue& catalogue, TopicStore& store, IndexWriter* ahead)
            : m_catalogue(catalogue)
            , m_store(store)
            , m_ahead(ahead)
        {
        }
        void topic(const ScannedTopic& topic, std::int64_t length) override
        {
            m_catalogue.addTopic(m_store, topic, length);
            const std::string_view text = m_store.indexText();
            if (m_ahead && text.size() - written >= kWriteAhead) {
                if (written == 0)
                    m_catalogue.writePartsStamp(*m_ahead);
                m_ahead->writeAhead(text.substr(written));
                written = text.size();
            }
        }
        void progress(int percent) override { m_catalogue.m_feedback.setBusyProgress(percent); }
        std::size_t written = 0; // bytes of the index text in the file

    private:
        ListCatalogue& m_catalogue;
        TopicStore& m_store;
        IndexWriter* m_ahead;
    } sink(*this, *store, index->isStarted() && !deferIndexWrite ? index.get() : nullptr);

    try {
        const bool scanned = scanThreads > 1 && m_listEntry.size >= 2 * kLeastScanPiece
            ? scanInPieces(list, *store)
            : scanSeparatedList(list, m_listEntry.size, upperAscii(listName()), kMaxListSize, sink);
        if (!scanned)
            throw IoError(ioErrorText("Too large for its index (2 GiB or more):", m_listPath));
        list.close();
        writeIndex(std::move(index), store, sink.written);
    } catch (...) {
        if (index)
            index->abandon();
        throw;
    }

    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
