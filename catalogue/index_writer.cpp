#include "catalogue/index_writer.h"

namespace tavo {

bool IndexWriter::start(const std::string& indexPath)
{
    m_path = indexPath;
    return m_file.create(indexPath);
}

void IndexWriter::write(std::string_view indexText)
{
    if (m_file.isOpen())
        m_file.write(indexText);
}

void IndexWriter::writeAhead(std::string_view indexText)
{
    if (!m_file.isOpen())
        return;
    m_file.write(indexText);
    m_file.startWriteback();
}

void IndexWriter::end(const DirEntry& listEntry)
{
    if (!m_file.isOpen())
        return;
    // Stamped while still under its temporary name, so that the index
    // appears at its path complete and current, or not at all.
    m_file.flush();
    // The list's time, not its mode: an index is made as any new file is
    // (0666 less the umask), readable even beside a list that is not.
    stampOpenFileTime(m_file.descriptor().get(), listEntry); // a failed stamp only leaves it stale
    m_file.close();
}

void IndexWriter::abandon()
{
    m_file.abandon();
}

} // namespace tavo
