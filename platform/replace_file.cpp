#include "platform/replace_file.h"

#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavo {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void fail(const std::string& path, int errnum)
{
    throw IoError(ioErrorText("Cannot save", path, errnum));
}

// A permission mode as a new file would get it.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

} // namespace

void replaceFile(const std::string& path, std::string_view bytes)
{
    mode_t mode = newFileMode();
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode))
            fail(path, EISDIR);
        if (S_ISREG(target.st_mode)) {
            if (!(target.st_mode & S_IWUSR))
                fail(path, EACCES);
            mode = target.st_mode & 0777;
        }
    } else if (errno != ENOENT) {
        fail(path, errno);
    }

    std::string temporary = folderOf(path) + "/.tavo-save-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);
    temporary.assign(name.data());

    int errnum = 0;
    if (!writeAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        errnum = errno;
    if (::close(fd) != 0 && errnum == 0)
        errnum = errno;
    if (errnum == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        errnum = errno;
    if (errnum != 0) {
        ::unlink(temporary.c_str());
        fail(path, errnum);
    }
}

} // namespace tavo
