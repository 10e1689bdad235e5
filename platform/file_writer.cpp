#include "platform/file_writer.h"

#include "platform/io_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

namespace {
constexpr std::size_t kBlock = 256 * 1024;
}

FileWriter::~FileWriter()
{
    abandon();
}

bool FileWriter::create(const std::string& path)
{
    abandon();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0))
        return false;
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return false;
    m_buf.clear();
    m_buf.reserve(kBlock);
    return true;
}

void FileWriter::write(std::string_view bytes)
{
    if (m_fd < 0)
        return;
    m_buf.append(bytes);
    if (m_buf.size() >= kBlock)
        flush();
}

void FileWriter::commit()
{
    if (m_fd >= 0 && m_buf.size() >= kBlock)
        flush();
}

void FileWriter::flush()
{
    std::size_t done = 0;
    while (done < m_buf.size()) {
        ssize_t n = ::write(m_fd, m_buf.data() + done, m_buf.size() - done);
        if (n >= 0) {
            done += std::size_t(n);
        } else if (errno != EINTR) {
            int err = errno;
            m_buf.clear();
            throw IoError(std::string("Write error: ") + std::strerror(err));
        }
    }
    m_buf.clear();
}

void FileWriter::close()
{
    if (m_fd < 0)
        return;
    try {
        flush();
    } catch (...) {
        abandon();
        throw;
    }
    int rc = ::close(m_fd);
    m_fd = -1;
    if (rc != 0)
        throw IoError(std::string("Write error: ") + std::strerror(errno));
}

void FileWriter::abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buf.clear();
}

} // namespace tavo
