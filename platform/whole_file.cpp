#include "platform/whole_file.h"

#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

std::string readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(ioErrorText("Cannot open", path, errno));
    // Read straight into the string: an index is read whole at every opening.
    std::string bytes;
    struct stat st {};
    std::size_t expected = (::fstat(fd, &st) == 0 && st.st_size > 0) ? std::size_t(st.st_size) : 0;
    bytes.resize(expected + 1); // one spare byte tells whether the file grew
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            int err = errno;
            ::close(fd);
            throw IoError(ioErrorText("Cannot read", path, err));
        }
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

} // namespace tavo
