/*
 * Keeps one descriptor under a single owner and wraps the system calls made on it. A value of -1
 * means not open; moving, reset() and close() leave that value behind, so that the same number is
 * not closed twice.
 */
#include "platform/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        reset();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileDescriptor FileDescriptor::openForReading(const std::string& path)
{
    // Opening a FIFO for reading waits for a writer, forever if none comes;
    // O_NONBLOCK spares the one thread that. Reads of regular files ignore it.
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

void FileDescriptor::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int FileDescriptor::close()
{
    if (m_fd < 0)
        return 0;
    const int rc = ::close(m_fd);
    // Given up even when closing fails: a second close could hit a number that has since been
    // reused.
    m_fd = -1;
    return rc == 0 ? 0 : errno;
}

ssize_t FileDescriptor::read(char* buffer, std::size_t size) const
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

ssize_t FileDescriptor::readAt(char* buffer, std::size_t size, std::int64_t offset) const
{
    for (;;) {
        // pread leaves the file position alone, so read() goes on where it was.
        const ssize_t n = ::pread(m_fd, buffer, size, off_t(offset));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool FileDescriptor::writeAll(const char* bytes, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, bytes + done, size - done);
        if (n >= 0)
            done += std::size_t(n);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

std::int64_t FileDescriptor::size() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

} // namespace tavo
