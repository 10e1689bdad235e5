/*
 * Replaces a file in one step by way of a temporary file in the same folder. open() settles the
 * permissions and creates the temporary file, commit() syncs, closes and renames it over the
 * target, and abandon() removes it. Until the rename the target keeps its old content, and a
 * failed commit leaves it so. An open m_fd means that m_temporary names a file still to be renamed
 * or removed. Failures come back as errno values, 0 for none.
 */
#include "platform/atomic_file_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavo {

namespace {

// rename() does not work across file systems, hence the target's own folder: "a" gives ".", "/a"
// gives "/", "/b/a" gives "/b".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A permission mode as a new file would get it.
mode_t newFileMode()
{
    // umask() tells the mask only by setting another, so the second call puts it back. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}

AtomicFileWriter::CommitFault& commitFault()
{
    static AtomicFileWriter::CommitFault fault;
    return fault;
}

} // namespace

int AtomicFileWriter::open(const std::string& path, bool keepMode)
{
    abandon();
    mode_t mode = newFileMode();
    // lstat: a link is replaced whatever it points to.
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode))
            return EISDIR;
        if (S_ISREG(target.st_mode)) {
            // The rename needs write permission on the folder only, so a read-only file has to be
            // refused here.
            if (!(target.st_mode & S_IWUSR))
                return EACCES;
            if (keepMode)
                mode = target.st_mode & 0777;
        }
    } else if (errno != ENOENT) {
        return errno;
    }

    std::string temporary = folderOf(path) + "/.tavo-save-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return errno;
    temporary.assign(name.data());
    // mkostemp() creates the file as 0600, whatever mode was wanted.
    if (::fchmod(fd.get(), mode) != 0) {
        // Kept because the clean-up calls may change errno.
        const int err = errno;
        fd.reset();
        ::unlink(temporary.c_str());
        return err;
    }
    m_fd = std::move(fd);
    m_path = path;
    m_temporary = std::move(temporary);
    return 0;
}

int AtomicFileWriter::commit()
{
    if (!m_fd.isOpen())
        return EBADF;
    int err = commitFault() ? commitFault()(m_temporary) : 0;
    // Synced before the rename, so that the path does not come to name content not yet written
    // out.
    if (err == 0 && ::fsync(m_fd.get()) != 0)
        err = errno;
    // Closes in every case, but an earlier error is the one reported.
    if (const int closeErr = m_fd.close(); err == 0)
        err = closeErr;
    if (err == 0 && ::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return err;
}

void AtomicFileWriter::setCommitFault(CommitFault fault)
{
    commitFault() = std::move(fault);
}

void AtomicFileWriter::abandon()
{
    if (m_fd.isOpen()) {
        m_fd.reset();
        ::unlink(m_temporary.c_str());
    }
    m_temporary.clear();
}

} // namespace tavo
