/*
 * Serves reads at an offset over one or more open files laid end to end. openParts records where
 * each part starts, its size and its stamp; readInto finds the part that holds an offset and walks
 * on through those after it. With several parts the starts hold only while no size changes, so
 * size(), readAt() and readInto() first go through checkedPartsSize(). A single file is measured
 * afresh instead and may grow or shrink while open.
 */
#include "platform/random_access_file.h"

#include "platform/io_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tavo {

bool RandomAccessFile::open(const std::string& path)
{
    return openParts({ path });
}

bool RandomAccessFile::openParts(const std::vector<std::string>& paths)
{
    // Gathered apart from m_parts, which takes them only once every path has opened. A failure
    // also drops the files that were open before the call.
    std::vector<Part> parts;
    std::int64_t start = 0;
    for (const std::string& path : paths) {
        Part part;
        part.fd = FileDescriptor::openForReading(path);
        if (!part.fd.isOpen()) {
            // Kept across the clear(), since letting descriptors go may overwrite the errno the
            // caller reads.
            const int error = errno;
            m_parts.clear();
            errno = error;
            return false;
        }
        part.path = path;
        part.start = start;
        struct stat st {};
        // If fstat fails, the part stays with size 0 and regularFile false, which makes
        // regularFiles() false for the whole list.
        if (::fstat(part.fd.get(), &st) == 0) {
            part.size = st.st_size;
            part.device = st.st_dev;
            part.inode = st.st_ino;
            part.modifiedSeconds = st.st_mtim.tv_sec;
            part.modifiedNanoseconds = st.st_mtim.tv_nsec;
            part.regularFile = S_ISREG(st.st_mode);
        }
        // Files of 100, 50 and 30 bytes get the starts 0, 100 and 150.
        start += part.size;
        parts.push_back(std::move(part));
    }
    m_parts = std::move(parts);
    // An empty list of paths gives false too, with nothing open.
    return !m_parts.empty();
}

RandomAccessFile RandomAccessFile::duplicate() const
{
    RandomAccessFile copy;
    for (const Part& part : m_parts) {
        Part same;
        same.fd = FileDescriptor(::fcntl(part.fd.get(), F_DUPFD_CLOEXEC, 0));
        if (!same.fd.isOpen())
            return {};
        // The stamp is copied, not taken again, so the copy's change checks still compare with the
        // first opening.
        same.path = part.path;
        same.start = part.start;
        same.size = part.size;
        same.device = part.device;
        same.inode = part.inode;
        same.modifiedSeconds = part.modifiedSeconds;
        same.modifiedNanoseconds = part.modifiedNanoseconds;
        same.regularFile = part.regularFile;
        copy.m_parts.push_back(std::move(same));
    }
    return copy;
}

bool RandomAccessFile::regularFiles() const
{
    // all_of is true of an empty range, hence the test for parts first.
    return !m_parts.empty() && std::all_of(m_parts.begin(), m_parts.end(), [](const Part& part) { return part.regularFile; });
}

bool RandomAccessFile::unchangedOnDisk() const
{
    for (const Part& part : m_parts) {
        struct stat st {};
        // Asked by path, unlike unchangedSinceOpening(): another file renamed over the path shows
        // here as a different inode, while the open handle still sees the old file.
        if (::stat(part.path.c_str(), &st) != 0 || std::uint64_t(st.st_dev) != part.device
            || std::uint64_t(st.st_ino) != part.inode || st.st_size != part.size || st.st_mtim.tv_sec != part.modifiedSeconds
            || st.st_mtim.tv_nsec != part.modifiedNanoseconds)
            return false;
    }
    return !m_parts.empty();
}

void RandomAccessFile::close()
{
    m_parts.clear();
}

const std::string& RandomAccessFile::path() const
{
    // Static, so that the reference returned outlives the call when nothing is open.
    static const std::string none;
    return m_parts.empty() ? none : m_parts.front().path;
}

