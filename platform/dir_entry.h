#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tavo {

// The directory entry of a path as the catalogue compares and copies it:
// last-write time as a packed DOS date-time (local time, date in the high
// 16 bits, 2-second resolution), size in bytes, attributes (here the
// permission bits).
struct DirEntry {
    std::uint32_t dosTime = 0;
    std::int64_t size = 0;
    std::uint32_t attributes = 0;
    // Only a regular file can be an index: a folder or a FIFO with the
    // list's time must not pass for one (opening a FIFO would block).
    bool regularFile = false;
    // The exact last-write time, to notice a file rewritten within the
    // two seconds of a DOS time.
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool readOnly() const;
    // The same version of the same kind of thing: kind, size and exact time.
    bool unchangedFrom(const DirEntry& earlier) const;
};

std::optional<DirEntry> lookUpEntry(const std::string& path);

bool fileExists(const std::string& path); // a regular file, whatever its rights
// What stands at `path` when it is something, but no regular file (after
// following links): "a folder", "a FIFO (named pipe)", "a character
// device", "a symbolic link to a file that does not exist", "a loop of
// symbolic links", ... Empty for a regular file and for nothing at all.
std::string nonFileKind(const std::string& path);
bool directoryExists(const std::string& path);
// A regular file this process may open for reading now (a FIFO does not block the test).
bool readableFile(const std::string& path);
bool sameFile(const std::string& a, const std::string& b); // both exist and are one file

std::uint32_t toDosDateTime(std::time_t t);
std::time_t fromDosDateTime(std::uint32_t dos);

// Gives `path` the last-write time and the permission bits of `entry`.
// Each step is tried even when the one before failed; false if any failed.
bool stampFile(const std::string& path, const DirEntry& entry);
// The same for an open file, so that a file can be stamped before it is
// renamed into place.
bool stampOpenFile(int fd, const DirEntry& entry);
// Only the last-write time, for a file of ours that stands for another
// (an index for its list): its permission bits stay those it was made with.
bool stampOpenFileTime(int fd, const DirEntry& entry);

} // namespace tavo
