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
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(std::size_t(st.st_size));
    char block[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n > 0) {
            bytes.append(block, std::size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            int err = errno;
            ::close(fd);
            throw IoError(ioErrorText("Cannot read", path, err));
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace tavo
