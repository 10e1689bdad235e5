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
    // Creates (or empties) the index file. False when it cannot be created;
    // an existing read-only index is never replaced.
    bool start(const std::string& indexPath);
    bool isWriting() const { return m_file.isOpen(); }

    void line(const TopicRecord& record); // throws IoError

    // Closes the file and stamps it; a failed stamp is ignored (the index
    // then simply is not current). Throws IoError when the last write fails.
    void end(const DirEntry& listEntry);

    void abandon(); // after an error: closes, leaving the file unstamped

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
