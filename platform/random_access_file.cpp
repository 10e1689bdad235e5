/*
 * Reads byte ranges from a file that stays open between calls; each read carries its own offset,
 * and failed reads throw IoError.
 */
#include "platform/random_access_file.h"

#include "platform/io_error.h"

#include <cerrno>

namespace tavo {

bool RandomAccessFile::open(const std::string& path)
{
    m_fd = FileDescriptor::openForReading(path);
    // A failed open leaves the path empty, even after an earlier success.
    m_path = m_fd.isOpen() ? path : std::string();
    return m_fd.isOpen();
}

void RandomAccessFile::close()
{
    m_fd.reset();
    m_path.clear();
}

std::int64_t RandomAccessFile::size() const
{
    return m_fd.size();
}

std::string RandomAccessFile::readAt(std::int64_t offset, std::int64_t length) const
{
    if (!m_fd.isOpen())
        throw IoError("Read error: no file is open");
    if (offset < 0 || length < 0)
        throw IoError(ioErrorText("Read error: negative offset or length in", m_path));
    const std::int64_t fileSize = size();
    // Subtracting cannot overflow as offset + length could: with size 100 and offset 90, length 11
    // exceeds the 10 left.
    if (fileSize < 0 || offset > fileSize || length > fileSize - offset)
        throw IoError(ioErrorText("Read beyond end of file", m_path));
    std::string bytes(std::size_t(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = m_fd.readAt(bytes.data() + done, bytes.size() - done, offset + std::int64_t(done));
        if (n < 0)
            throw IoError(ioErrorText("Read error", m_path, errno));
        // Zero bytes here means the file shrank after the size check.
        if (n == 0)
            throw IoError(ioErrorText("Read beyond end of file", m_path));
        done += std::size_t(n);
    }
    return bytes;
}

} // namespace tavo
