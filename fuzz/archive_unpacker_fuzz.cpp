// Unpacking an archive into the cache: whatever the bytes, nothing is
// written outside the cache folder, a refused archive leaves the cache as
// it was, and an unpacked one is a flat folder of regular files whose names
// are lists by a plain version of the rule written here, within the limits.
// Half the inputs are raw bytes; the other half a recipe of entries (names,
// kinds, bytes) that libarchive's writer turns into a well-formed archive,
// so that names and kinds reach the checks behind the format's own.

#include "archive/archive_limits.h"
#include "archive/archive_reader.h"
#include "archive/archive_unpacker.h"
#include "fuzz_support.h"
#include "platform/folder_tree.h"

#include <archive.h>
#include <archive_entry.h>

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace tavo;

namespace {

struct Found {
    std::string name;
    bool regular = false;
    bool folder = false;
    long long size = 0;
};

std::vector<Found> entriesOf(const std::string& folder)
{
    std::vector<Found> found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (::lstat((folder + "/" + name).c_str(), &st) != 0)
            continue;
        found.push_back({ name, S_ISREG(st.st_mode), S_ISDIR(st.st_mode), (long long)st.st_size });
    }
    ::closedir(dir);
    return found;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A list: NAME.LST or NAME.X with X a letter, in any case, the dot not first.
bool plainListName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string extension = name.substr(dot + 1);
    if (extension.size() == 1)
        return upper(extension[0]) >= 'A' && upper(extension[0]) <= 'Z';
    return extension.size() == 3 && upper(extension[0]) == 'L' && upper(extension[1]) == 'S' && upper(extension[2]) == 'T';
}

// Absolute: a slash of either kind first, or a drive; climbing: a ".." part.
bool plainUnsafe(std::string_view path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':'))
        return true;
    std::string part;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (part == "..")
                return true;
            part.clear();
        } else {
            part += path[i];
        }
    }
    return false;
}

// Entries separated by 0x00: a kind byte ('d' folder, 'l' link, anything
// else a file), the name up to 0x01, then the bytes (a link's target).
std::string archiveFromRecipe(std::string_view recipe)
{
    struct archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    std::string out(1 << 20, '\0');
    size_t used = 0;
    archive_write_open_memory(writer, out.data(), out.size(), &used);
    std::size_t at = 0;
    while (at < recipe.size()) {
        std::size_t end = recipe.find('\0', at);
        if (end == std::string_view::npos)
            end = recipe.size();
        const std::string_view entry = recipe.substr(at, end - at);
        at = end + 1;
        if (entry.empty())
            continue;
        const char kind = entry[0];
        const std::size_t split = entry.find('\x01');
        const std::string name(entry.substr(1, split == std::string_view::npos ? std::string_view::npos : split - 1));
        const std::string bytes(split == std::string_view::npos ? std::string_view() : entry.substr(split + 1));
        struct archive_entry* header = archive_entry_new();
        archive_entry_set_pathname(header, name.c_str());
        archive_entry_set_mtime(header, 960000000, 0);
        if (kind == 'd') {
            archive_entry_set_filetype(header, AE_IFDIR);
            archive_entry_set_perm(header, 0755);
        } else if (kind == 'l') {
            archive_entry_set_filetype(header, AE_IFLNK);
            archive_entry_set_perm(header, 0777);
            archive_entry_set_symlink(header, bytes.c_str());
        } else {
            archive_entry_set_filetype(header, AE_IFREG);
            archive_entry_set_perm(header, 0644);
            archive_entry_set_size(header, la_int64_t(bytes.size()));
        }
        if (archive_write_header(writer, header) == ARCHIVE_OK && kind != 'd' && kind != 'l')
            archive_write_data(writer, bytes.data(), bytes.size());
        archive_entry_free(header);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    out.resize(used);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(unsafeArchivePath(input.substr(1, 64)).empty() != plainUnsafe(input.substr(1, 64)));

    const std::string bytes = (data[0] & 1) ? archiveFromRecipe(input.substr(1)) : std::string(input.substr(1));
    static const std::string inbox = [] {
        const std::string folder = fuzz::scratchDir() + "/in";
        ::mkdir(folder.c_str(), 0700);
        return folder;
    }();
    const std::string archive = inbox + "/FUZZ.ZIP";
    const std::string cache = fuzz::scratchDir() + "/cache";
    fuzz::writeFile(archive, bytes);

    ArchiveLimits limits;
    limits.entryBytes = 256 * 1024;
    limits.totalBytes = 512 * 1024;
    limits.ratioFloorBytes = 64 * 1024;
    limits.maxEntries = 64;
    const UnpackedLists unpacked = unpackArchive(archive, cache, limits);

    // Nothing beside the archive, nothing in the scratch folder but these two.
    const std::vector<Found> besides = entriesOf(inbox);
    FUZZ_CHECK(besides.size() == 1 && besides[0].name == "FUZZ.ZIP");
    for (const Found& found : entriesOf(fuzz::scratchDir()))
        FUZZ_CHECK(found.name == "in" || found.name == "cache");

    const std::vector<Found> cached = entriesOf(cache);
    if (unpacked.folder.empty()) {
        FUZZ_CHECK(!unpacked.error.empty());
        FUZZ_CHECK(unpacked.error.rfind("Refused to unpack \"", 0) == 0 || unpacked.error.rfind("Unable to", 0) == 0);
        FUZZ_CHECK(cached.empty());
    } else {
        FUZZ_CHECK(unpacked.error.empty());
        FUZZ_CHECK(cached.size() == 1 && cached[0].folder && cache + "/" + cached[0].name == unpacked.folder);
        long long total = 0;
        std::size_t lists = 0;
        for (const Found& found : entriesOf(unpacked.folder)) {
            FUZZ_CHECK(found.regular);
            if (found.name == ".unpacked")
                continue;
            FUZZ_CHECK(plainListName(found.name));
            FUZZ_CHECK(found.name.find('/') == std::string::npos && found.name.find('\\') == std::string::npos);
            FUZZ_CHECK(found.size <= limits.entryBytes);
            total += found.size;
            ++lists;
        }
        FUZZ_CHECK(total <= limits.totalBytes);
        FUZZ_CHECK(lists == unpacked.names.size() && lists > 0);
        // Found again as it was left.
        const UnpackedLists again = unpackArchive(archive, cache, limits);
        FUZZ_CHECK(again.folder == unpacked.folder && again.names == unpacked.names);
    }
    removeTree(cache);
    return 0;
}
