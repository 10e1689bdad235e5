// Scanning a list read as entries (a glossary, an errata list) into the
// master topic table and an index file of the usual form.

#include "catalogue/busy_scope.h"
#include "catalogue/entry_scanner.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"
#include "platform/random_access_file.h"
#include "text/ascii_case.h"

#include <cerrno>

namespace tavo {

// Reads the whole list once, turns the entries found into topics and writes the index, and only
// then replaces the table in use. A false from startScan ends the call before anything is read.
void ListCatalogue::ScanEntryList(bool dontUseIndexFile)
{
    BusyScope busy(m_feedback, listName(),
        dontUseIndexFile ? "Loading topic titles from list..." : "Creating new indexfile for list...");
    RandomAccessFile list;
    auto index = std::make_unique<IndexWriter>();
    if (!startScan(list, *index, dontUseIndexFile))
        return;
    LineReader reader;
    if (!reader.open(list))
        throw IoError(ioErrorText("Read error", m_listPath, errno));

    // entryScannerFor gives null for ListKind::Separated, and the loop dereferences the result
    // unchecked, so m_kind must be a kind read as entries.
    const std::unique_ptr<EntryScanner> scanner = entryScannerFor(m_kind);
    auto store = std::make_shared<TopicStore>();
    try {
        std::string_view line;
        int lineEnd = 0;
        std::int64_t offset = 0;
        int shown = -1;
        while (reader.next(line, lineEnd)) {
            scanner->line(line, offset);
            // Line ends count too, so offsets stay file positions: a 10-byte line at 0 with a
            // two-byte end puts the next line at 12.
            offset += std::int64_t(line.size()) + lineEnd;
            if (offset > kMaxListSize)
                throw IoError(ioErrorText("Too large for its index (2 GiB or more):", m_listPath));
            const int percent = progressPercent(double(offset), double(m_listEntry.size));
            if (percent != shown)
                m_feedback.setBusyProgress(shown = percent);
        }
        std::vector<EntryTopic> entries = scanner->finish(offset);
        // A list without entries still gets one topic, from 0 to the end of the text, identified
        // by the list's name in capitals.
        if (entries.empty())
            entries.push_back({ 0, offset, upperAscii(listName()), {}, '-' });
        store->reserve(entries.size());
        PendingTopic topic;
        for (const EntryTopic& entry : entries) {
            topic.identifier = entry.identifier;
            topic.title = entry.title;
            topic.offset = entry.offset;
            topic.category = entry.category;
            addTopic(*store, topic, entry.length);
        }
        reader.close();
        list.close();
        writeIndex(std::move(index), store);
    } catch (...) {
        // The pointer is empty once ownership has passed to writeIndex; before that, the
        // unfinished index is abandoned here and the error goes on to the caller.
        if (index)
            index->abandon();
        throw;
    }

    // Reached only when nothing above threw, so a failed scan never gets as far as adopting its
    // partly filled store.
    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
