#pragma once

#include "platform/atomic_file_writer.h"

#include <string>
#include <string_view>

namespace tavo {

// A file written in large blocks. It is written under a temporary name and
// takes the place of the file at its path only at close(): a link there is
// replaced, never written through, and an abandoned or failed writing
// leaves the earlier file as it was and no partial one.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Starts the new file. Refused (false) when what is at the path cannot
    // be replaced: a read-only file (even for root), a folder, a FIFO, a
    // device, or a folder that cannot take the temporary file.
    bool create(const std::string& path);
    bool isOpen() const { return m_out.isOpen(); }

    void write(std::string_view bytes); // throws IoError

    // For writers that format in place: append to buffer(), then commit().
    std::string& buffer() { return m_buf; }
    void commit(); // writes the buffer out once it holds a block; throws IoError

    // Writes out all that is buffered, so that the file's mode and time can
    // be set on descriptor() before close(); throws IoError.
    void flush();
    const FileDescriptor& descriptor() const { return m_out.file(); }
    // Writes out what is buffered and asks the system to start putting the
    // file on the disk without waiting for it, so that the flush before the
    // rename finds less to wait for; throws IoError.
    void startWriteback();

    void close();   // flushes and puts the file in place; throws IoError
    void abandon(); // removes the new file without flushing or throwing

private:
    AtomicFileWriter m_out;
    std::string m_path; // named by the error texts
    std::string m_buf;
};

} // namespace tavo
