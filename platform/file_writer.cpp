#include "platform/file_writer.h"

#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tavo {

namespace {

constexpr std::size_t kBlock = 256 * 1024;
constexpr std::size_t kDirect = 32 * 1024;

// A FIFO, socket or device at the path is not ours to replace. A link is
// (AtomicFileWriter replaces the link itself); folders and read-only files
// are refused there.
bool isForeignEntry(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode);
}

} // namespace

FileWriter::~FileWriter()
{
    abandon();
}

bool FileWriter::create(const std::string& path)
{
    abandon();
    // The file is ours (an index): made afresh, it takes no mode from the one it replaces.
    if (isForeignEntry(path) || m_out.open(path, false) != 0)
        return false;
    m_path = path;
    m_buf.clear();
    m_buf.reserve(kBlock);
    return true;
}

void FileWriter::write(std::string_view bytes)
{
    if (!m_out.isOpen())
        return;
    // A caller with a buffer of its own hands over whole blocks: they go
    // straight to the file, not through a second buffer.
    if (m_buf.empty() && bytes.size() >= kDirect) {
        if (!m_out.file().writeAll(bytes.data(), bytes.size()))
            throw IoError(ioErrorText("Write error", m_path, errno));
        return;
    }
    m_buf.append(bytes);
    if (m_buf.size() >= kBlock)
        flush();
}

void FileWriter::commit()
{
    if (m_out.isOpen() && m_buf.size() >= kBlock)
        flush();
}

void FileWriter::flush()
{
    if (!m_out.isOpen())
        return;
    const bool written = m_out.file().writeAll(m_buf.data(), m_buf.size());
    const int err = errno;
    m_buf.clear();
    if (!written)
        throw IoError(ioErrorText("Write error", m_path, err));
}

void FileWriter::startWriteback()
{
    flush();
#if defined(__linux__)
    // Only a hint: the flush at close() still waits for every byte and reports failures.
    if (m_out.isOpen())
        (void)::sync_file_range(m_out.file().get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void FileWriter::close()
{
    if (!m_out.isOpen())
        return;
    try {
        flush();
    } catch (...) {
        abandon();
        throw;
    }
    if (const int err = m_out.commit())
        throw IoError(ioErrorText("Write error", m_path, err));
}

void FileWriter::abandon()
{
    m_out.abandon();
    m_buf.clear();
}

} // namespace tavo