std::int64_t RandomAccessFile::checkedPartsSize() const
{
    for (const Part& part : m_parts) {
        if (part.fd.size() != part.size)
            throw IoError(ioErrorText("Changed since it was opened:", part.path));
    }
    // The last start plus the last size is the sum of all: 150 + 30 = 180 for parts of 100, 50 and
    // 30 bytes. Callers must make sure that there is a part, as back() needs one.
    return m_parts.back().start + m_parts.back().size;
}

bool RandomAccessFile::unchangedSinceOpening() const
{
    for (const Part& part : m_parts) {
        struct stat st {};
        if (::fstat(part.fd.get(), &st) != 0 || st.st_size != part.size || st.st_mtim.tv_sec != part.modifiedSeconds
            || st.st_mtim.tv_nsec != part.modifiedNanoseconds)
            return false;
    }
    return !m_parts.empty();
}

std::int64_t RandomAccessFile::size() const
{
    if (m_parts.empty())
        return -1;
    if (m_parts.size() == 1)
        return m_parts.front().fd.size();
    try {
        return checkedPartsSize();
    } catch (const IoError&) {
        return -1;
    }
}

std::string RandomAccessFile::readAt(std::int64_t offset, std::int64_t length) const
{
    if (m_parts.empty())
        throw IoError("Read error: no file is open");
    if (offset < 0 || length < 0)
        throw IoError(ioErrorText("Read error: negative offset or length in", path()));
    const std::int64_t fileSize = m_parts.size() == 1 ? m_parts.front().fd.size() : checkedPartsSize();
    // The length is compared with what is left, because offset + length could overflow. In 100
    // bytes, offset 90 allows a length of 10 but not 11; offset 100 allows only 0.
    if (fileSize < 0 || offset > fileSize || length > fileSize - offset)
        throw IoError(ioErrorText("Read beyond end of file", path()));
    std::string bytes(std::size_t(length), '\0');
    // The file may shrink after the check; a short read throws, so the zeros the string was filled
    // with are not handed out as data.
    if (readInto(offset, bytes.data(), bytes.size()) != bytes.size())
        throw IoError(ioErrorText("Read beyond end of file", path()));
    return bytes;
}

std::size_t RandomAccessFile::readInto(std::int64_t offset, char* into, std::size_t length) const
{
    if (m_parts.empty())
        throw IoError("Read error: no file is open");
    if (offset < 0)
        throw IoError(ioErrorText("Read error: negative offset in", path()));
    const bool single = m_parts.size() == 1;
    if (!single)
        (void)checkedPartsSize();
    // The first part that holds `offset`; a single file is read to its current end.
    auto part = std::upper_bound(m_parts.begin(), m_parts.end(), offset, [](std::int64_t at, const Part& p) {
        // upper_bound stops at the first part starting past the offset, and the one before it is
        // taken: with starts 0, 100 and 150, offset 120 stops at 150 and gives the part at 100.
        // The first start is 0 and the offset is not negative, so there is a part to step back to.
        return at < p.start;
    }) - 1;
    std::size_t done = 0;
    while (done < length && part != m_parts.end()) {
        const std::int64_t at = offset + std::int64_t(done) - part->start;
        std::size_t want = length - done;
        if (!single) {
            if (at >= part->size) {
                ++part;
                continue;
            }
            // Cut at the part's end; the next round goes on in the next part. Reading 40 bytes at
            // 120 takes 30 from the part at 100 (50 bytes long), then 10 from the start of the
            // part at 150.
            want = std::size_t(std::min<std::int64_t>(std::int64_t(want), part->size - at));
        }
        const ssize_t n = part->fd.readAt(into + done, want, at);
        if (n < 0)
            throw IoError(ioErrorText("Read error", part->path, errno));
        // For several parts, `want` lies within the size recorded, so an end here means the part
        // shrank after the check above.
        if (n == 0) {
            if (single)
                break;
            throw IoError(ioErrorText("Changed since it was opened:", part->path));
        }
        done += std::size_t(n);
    }
    return done;
}

} // namespace tavo
