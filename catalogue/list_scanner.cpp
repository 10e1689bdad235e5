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

namespace tavo {

void ListCatalogue::addTopic(TopicStore& store, const PendingTopic& topic, std::int64_t length)
{
    // Offsets stay below kMaxListSize, so every length fits 32 bits.
    if (!store.appendTopic(topic.identifier, topic.category, std::int32_t(topic.offset), std::int32_t(length),
            topic.title))
        throw IoError(ioErrorText("Too large for its index (4 GiB of index or more):", m_listPath));
    m_marks.markCategory(topic.category);
}

void ListCatalogue::writeIndex(std::unique_ptr<IndexWriter> index, const SharedTopicStore& store)
{
    if (!index->isStarted())
        return;
    // A set of parts' index is current only while its first line names them as they are.
    if (m_files.isSet())
        index->write(m_partsStamp + "\r\n");
    if (deferIndexWrite) {
        m_pendingIndex = std::make_unique<PendingIndex>(std::move(index), store, m_listEntry);
        return;
    }
    index->write(store->indexText());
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
    class Sink : public SeparatedScanSink {
    public:
        Sink(ListCatalogue& catalogue, TopicStore& store)
            : m_catalogue(catalogue)
            , m_store(store)
        {
        }
        void topic(const ScannedTopic& topic, std::int64_t length) override { m_catalogue.addTopic(m_store, topic, length); }
        void progress(int percent) override { m_catalogue.m_feedback.setBusyProgress(percent); }

    private:
        ListCatalogue& m_catalogue;
        TopicStore& m_store;
    } sink(*this, *store);

    try {
        if (!scanSeparatedList(list, m_listEntry.size, upperAscii(listName()), kMaxListSize, sink))
            throw IoError(ioErrorText("Too large for its index (2 GiB or more):", m_listPath));
        list.close();
        writeIndex(std::move(index), store);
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
