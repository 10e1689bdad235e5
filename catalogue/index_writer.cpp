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
    m_file.close();
    stampFile(m_path, listEntry);
}

void IndexWriter::abandon()
{
    m_file.abandon();
}

} // namespace tavo
