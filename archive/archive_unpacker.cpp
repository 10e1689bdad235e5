/*
 * Unpacks the lists of one release into a cache folder and finds them there again on later calls.
 * The folder's name comes from the archives' paths, sizes and times, so a changed archive leads to
 * a new folder. A folder is reused when its manifest agrees with the files in it; otherwise an
 * Unpacking fills a temporary folder, the manifest is written after the lists, and a rename puts
 * the whole in place. Folders of earlier versions go after that rename. An ArchiveError raised on
 * the way ends as the result's error text.
 */
#include "archive/archive_unpacker.h"

#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "platform/cache_folder.h"
#include "platform/dir_entry.h"
#include "platform/folder_listing.h"
#include "platform/folder_tree.h"
#include "platform/io_error.h"
#include "platform/scope_exit.h"
#include "platform/whole_file.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <string_view>

namespace tavo {

namespace {

// Written last into a folder of unpacked lists: what a later opening checks.
const char kManifestName[] = ".unpacked";
// Compared byte for byte by manifestLines: a folder whose manifest starts otherwise counts as
// unfinished and is unpacked again.
const char kManifestHeader[] = "TAVO Viewer unpacked lists 1\n";

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size is the count of bytes written, not what the archive declares.
struct UnpackedList {
    std::string name;
    std::int64_t size = 0;
};

// Gives the header, then lines such as "source<tab>/d/INTER61A.ZIP" and
// "list<tab>INTERRUP.A<tab>1234". checkedLists and firstSource take these apart again, so the
// three must change together.
std::string manifestText(const std::vector<std::string>& sources, const std::vector<UnpackedList>& lists)
{
    std::string text = kManifestHeader;
    for (const std::string& source : sources)
        text += "source\t" + source + "\n";
    for (const UnpackedList& list : lists)
        text += "list\t" + list.name + "\t" + std::to_string(list.size) + "\n";
    return text;
}

// The manifest's lines after its header. A manifest that is missing, unreadable or of another
// header gives no lines, which callers take as a folder not to be used.
std::vector<std::string> manifestLines(const std::string& folder)
{
    std::vector<std::string> lines;
    std::string text;
    try {
        text = readWholeFile(folder + "/" + kManifestName);
    } catch (const IoError&) {
        return lines;
    }
    if (text.rfind(kManifestHeader, 0) != 0)
        return lines;
    // The array's size counts its terminating zero, which is not in the file.
    std::size_t start = sizeof kManifestHeader - 1;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lists a finished folder holds, when every one is there at its size.
std::optional<std::vector<std::string>> checkedLists(const std::string& folder)
{
    const std::vector<std::string> lines = manifestLines(folder);
    if (lines.empty())
        return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        // Source lines are passed over: the folder's name already depends on the archives' paths,
        // sizes and times.
        if (line.rfind("list\t", 0) != 0)
            continue;
        // The name starts after the five characters of "list" and its tab. In
        // "list<tab>INTERRUP.A<tab>1234" the second tab is at 15, so the name is the 10 characters
        // from 5 and the size is the text from 16.
        const std::size_t tab = line.find('\t', 5);
        if (tab == std::string::npos)
            return std::nullopt;
        const std::string name = line.substr(5, tab - 5);
        // The name is joined to the folder below, so one that would lead elsewhere makes the whole
        // manifest invalid.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            return std::nullopt;
        // Sizes are compared as text, so a malformed number simply does not match. The contents
        // are not compared: a change that keeps the size goes unnoticed.
        const auto entry = lookUpEntry(folder + "/" + name);
        if (!entry || !entry->regularFile || std::to_string(entry->size) != line.substr(tab + 1))
            return std::nullopt;
        names.push_back(name);
    }
    if (names.empty())
        return std::nullopt;
    // The manifest keeps the order of writing; sorting gives the same order as a fresh unpacking
    // returns.
    std::sort(names.begin(), names.end());
    return names;
}

// The full path of the first archive the folder was unpacked from, or empty without a usable
// manifest. The empty answer equals no full path, so removeEarlierVersions leaves such a folder
// alone.
std::string firstSource(const std::string& folder)
{
    for (const std::string& line : manifestLines(folder))
        if (line.rfind("source\t", 0) == 0)
            return line.substr(7);
    return {};
}

// Needs one entry for each path, at the same index. The order counts: the same archives listed in
// another order give another key.
std::string folderKey(const std::vector<std::string>& fullPaths, const std::vector<DirEntry>& entries)
{
    // FNV-1a, 64 bits: stable across runs and builds, as a stored name must be.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            // The cast keeps bytes from 0x80 up from being sign-extended, which would make the key
            // depend on whether char is signed.
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
    };
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        add(fullPaths[i]);
        // A zero byte cannot occur in a path, so it marks where the path ends and its size begins.
        // The explicit length is needed, as the literal alone would count as empty.
        add(std::string_view("\0", 1));
        add(std::to_string(entries[i].size) + "\t" + std::to_string(entries[i].modifiedSeconds) + "."
            + std::to_string(entries[i].modifiedNanoseconds) + "\n");
    }
    // Sixteen hex digits, padded with zeros, and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// An unpacking still under way for an hour was ended by a crash.
constexpr std::int64_t kAbandonedSeconds = 3600;

// Folders of the cache unpacked from an earlier version of the same archives,
// and temporary folders of theirs left behind.
void removeEarlierVersions(const std::string& cacheRoot, const std::string& kept, const std::string& source, std::int64_t now)
{
    // For /d/INTER61A.ZIP this is "INTER61A.ZIP-", the start of its finished folders' names;
    // temporary ones have a dot before it.
    const std::string prefix = fileNameOf(source) + "-";
    for (const FolderEntry& entry : listFolder(cacheRoot)) {
        const std::string path = cacheRoot + "/" + entry.name;
        if (entry.regularFile || path == kept)
            continue;
        if (entry.name.rfind(prefix, 0) == 0) {
            // An archive of the same name in another folder shares the prefix, so the manifest's
            // source decides.
            if (firstSource(path) == source)
                removeTree(path);
        } else if (entry.name.rfind("." + prefix, 0) == 0) {
            const auto status = lookUpEntry(path);
            // A temporary folder gets its manifest last, so its age decides instead. One still
            // being filled by another viewer must survive, hence the wait.
            if (status && now - status->modifiedSeconds > kAbandonedSeconds)
                removeTree(path);
        }
    }
}

// Writes the lists of several archives into one folder. The names taken and the bytes written
// carry over from archive to archive, so duplicates and the total limit hold for the release as a
// whole. After a throw the folder is left half filled, and the caller removes it.
class Unpacking {
public:
    Unpacking(std::string folder, const ArchiveLimits& limits)
        : m_folder(std::move(folder))
        , m_limits(limits)
    {
    }

