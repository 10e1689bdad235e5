#include "platform/whole_file.h"

#include "platform/file_descriptor.h"
#include "platform/io_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace tavo {

namespace {

// Checked on the open file, so that what was checked is what is read: a
// FIFO would give whatever a writer sends, a folder nothing.
void requireRegularFile(const FileDescriptor& fd, const std::string& path)
{
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw IoError(ioErrorText("Cannot read", path, errno));
    if (S_ISDIR(st.st_mode))
        throw IoError(ioErrorText("Cannot read", path, EISDIR));
    if (!S_ISREG(st.st_mode))
        throw IoError(ioErrorText("Cannot read", path) + ": not a regular file");
}

} // namespace

std::string readWholeFile(const std::string& path)
{
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        throw IoError(ioErrorText("Cannot open", path, errno));
    requireRegularFile(fd, path);
    // Read straight into the string: an index is read whole at every opening.
    const std::int64_t size = fd.size();
    std::string bytes;
    bytes.resize(size > 0 ? std::size_t(size) + 1 : 1); // one spare byte tells whether the file grew
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t n = fd.read(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            throw IoError(ioErrorText("Cannot read", path, errno));
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace tavo
