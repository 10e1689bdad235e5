/*
 * Reads what stat tells of a path into an entry that can be compared with another or stamped on a
 * file. A stamped time comes from the packed DOS form: lookUpEntry packs the local time and
 * stampTimes unpacks it, so the file gets an even second, while the exact time serves
 * unchangedFrom. An entry describes a link's target, since stat follows links; nonFileKind starts
 * with lstat instead, to tell a broken link from nothing at all.
 */
#include "platform/dir_entry.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

bool DirEntry::readOnly() const
{
    return (attributes & S_IWUSR) == 0;
}

bool DirEntry::unchangedFrom(const DirEntry& earlier) const
{
    // Permission bits are left out, so a chmod alone counts as no change.
    return regularFile == earlier.regularFile && size == earlier.size && modifiedSeconds == earlier.modifiedSeconds
        && modifiedNanoseconds == earlier.modifiedNanoseconds;
}

std::optional<DirEntry> lookUpEntry(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    DirEntry entry;
    entry.dosTime = toDosDateTime(st.st_mtim.tv_sec);
    entry.size = st.st_size;
    entry.attributes = st.st_mode & 07777;
    entry.regularFile = S_ISREG(st.st_mode);
    entry.modifiedSeconds = st.st_mtim.tv_sec;
    entry.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return entry;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string nonFileKind(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    // st holds the link itself until this stat succeeds and overwrites it with the target, which
    // the tests below then judge.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP)
            return "a loop of symbolic links";
        if (errno == ENOENT)
            return "a symbolic link to a file that does not exist";
        return std::string("a symbolic link that cannot be followed (") + std::strerror(errno) + ")";
    }
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO (named pipe)";
    if (S_ISCHR(st.st_mode))
        return "a character device";
    if (S_ISBLK(st.st_mode))
        return "a block device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "not a regular file";
}

bool directoryExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readableFile(const std::string& path)
{
    if (!fileExists(path))
        return false;
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the file's place since the check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa {
    }, sb {};
    // An inode number is unique only within its device, so both must match.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::uint32_t toDosDateTime(std::time_t t)
{
    std::tm tm {};
    if (!::localtime_r(&t, &tm))
        return 0x00210000; // 1980-01-01 00:00:00
    int year = tm.tm_year + 1900;
    // A DOS date holds the years 1980 to 2107 only.
    if (year < 1980)
        return 0x00210000;
    // 2107-12-31 23:59:58, the last moment the format holds: seconds are stored halved, so 29
    // stands for 58.
    if (year > 2107)
        return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    // For 2024-03-05 14:30:21 the date packs 44, 3 and 5 into 0x5865 and the time 14, 30 and 10
    // into 0x73CA; the odd second is lost.
    std::uint32_t date = (std::uint32_t(year - 1980) << 9) | (std::uint32_t(tm.tm_mon + 1) << 5) | std::uint32_t(tm.tm_mday);
    std::uint32_t time = (std::uint32_t(tm.tm_hour) << 11) | (std::uint32_t(tm.tm_min) << 5) | std::uint32_t(tm.tm_sec / 2);
    return (date << 16) | time;
}

std::time_t fromDosDateTime(std::uint32_t dos)
{
    std::uint32_t date = dos >> 16;
    std::uint32_t time = dos & 0xFFFF;
    std::tm tm {};
    tm.tm_year = int((date >> 9) & 0x7F) + 1980 - 1900;
    // A zero month or day is not refused: mktime normalises it, so a DOS time of 0 becomes
    // 1979-11-30.
    tm.tm_mon = int((date >> 5) & 0x0F) - 1;
    tm.tm_mday = int(date & 0x1F);
    tm.tm_hour = int((time >> 11) & 0x1F);
    tm.tm_min = int((time >> 5) & 0x3F);
    tm.tm_sec = int(time & 0x1F) * 2;
    // Makes mktime work out whether daylight saving time held at that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

namespace {

// The access and modification times of a stamp; false when the DOS time has no local time.
bool stampTimes(const DirEntry& entry, struct timespec (&times)[2])
{
    const std::time_t t = fromDosDateTime(entry.dosTime);
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return t != std::time_t(-1);
}

} // namespace

bool stampFile(const std::string& path, const DirEntry& entry)
{
    bool ok = true;
    struct timespec times[2];
    if (!stampTimes(entry, times) || ::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        ok = false;
    if (::chmod(path.c_str(), entry.attributes & 07777) != 0)
        ok = false;
    return ok;
}

bool stampOpenFileTime(int fd, const DirEntry& entry)
{
    struct timespec times[2];
    return stampTimes(entry, times) && ::futimens(fd, times) == 0;
}

bool stampOpenFile(int fd, const DirEntry& entry)
{
    bool ok = true;
    struct timespec times[2];
    if (!stampTimes(entry, times) || ::futimens(fd, times) != 0)
        ok = false;
    // Unlike the mode given to open(), these bits are not reduced by the umask.
    if (::fchmod(fd, entry.attributes & 07777) != 0)
        ok = false;
    return ok;
}

} // namespace tavo