    void unpack(const std::string& archive)
    {
        const FileDescriptor file = FileDescriptor::openForReading(archive);
        if (!file.isOpen())
            throw ArchiveError(ioErrorText("Unable to open", archive, errno));
        ArchiveReader reader(archive, m_limits);
        reader.open(file);
        ArchivedEntry entry;
        while (reader.nextList(entry)) {
            // Compared in capitals, so "A.LST" and "a.lst" clash although the file system might
            // keep both.
            const std::string upper = upperAscii(entry.name);
            if (!m_upperNames.insert(upper).second)
                throw ArchiveError("Refused to unpack " + quoted(archive) + ": a list named " + quoted(entry.name)
                    + " is in it twice, or in another archive of its release too.");
            writeList(archive, reader, entry);
        }
        m_entries += reader.entriesSeen();
    }

    const std::vector<UnpackedList>& lists() const { return m_lists; }
    std::int64_t entries() const { return m_entries; }

private:
    void writeList(const std::string& archive, ArchiveReader& reader, const ArchivedEntry& entry)
    {
        const std::string path = m_folder + "/" + entry.name;
        FileDescriptor out = createNewFile(path);
        if (!out.isOpen())
            throw ArchiveError(ioErrorText("Unable to unpack into", path, errno));
        std::int64_t size = 0;
        for (std::string_view block = reader.readBlock(); !block.empty(); block = reader.readBlock()) {
            size += std::int64_t(block.size());
            m_total += std::int64_t(block.size());
            // Checked before the block is written, so the files never hold more than the limit
            // together.
            if (m_total > m_limits.totalBytes)
                throw ArchiveError("Refused to unpack " + quoted(archive) + ": its lists are larger than "
                    + sizeText(m_limits.totalBytes) + " together.");
            if (!out.writeAll(block.data(), block.size()))
                throw ArchiveError(ioErrorText("Unable to unpack into", path, errno));
        }
        // Set after the last write, since writing would change the time again. A negative time
        // means none is known, and the file keeps that of its unpacking.
        if (entry.modified >= 0)
            setOpenFileTime(out, entry.modified);
        // Some write errors show up first at closing, so the list is recorded after that has
        // succeeded.
        if (const int failed = out.close(); failed != 0)
            throw ArchiveError(ioErrorText("Unable to unpack into", path, failed));
        m_lists.push_back({ entry.name, size });
    }

    std::string m_folder;
    ArchiveLimits m_limits;
    std::set<std::string> m_upperNames;
    std::vector<UnpackedList> m_lists;
    std::int64_t m_total = 0;
    std::int64_t m_entries = 0;
};

// Needs at least one archive. The first is shown with its path, the others by name:
// "/d/INTER61A.ZIP", "INTER61B.ZIP" and "INTER61C.ZIP".
std::string shownArchives(const std::vector<std::string>& archives)
{
    std::string shown = quoted(archives.front());
    for (std::size_t i = 1; i < archives.size(); ++i)
        shown += (i + 1 == archives.size() ? " and " : ", ") + quoted(fileNameOf(archives[i]));
    return shown;
}

} // namespace

