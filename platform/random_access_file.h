#pragma once

#include "platform/file_descriptor.h"

#include <cstdint>
#include <string>

namespace tavo {

// A file kept open for reading bytes at an offset, with no translation.
class RandomAccessFile {
public:
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_fd.isOpen(); }
    const std::string& path() const { return m_path; }

    // Current size of the file, -1 when unknown.
    std::int64_t size() const;

    // Reads exactly `length` bytes at `offset`. The range is checked against
    // the file's current size before any buffer is allocated, so a damaged
    // record cannot make us allocate what it claims. Throws IoError.
    std::string readAt(std::int64_t offset, std::int64_t length) const;

private:
    FileDescriptor m_fd;
    std::string m_path; // named by the error texts
};

} // namespace tavo
