#pragma once

#include "catalogue/index_writer.h"
#include "catalogue/topic_store.h"
#include "platform/dir_entry.h"

#include <memory>
#include <string>

namespace tavo {

// A scanned list's index, started under its temporary name but not yet
// written: the table's text goes into it later, on any thread, as the
// table is never changed. Dropped unwritten, it leaves no file behind.
class PendingIndex {
public:
    PendingIndex(std::unique_ptr<IndexWriter> writer, SharedTopicStore store, const DirEntry& listEntry);
    ~PendingIndex();
    PendingIndex(const PendingIndex&) = delete;
    PendingIndex& operator=(const PendingIndex&) = delete;

    const std::string& path() const { return m_writer->path(); }
    // Writes the text, stamps the file and puts it in place. Throws IoError
    // (the temporary file is removed then; the old index stays).
    void write();

private:
    std::unique_ptr<IndexWriter> m_writer;
    SharedTopicStore m_store;
    DirEntry m_listEntry;
};

} // namespace tavo
