#include "platform/whole_file.h"

#include "platform/file_descriptor.h"
#include "platform/io_error.h"

#include <cerrno>

namespace tavo {

std::string readWholeFile(const std::string& path)
{
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        throw IoError(ioErrorText("Cannot open", path, errno));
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
