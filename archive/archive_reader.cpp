/*
 * Reads a ZIP archive through libarchive, whose functions are reached through a table fetched at
 * run time, and turns what it will not accept into a thrown ArchiveError. A caller opens one
 * source, then alternates between nextList, which checks headers until it meets a list, and
 * readBlock, which hands out that list's bytes and checks them as they come. The two share the
 * running counts and m_inList, which nextList sets and the end of the list clears. Opening comes
 * first, since both use the handle it makes.
 */
#include "archive/archive_reader.h"

#include "archive/archive_error.h"
#include "archive/libarchive_api.h"
#include "archive/list_names.h"
#include "platform/file_descriptor.h"

#include <algorithm>

namespace tavo {

namespace {

// A read of the archive takes at most this much; the bomb check allows for
// one such read ahead of the bytes it has unpacked.
constexpr std::size_t kBlockSize = 64 * 1024;

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

// Returns a phrase that nextList puts after "it holds ", or an empty string when the path passes.
// The path is judged as text, without asking the file system.
std::string unsafeArchivePath(std::string_view path)
{
    if (path.empty())
        return "an entry without a name";
    if (isSeparator(path.front()) || (path.size() >= 2 && path[1] == ':'))
        return quoted(path) + ", an absolute path";
    std::size_t start = 0;
    // Whole parts are compared: "a/.." yields "a" and then "..", which is refused, while "a..b" is
    // one part and passes. A start equal to the size is still valid for substr and gives an empty
    // last part, as after "a/".
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        if (path.substr(start, end - start) == "..")
            return quoted(path) + ", a path that climbs out of the archive's folder";
        start = end + 1;
    }
    return {};
}

// Trailing separators go first, so "LISTS/" gives "LISTS"; a path of separators alone gives an
// empty name.
std::string archivedFileName(std::string_view path)
{
    while (!path.empty() && isSeparator(path.back()))
        path.remove_suffix(1);
    std::size_t slash = path.size();
    while (slash > 0 && !isSeparator(path[slash - 1]))
        --slash;
    return std::string(path.substr(slash));
}

ArchiveReader::ArchiveReader(std::string shownName, const ArchiveLimits& limits)
    : m_shownName(std::move(shownName))
    , m_limits(limits)
    , m_buffer(kBlockSize)
{
}

ArchiveReader::~ArchiveReader()
{
    // Both pointers are still null when nothing was opened or the library did not load.
    if (m_archive)
        m_api->archive_read_free(m_archive);
}

void ArchiveReader::start()
{
    std::string why;
    m_api = loadLibArchive(why);
    if (!m_api)
        refuse("ZIP archives cannot be read: " + why);
    m_archive = m_api->archive_read_new();
    // Only ZIP, through its central directory; no other format or filter.
    m_api->archive_read_support_format_zip_seekable(m_archive);
}

void ArchiveReader::refuse(const std::string& why) const
{
    throw ArchiveError("Refused to unpack " + quoted(m_shownName) + ": " + why + ".");
}

void ArchiveReader::refuseDamaged() const
{
    const char* detail = m_archive ? m_api->archive_error_string(m_archive) : nullptr;
    refuse(std::string("it is damaged or cut short") + (detail ? " (" + std::string(detail) + ")" : std::string()));
}

void ArchiveReader::opened(int status, std::string_view head)
{
    // A warning refuses here too, unlike in nextList.
    if (status == ARCHIVE_OK)
        return;
    // An end record alone: an archive of no entries, which the reader does not take for one.
    if (head == std::string_view("PK\x05\x06", 4))
        refuse("it holds nothing (no NAME.LST and no part NAME.A to NAME.Z)");
    const char* detail = m_api->archive_error_string(m_archive);
    refuse(std::string("it is no ZIP archive, or one that is damaged or cut short")
        + (detail ? " (" + std::string(detail) + ")" : std::string()));
}

void ArchiveReader::open(const FileDescriptor& file)
{
    if (file.size() == 0)
        refuse("it is empty");
    start();
    char head[4] = {};
    // A failed or short read gives a shorter head, which cannot equal the four bytes that opened
    // compares.
    const ssize_t got = file.readAt(head, sizeof head, 0);
    opened(m_api->archive_read_open_fd(m_archive, file.get(), kBlockSize),
        std::string_view(head, got > 0 ? std::size_t(got) : 0));
}

void ArchiveReader::open(std::string_view bytes)
{
    if (bytes.empty())
        refuse("it is empty");
    start();
    opened(m_api->archive_read_open_memory(m_archive, bytes.data(), bytes.size()), bytes.substr(0, 4));
}

// Filter -1 is the one at the source's end, so this counts bytes of the archive itself, before
// unpacking.
std::int64_t ArchiveReader::packedPosition() const
{
    return m_api->archive_filter_bytes(m_archive, -1);
}

bool ArchiveReader::nextList(ArchivedEntry& entry)
{
    // Cleared first, so that after a false return readBlock gives nothing instead of reading on.
    m_inList = false;
    for (;;) {
        struct archive_entry* header = nullptr;
        const int status = m_api->archive_read_next_header(m_archive, &header);
        if (status == ARCHIVE_EOF)
            return false;
        // A warning is a name in another character set: the checks below still see its bytes.
        if (status < ARCHIVE_WARN)
            refuseDamaged();
        if (++m_entries > m_limits.maxEntries)
            refuse("it holds more than " + std::to_string(m_limits.maxEntries) + " entries");

        const char* rawPath = m_api->archive_entry_pathname(header);
        if (!rawPath)
            rawPath = m_api->archive_entry_pathname_utf8(header);
        // A name that neither call can give becomes empty, which unsafeArchivePath refuses.
        const std::string path = rawPath ? rawPath : "";
        if (const std::string unsafe = unsafeArchivePath(path); !unsafe.empty())
            refuse("it holds " + unsafe);
        // A hard link has no file type of its own, so the type checks below would not tell it from
        // a file.
        if (m_api->archive_entry_hardlink(header) || m_api->archive_entry_symlink(header))
            refuse("it holds a link, " + quoted(path));
        const mode_t type = m_api->archive_entry_filetype(header);
        if (type == AE_IFDIR)
            continue;
        if (type == AE_IFLNK)
            refuse("it holds a link, " + quoted(path));
        if (type != AE_IFREG)
            refuse("it holds " + quoted(path) + ", which is no file but a device, FIFO or socket");

        const std::string name = archivedFileName(path);
        if (!isListName(name))
            continue;
        // The unpacker's manifest separates fields with tabs and lines with newlines, so a name
        // holding either would break it. Without the cast, bytes from 0x80 up could be negative
        // and count as control characters.
        if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            refuse("it holds a list whose name has control characters, " + quoted(path));
        // The declared size refuses a large list before any of it is unpacked; readBlock counts
        // the real bytes as well, since the size may be unset (-1) or untrue.
        m_declared = m_api->archive_entry_size_is_set(header) ? m_api->archive_entry_size(header) : -1;
        if (m_declared > m_limits.entryBytes)
            refuse(quoted(path) + " is larger than " + sizeText(m_limits.entryBytes) + " unpacked");
        m_current = path;
        m_read = 0;
        m_packedStart = packedPosition();
        m_inList = true;
        entry.name = name;
        entry.modified = m_api->archive_entry_mtime_is_set(header) ? std::int64_t(m_api->archive_entry_mtime(header)) : -1;
        return true;
    }
}

std::string_view ArchiveReader::readBlock()
{
    if (!m_inList)
        return {};
    const la_ssize_t n = m_api->archive_read_data(m_archive, m_buffer.data(), m_buffer.size());
    if (n < 0)
        refuseDamaged();
    if (n == 0) {
        m_inList = false;
        if (m_declared >= 0 && m_read != m_declared)
            refuse(quoted(m_current) + " holds " + std::to_string(m_read) + " bytes where its archive says "
                + std::to_string(m_declared));
        return {};
    }
    m_read += n;
    if (m_read > m_limits.entryBytes)
        refuse(quoted(m_current) + " is larger than " + sizeText(m_limits.entryBytes) + " unpacked");
    // With the default limits, a list that has moved the archive position by 10 KiB is allowed (10
    // + 64) * 100 = 7400 KiB. A position that has gone backwards counts as no packed bytes.
    const std::int64_t packed = std::max<std::int64_t>(0, packedPosition() - m_packedStart) + std::int64_t(kBlockSize);
    if (m_read > m_limits.ratioFloorBytes && m_read > m_limits.maxRatio * packed)
        refuse(quoted(m_current) + " unpacks to more than " + std::to_string(m_limits.maxRatio)
            + " times its packed size, as a decompression bomb does");
    return { m_buffer.data(), std::size_t(n) };
}

} // namespace tavo
