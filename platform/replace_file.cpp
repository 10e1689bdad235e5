#include "platform/replace_file.h"

#include "platform/atomic_file_writer.h"
#include "platform/io_error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace tavo {

namespace {

[[noreturn]] void fail(const std::string& path, int errnum)
{
    throw IoError(ioErrorText("Cannot save", path, errnum));
}

[[noreturn]] void fail(const std::string& path, const char* reason)
{
    throw IoError(ioErrorText("Cannot save", path) + ": " + reason);
}

const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "it is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode))
        return "it is a character device, not a regular file";
    if (S_ISBLK(mode))
        return "it is a block device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// The file that saving to `path` replaces: `path` itself, or the file a
// symbolic link there leads to, so that the link stays the user's link.
// Whatever exists there and is no regular file or folder is refused (the
// writer refuses folders), as is a link that leads nowhere.
std::string saveTarget(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return path; // a new file, or a folder the writer reports
    std::string target = path;
    if (S_ISLNK(entry.st_mode)) {
        if (::stat(path.c_str(), &entry) != 0) {
            if (errno == ENOENT)
                fail(path, "it is a symbolic link to a file that does not exist");
            fail(path, errno);
        }
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
        if (!resolved)
            fail(path, errno);
        target = resolved.get();
    }
    if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode))
        fail(path, kindOf(entry.st_mode));
    return target;
}

} // namespace

void replaceFile(const std::string& path, std::string_view bytes)
{
    const std::string target = saveTarget(path);
    AtomicFileWriter out;
    if (const int err = out.open(target))
        fail(path, err);
    if (!out.file().writeAll(bytes.data(), bytes.size()))
        fail(path, errno); // the writer removes the temporary file
    if (const int err = out.commit())
        fail(path, err);
}

} // namespace tavo
