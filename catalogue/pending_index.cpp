/*
 * Completes a scanned list's index later, from the topic table it shares.
 */
#include "catalogue/pending_index.h"

#include <utility>

namespace tavo {

PendingIndex::PendingIndex(std::unique_ptr<IndexWriter> writer, SharedTopicStore store, const DirEntry& listEntry)
    : m_writer(std::move(writer))
    , m_store(std::move(store))
    , m_listEntry(listEntry)
{
}

PendingIndex::~PendingIndex()
{
    // Runs after write() too, so abandon() must spare a finished index.
    m_writer->abandon();
}

void PendingIndex::write()
{
    try {
        // ListCatalogue::writeIndex() has already written any parts stamp.
        m_writer->write(m_store->indexText());
        m_writer->end(m_listEntry);
    } catch (...) {
        m_writer->abandon();
        throw;
    }
}

} // namespace tavo
