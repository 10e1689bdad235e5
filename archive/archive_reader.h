#pragma once

#include "archive/archive_limits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct archive;

namespace tavo {

class FileDescriptor;
struct LibArchive;

// A list found in an archive: the last part of its path, its time (seconds
// since the epoch, or -1 when the archive keeps none).
struct ArchivedEntry {
    std::string name;
    std::int64_t modified = -1;
};

// A ZIP archive read entry by entry, every entry checked before anything of
// it is used: a path that climbs out of the archive's folder or is absolute,
// a link, a device, FIFO or socket, or too many entries refuse the whole
// archive, as does a list over the limits, one that unpacks like a bomb, or
// bytes that are damaged or cut short. Only the central directory's entries
// are read, so an archive without one (cut short) does not open. Every
// refusal throws ArchiveError naming `shownName`.
class ArchiveReader {
public:
    ArchiveReader(std::string shownName, const ArchiveLimits& limits);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The file stays open and unmoved while this reads it.
    void open(const FileDescriptor& file);
    // Bytes that stay in place while this reads them.
    void open(std::string_view bytes);

    // The next list entry; false after the last entry. Entries that are no
    // lists (folders, notes, programs) are checked and passed over unread.
    bool nextList(ArchivedEntry& entry);
    // The next bytes of the current list, empty at its end; valid until the
    // next call.
    std::string_view readBlock();

    std::int64_t entriesSeen() const { return m_entries; }

private:
    [[noreturn]] void refuse(const std::string& why) const;
    [[noreturn]] void refuseDamaged() const;
    void start();
    void opened(int status, std::string_view head);
    std::int64_t packedPosition() const;

    std::string m_shownName;
    ArchiveLimits m_limits;
    const LibArchive* m_api = nullptr;
    struct archive* m_archive = nullptr;
    std::vector<char> m_buffer;
    std::string m_current;        // the list being read
    std::int64_t m_declared = -1; // its unpacked size as the directory says
    std::int64_t m_read = 0;      // its bytes read so far
    std::int64_t m_packedStart = 0;
    std::int64_t m_entries = 0;
    bool m_inList = false;
};

// Why a path of an archive may not be unpacked, or empty when it may: it
// climbs out ("..") or is absolute ("/x", "\x", "C:x"). Both slashes
// separate, as archives made on DOS write them.
std::string unsafeArchivePath(std::string_view path);
// The last part of an archive path ("LISTS/INTERRUP.A" gives "INTERRUP.A").
std::string archivedFileName(std::string_view path);

} // namespace tavo
