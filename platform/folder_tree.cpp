/*
 * Makes, stamps, renames and removes files and folders; only removeTree works through a whole
 * tree, calling removeEntry for its entries.
 */
#include "platform/folder_tree.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavo {

std::string makeTemporaryFolder(const std::string& parent, const std::string& prefix)
{
    std::string pattern = parent + "/" + prefix + "XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        return {};
    return buffer.data();
}

FileDescriptor createNewFile(const std::string& path)
{
    // O_EXCL fails the open when the name is taken, even by a dangling link.
    return FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
}

bool setOpenFileTime(const FileDescriptor& file, std::int64_t seconds)
{
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return ::futimens(file.get(), times) == 0;
}

int renamePath(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

namespace {

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*)
{
    // FTW_DP marks a folder whose contents were visited already, so rmdir can find it empty; -1
    // ends the walk at the first failure.
    return (kind == FTW_DP ? ::rmdir(path) : ::unlink(path)) == 0 ? 0 : -1;
}

} // namespace

bool removeTree(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    // A link to a folder is no folder to lstat: it is unlinked here and its target stays.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0;
    // Depth first and physical: a link is an entry to unlink, not a way in.
    return ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}

} // namespace tavo
