#pragma once

#include "platform/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

// The bytes of a list, kept open for reading at an offset with no
// translation: one file, or several files read as their concatenation, in
// the order given, with offsets counted across them.
class RandomAccessFile {
public:
    bool open(const std::string& path);
    // Opens every file, or none (errno tells why the first failure failed).
    // Each file's size is taken now: offsets across them rely on it.
    bool openParts(const std::vector<std::string>& paths);
    void close();
    bool isOpen() const { return !m_parts.empty(); }
    // The first file's path; for one file, its path.
    const std::string& path() const;
    std::size_t partCount() const { return m_parts.size(); }
    // The handle of the one file open, for a reader that maps it; none for parts.
    const FileDescriptor* onlyFile() const { return m_parts.size() == 1 ? &m_parts.front().fd : nullptr; }

    // Another handle on the files this one has open: it reads their bytes
    // even after their paths have come to name other files. Not open when a
    // descriptor cannot be duplicated.
    RandomAccessFile duplicate() const;
    // Each path still names the file opened there (the same device and
    // inode), with the size and last-write time it had at opening: false
    // once a list has been replaced, rewritten or removed under us.
    bool unchangedOnDisk() const;

    // Every file was a regular file when it was opened, as its handle saw
    // it: a path checked before opening may name something else by then.
    bool regularFiles() const;

    // Current size of the bytes, -1 when unknown. For several files, the sum
    // of their sizes at opening, or -1 when one has changed since.
    std::int64_t size() const;

    // Reads exactly `length` bytes at `offset`. The range is checked against
    // the current size before any buffer is allocated, so a damaged record
    // cannot make us allocate what it claims. Throws IoError.
    std::string readAt(std::int64_t offset, std::int64_t length) const;

    // Reads up to `length` bytes at `offset` into `into`: fewer only where
    // the bytes end, none at or past their end. Throws IoError (a part that
    // changed size since opening, a failed read).
    std::size_t readInto(std::int64_t offset, char* into, std::size_t length) const;

    // Whether every file still has the size and last-write time it had at
    // opening, as seen through the open handles: a reader that has gone
    // through the bytes asks whether they were one version throughout.
    bool unchangedSinceOpening() const;

private:
    struct Part {
        FileDescriptor fd;
        std::string path; // named by the error texts
        std::int64_t start = 0;
        std::int64_t size = 0;
        // The file's stamp at opening.
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        bool regularFile = false;
    };
    // The parts' size at opening, checked against each part's current size.
    std::int64_t checkedPartsSize() const;

    std::vector<Part> m_parts;
};

} // namespace tavo
