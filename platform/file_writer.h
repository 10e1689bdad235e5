#pragma once

#include "platform/file_descriptor.h"

#include <string>
#include <string_view>

namespace tavo {

// A file written in large blocks.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Creates or empties the file. An existing file without the owner-write
    // bit is refused, even for root, so a read-only file stays as it is.
    bool create(const std::string& path);
    bool isOpen() const { return m_fd.isOpen(); }

    void write(std::string_view bytes); // throws IoError

    // For writers that format in place: append to buffer(), then commit().
    std::string& buffer() { return m_buf; }
    void commit(); // writes the buffer out once it holds a block; throws IoError
    void close();                       // flushes; throws IoError
    void abandon();                     // closes without flushing or throwing

private:
    void flush();

    FileDescriptor m_fd;
    std::string m_path; // named by the error texts
    std::string m_buf;
};

} // namespace tavo
