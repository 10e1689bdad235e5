#pragma once

#include "platform/dir_entry.h"
#include "platform/file_writer.h"

#include <string>
#include <string_view>

namespace tavo {

// Writes a list's index file under a temporary name, then stamps it with
// the list's last-write time and attributes and puts it in place, so that
// the next opening finds it current, complete, or finds none.
class IndexWriter {
public:
    // Starts the new index under a temporary name. False when it cannot be
    // created; an existing read-only index, a folder or a FIFO at the path
    // is never replaced, a link there is replaced rather than written through.
    bool start(const std::string& indexPath);
    bool isStarted() const { return m_file.isOpen(); }
    const std::string& path() const { return m_path; }

    void write(std::string_view indexText); // throws IoError
    // Writes, and starts the disk on what is written so far; throws IoError.
    void writeAhead(std::string_view indexText);

    // Stamps the file, then puts it in place of the old index; a failed
    // stamp is ignored (the index then simply is not current). Throws
    // IoError when the last write or the renaming fails.
    void end(const DirEntry& listEntry);

    void abandon(); // after an error: removes the new file, the old index stays

private:
    FileWriter m_file;
    std::string m_path;
};

} // namespace tavo
