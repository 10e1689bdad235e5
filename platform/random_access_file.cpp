#include "platform/random_access_file.h"

#include "platform/io_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

RandomAccessFile::~RandomAccessFile()
{
    close();
}

bool RandomAccessFile::open(const std::string& path)
{
    close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd >= 0;
}

void RandomAccessFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::int64_t RandomAccessFile::size() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

std::string RandomAccessFile::readAt(std::int64_t offset, std::int64_t length) const
{
    if (m_fd < 0)
        throw IoError("File not open");
    if (offset < 0 || length < 0)
        throw IoError("Read error: negative offset or length");
    std::int64_t fileSize = size();
    if (fileSize < 0 || offset > fileSize || length > fileSize - offset)
        throw IoError("Read beyond end of file");
    std::string bytes(std::size_t(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pread(m_fd, bytes.data() + done, bytes.size() - done, off_t(offset + std::int64_t(done)));
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            throw IoError("Read beyond end of file");
        } else if (errno != EINTR) {
            throw IoError(std::string("Read error: ") + std::strerror(errno));
        }
    }
    return bytes;
}

} // namespace tavo
