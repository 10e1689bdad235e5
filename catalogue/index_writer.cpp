#include "catalogue/index_writer.h"

#include "catalogue/index_format.h"

namespace tavo {

bool IndexWriter::start(const std::string& indexPath)
{
    m_path = indexPath;
    return m_file.create(indexPath);
}

void IndexWriter::line(const TopicRecord& record)
{
    if (!m_file.isOpen())
        return;
    appendIndexLine(record, m_file.buffer());
    m_file.commit();
}

void IndexWriter::end(const DirEntry& listEntry)
{
    if (!m_file.isOpen())
        return;
    // Stamped while still under its temporary name, so that the index
    // appears at its path complete and current, or not at all.
    m_file.flush();
    stampOpenFile(m_file.descriptor().get(), listEntry); // a failed stamp only leaves it stale
    m_file.close();
}

void IndexWriter::abandon()
{
    m_file.abandon();
}

} // namespace tavo
