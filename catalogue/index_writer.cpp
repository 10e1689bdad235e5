#include "catalogue/index_writer.h"

#include "catalogue/index_format.h"

namespace tavo {

bool IndexWriter::start(const std::string& indexPath)
{
    m_path = indexPath;
    m_used = 0;
    if (!m_file.create(indexPath))
        return false;
    if (!m_buffer)
        m_buffer.reset(new char[kBufferSize]);
    return true;
}

void IndexWriter::line(const TopicRecord& record)
{
    if (!m_file.isOpen())
        return;
    const std::size_t room = indexLineCapacity(record);
    if (room > kBufferSize - m_used) {
        flush();
        if (room > kBufferSize) {
            std::string longLine;
            appendIndexLine(record, longLine);
            m_file.write(longLine);
            return;
        }
    }
    m_used = std::size_t(writeIndexLine(record, m_buffer.get() + m_used) - m_buffer.get());
}

void IndexWriter::flush()
{
    const std::size_t used = m_used;
    m_used = 0;
    m_file.write({ m_buffer.get(), used });
}

void IndexWriter::end(const DirEntry& listEntry)
{
    if (!m_file.isOpen())
        return;
    // Stamped while still under its temporary name, so that the index
    // appears at its path complete and current, or not at all.
    flush();
    m_file.flush();
    // The list's time, not its mode: an index is made as any new file is
    // (0666 less the umask), readable even beside a list that is not.
    stampOpenFileTime(m_file.descriptor().get(), listEntry); // a failed stamp only leaves it stale
    m_file.close();
}

void IndexWriter::abandon()
{
    m_used = 0;
    m_file.abandon();
}

} // namespace tavo
