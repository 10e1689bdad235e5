#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace tavo {

// Owns one open file descriptor and closes it once, whatever ends its
// scope. The reads and writes retry when a signal interrupts them, so that
// no caller needs its own loop for that.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // Not open when opening fails; errno then tells why.
    static FileDescriptor openForReading(const std::string& path);

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }

    void reset(); // closes, ignoring a failure
    int close();  // closes; 0, or the errno of a failed close

    // Bytes read (0 at the end of the file), or -1 with errno set.
    ssize_t read(char* buffer, std::size_t size) const;
    ssize_t readAt(char* buffer, std::size_t size, std::int64_t offset) const;
    // Writes all of the bytes; false with errno set when a write fails.
    bool writeAll(const char* bytes, std::size_t size) const;

    // The size of the open file, -1 when unknown.
    std::int64_t size() const;

private:
    int m_fd = -1;
};

} // namespace tavo