std::string archiveCacheRoot()
{
    const std::string cache = programCacheFolder();
    return cache.empty() ? cache : cache + "/archives";
}

// Reports failures in the result's error text, with the folder left empty. The archives are
// examined before the cache, so a wrong path is reported even where there is no cache folder.
UnpackedLists unpackArchives(const std::vector<std::string>& archives, const std::string& cacheRoot, const ArchiveLimits& limits)
{
    UnpackedLists result;
    if (archives.empty()) {
        result.error = "No archive to unpack.";
        return result;
    }
    std::vector<std::string> fullPaths;
    std::vector<DirEntry> entries;
    for (const std::string& archive : archives) {
        if (const std::string kind = nonFileKind(archive); !kind.empty()) {
            result.error = "Unable to open " + quoted(archive) + ": it is " + kind + ", not an archive.";
            return result;
        }
        const auto entry = lookUpEntry(archive);
        if (!entry || !entry->regularFile) {
            result.error = "Unable to find " + quoted(archive) + ".";
            return result;
        }
        fullPaths.push_back(fullPathOf(archive));
        entries.push_back(*entry);
    }
    if (cacheRoot.empty()) {
        result.error = "Unable to unpack " + quoted(archives.front())
            + ": there is no cache folder (neither XDG_CACHE_HOME nor HOME is set).";
        return result;
    }

    const std::string finalName = fileNameOf(fullPaths.front()) + "-" + folderKey(fullPaths, entries);
    const std::string finalFolder = cacheRoot + "/" + finalName;
    if (directoryExists(finalFolder)) {
        if (auto names = checkedLists(finalFolder)) {
            result.folder = finalFolder;
            result.names = std::move(*names);
            return result;
        }
        // Damaged since (a list removed or changed): unpacked again.
        removeTree(finalFolder);
    }
    if (!makeFolders(cacheRoot)) {
        result.error = ioErrorText("Unable to make the cache folder", cacheRoot, errno);
        return result;
    }
    // Made inside the cache root, so that the rename below stays on one file system and puts the
    // folder in place in one step.
    const std::string temporary = makeTemporaryFolder(cacheRoot, "." + finalName + ".");
    if (temporary.empty()) {
        result.error = ioErrorText("Unable to unpack into the cache folder", cacheRoot, errno);
        return result;
    }
    bool placed = false;
    // Runs on every way out, an exception included, and removes the temporary folder until
    // `placed` is set.
    const ScopeExit cleanUp([&] {
        if (!placed)
            removeTree(temporary);
    });

    Unpacking unpacking(temporary, limits);
    try {
        for (const std::string& archive : archives)
            unpacking.unpack(archive);
        // The entry count chooses the wording: none at all means the archives hold nothing,
        // otherwise they hold entries but no list.
        if (unpacking.lists().empty()) {
            const bool one = archives.size() == 1;
            throw ArchiveError("Refused to unpack " + shownArchives(archives) + ": "
                + (unpacking.entries() == 0 ? (one ? "it holds nothing" : "they hold nothing")
                                            : (one ? "it holds no list" : "they hold no list"))
                + " (no NAME.LST and no part NAME.A to NAME.Z).");
        }
        // Written once all lists are closed, so a folder with a manifest has had its lists written
        // in full.
        const std::string manifest = manifestText(fullPaths, unpacking.lists());
        const std::string manifestPath = temporary + "/" + kManifestName;
        FileDescriptor out = createNewFile(manifestPath);
        if (!out.isOpen() || !out.writeAll(manifest.data(), manifest.size()))
            throw ArchiveError(ioErrorText("Unable to unpack into", manifestPath, errno));
        if (const int failed = out.close(); failed != 0)
            throw ArchiveError(ioErrorText("Unable to unpack into", manifestPath, failed));
    } catch (const ArchiveError& error) {
        result.error = error.what();
        return result;
    }

    // A rename does not replace a folder that holds files, so a folder placed by another viewer
    // stays and is used if it checks out. `placed` is still false then, and this call's own copy
    // is removed.
    if (const int failed = renamePath(temporary, finalFolder); failed != 0) {
        // Another viewer may have unpacked the same archives meanwhile.
        if (auto names = checkedLists(finalFolder)) {
            result.folder = finalFolder;
            result.names = std::move(*names);
            return result;
        }
        result.error = ioErrorText("Unable to unpack into the cache folder", finalFolder, failed);
        return result;
    }
    // The temporary name no longer exists, so there is nothing left to clean up.
    placed = true;
    removeEarlierVersions(cacheRoot, finalFolder, fullPaths.front(), std::int64_t(std::time(nullptr)));
    result.folder = finalFolder;
    for (const UnpackedList& list : unpacking.lists())
        result.names.push_back(list.name);
    std::sort(result.names.begin(), result.names.end());
    return result;
}

} // namespace tavo
