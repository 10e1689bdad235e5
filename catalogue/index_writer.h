#pragma once

#include "catalogue/topic_record.h"
#include "platform/dir_entry.h"
#include "platform/file_writer.h"

#include <memory>
#include <string>

namespace tavo {

// Writes a list's index file while the list is scanned, then stamps it with
// the list's last-write time and attributes so the next opening finds it current.
class IndexWriter {
public:
    // Starts the new index under a temporary name. False when it cannot be
    // created; an existing read-only index, a folder or a FIFO at the path
    // is never replaced, a link there is replaced rather than written through.
    bool start(const std::string& indexPath);

    void line(const TopicRecord& record); // throws IoError

    // Stamps the file, then puts it in place of the old index; a failed
    // stamp is ignored (the index then simply is not current). Throws
    // IoError when the last write or the renaming fails.
    void end(const DirEntry& listEntry);

    void abandon(); // after an error: removes the new file, the old index stays

private:
    void flush();

    // Lines are formatted into a buffer of fixed size: it never grows, and
    // its pages are touched once.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    FileWriter m_file;
    std::string m_path;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};

} // namespace tavo
