#include "platform/file_writer.h"

#include "platform/io_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace tavo {

namespace {
constexpr std::size_t kBlock = 256 * 1024;
constexpr std::size_t kDirect = 32 * 1024;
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
    m_fd = FileDescriptor::openForWriting(path);
    if (!m_fd.isOpen())
        return false;
    m_path = path;
    m_buf.clear();
    m_buf.reserve(kBlock);
    return true;
}

void FileWriter::write(std::string_view bytes)
{
    if (!m_fd.isOpen())
        return;
    // A caller with a buffer of its own hands over whole blocks: they go
    // straight to the file, not through a second buffer.
    if (m_buf.empty() && bytes.size() >= kDirect) {
        if (!m_fd.writeAll(bytes.data(), bytes.size()))
            throw IoError(ioErrorText("Write error", m_path, errno));
        return;
    }
    m_buf.append(bytes);
    if (m_buf.size() >= kBlock)
        flush();
}

void FileWriter::commit()
{
    if (m_fd.isOpen() && m_buf.size() >= kBlock)
        flush();
}

void FileWriter::flush()
{
    const bool written = m_fd.writeAll(m_buf.data(), m_buf.size());
    const int err = errno;
    m_buf.clear();
    if (!written)
        throw IoError(ioErrorText("Write error", m_path, err));
}

void FileWriter::close()
{
    if (!m_fd.isOpen())
        return;
    try {
        flush();
    } catch (...) {
        abandon();
        throw;
    }
    if (const int err = m_fd.close())
        throw IoError(ioErrorText("Write error", m_path, err));
}

void FileWriter::abandon()
{
    m_fd.reset();
    m_buf.clear();
}

} // namespace tavo
