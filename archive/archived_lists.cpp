/*
 * Finds the lists inside archives and opens one as a file in the cache. Archives whose names
 * differ in the letter after a digit are one release, and are unpacked and offered together.
 * Listing a folder reads archive headers without unpacking; opening goes through unpackArchives
 * and then picks a list by name, or the main one. Both use paths of the form archive/list, as if
 * the archive were a folder, so a path from the listing can be given to the opening.
 */
#include "archive/archived_lists.h"

#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "archive/archive_unpacker.h"
#include "archive/list_names.h"
#include "platform/dir_entry.h"
#include "platform/file_descriptor.h"
#include "platform/folder_listing.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <map>

namespace tavo {

namespace {

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// "a/b" gives "a", "/b" gives "/", and a bare name gives an empty string, which inFolder turns
// back into the bare name.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string inFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An archive's release: its name without the letter before ".ZIP", in
// capitals, where a digit comes before that letter (INTER61A.ZIP); any other
// name is a release of its own.
std::string releaseKey(const std::string& name)
{
    // INTER61A.ZIP has its letter fifth and its digit sixth from the end, and gets the key
    // "INTER61?.ZIP". The newline ends the other keys, so a file really named INTER61?.ZIP is not
    // taken for part of that release.
    if (name.size() < 6 || !isAsciiLetter(name[name.size() - 5]) || name[name.size() - 6] < '0' || name[name.size() - 6] > '9')
        return upperAscii(name) + "\n";
    return upperAscii(name.substr(0, name.size() - 5)) + "?" + upperAscii(name.substr(name.size() - 4));
}

// Case is ignored first and decides only between names otherwise equal, so the order does not
// depend on how the folder is listed.
bool namesBefore(const std::string& a, const std::string& b)
{
    const std::string ua = upperAscii(a);
    const std::string ub = upperAscii(b);
    return ua != ub ? ua < ub : a < b;
}

std::vector<std::string> archivesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : listFolder(folder))
        if (entry.regularFile && isArchiveName(entry.name))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end(), namesBefore);
    return names;
}

// "A-R", or "A-C, F" where letters are missing.
std::string letterRanges(std::vector<char> letters)
{
    // Sorting brings neighbours together. A, B, C, F: the first run goes from index 0 to 2 and
    // gives "A-C", the next starts at 3 and adds ", F". A repeated letter would break a run; the
    // caller passes none twice.
    std::sort(letters.begin(), letters.end());
    std::string text;
    for (std::size_t i = 0; i < letters.size();) {
        std::size_t j = i;
        while (j + 1 < letters.size() && letters[j + 1] == letters[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += letters[i];
        if (j > i)
            text += std::string("-") + letters[j];
        i = j + 1;
    }
    return text;
}

// Takes names in order, at least one. INTER61A.ZIP to INTER61D.ZIP become "INTER61A-D.ZIP": the
// first name up to its extension, the last one's letter, and the extension.
std::string releaseLabel(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return names.front();
    const std::string& first = names.front();
    const std::string& last = names.back();
    return first.substr(0, first.size() - 4) + "-" + last.substr(last.size() - 5, 1) + first.substr(first.size() - 4);
}

// Walks the headers without reading any list's contents. An archive that cannot be opened gives no
// names, and one refused partway gives those before the fault, so a bad archive does not spoil the
// listing of its folder.
std::vector<std::string> listNamesOf(const std::string& archive, const ArchiveLimits& limits)
{
    std::vector<std::string> names;
    const FileDescriptor file = FileDescriptor::openForReading(archive);
    if (!file.isOpen())
        return names;
    try {
        ArchiveReader reader(archive, limits);
        reader.open(file);
        ArchivedEntry entry;
        while (reader.nextList(entry))
            names.push_back(entry.name);
    } catch (const ArchiveError&) {
        // What it showed before the fault; opening it says what is wrong.
    }
    return names;
}

// Puts the list that mainListOf prefers first; names equal but for case go by their release's
// label. The sort needs a consistent order, so the preference between two names must not depend on
// which is passed first.
struct ChoiceOrder {
    bool operator()(const ArchivedListChoice& a, const ArchivedListChoice& b) const
    {
        const std::string mainOfTwo = mainListOf({ a.name, b.name });
        if (upperAscii(a.name) != upperAscii(b.name))
            return mainOfTwo == a.name;
        return a.archives < b.archives;
    }
};

} // namespace

// The archives that belong with this one, in name order and in its own folder.
std::vector<std::string> releaseArchivesOf(const std::string& archive)
{
    const std::string folder = folderOf(archive);
    const std::string name = fileNameOf(archive);
    const std::string key = releaseKey(name);
    std::vector<std::string> release;
    for (const std::string& other : archivesIn(folder))
        if (other == name || (other.size() == name.size() && releaseKey(other) == key))
            release.push_back(inFolder(folder, other));
    // An archive not found by the listing still stands for itself, so that unpacking it can report
    // what is wrong.
    if (release.empty())
        release.push_back(archive);
    return release;
}

// True for an archive, for a folder with an archive directly in it, and for a path such as
// INTER61A.ZIP/INTERRUP.A, whose parent is a file. Goes by names alone: no archive is opened, so
// opening may still fail.
bool namesArchivedList(const std::string& path)
{
    if (fileExists(path))
        return isArchiveName(fileNameOf(path));
    if (directoryExists(path))
        return !archivesIn(path).empty();
    const std::string parent = folderOf(path);
    return !parent.empty() && isArchiveName(fileNameOf(parent)) && fileExists(parent);
}

ArchivedListOpening openArchivedList(const std::string& path, const std::string& cacheRoot, const ArchiveLimits& limits)
{
    ArchivedListOpening opening;
    if (directoryExists(path)) {
        const std::vector<ArchivedListChoice> choices = archivedListsIn(path, 32, limits);
        if (choices.empty()) {
            opening.error = "Unable to open " + quoted(path) + ": none of its archives holds a list.";
            return opening;
        }
        // The choice's path has the form archive/list, so this second call takes the way below
        // instead of listing again.
        return openArchivedList(choices.front().path, cacheRoot, limits);
    }
    std::string archive = path;
    std::string wanted;
    // A path that is no file is split into the archive and the list wanted in it; for an archive
    // itself `wanted` stays empty and the main list is chosen.
    if (!fileExists(path)) {
        archive = folderOf(path);
        wanted = fileNameOf(path);
    }
    // The whole release is unpacked, so a list is found even when it lies in another archive than
    // the one named.
    const UnpackedLists unpacked = unpackArchives(releaseArchivesOf(archive), cacheRoot, limits);
    if (unpacked.folder.empty()) {
        opening.error = unpacked.error;
        return opening;
    }
    std::string chosen;
    if (wanted.empty()) {
        chosen = mainListOf(unpacked.names);
    } else {
        // The name as written first, then in any case, as DOS names are.
        for (const std::string& name : unpacked.names)
            if (name == wanted)
                chosen = name;
        // At most one name can match here, since unpacking refuses two lists that differ only in
        // case.
        for (const std::string& name : unpacked.names)
            if (chosen.empty() && upperAscii(name) == upperAscii(wanted))
                chosen = name;
        if (chosen.empty()) {
            opening.error = "Unable to find " + quoted(wanted) + " in " + quoted(archive)
                + " or the other archives of its release.";
            return opening;
        }
    }
    // The first path is the real file in the cache; the second is the one to show or keep, and can
    // be opened again through this function.
    opening.listPath = unpacked.folder + "/" + chosen;
    opening.archivePath = archive + "/" + chosen;
    return opening;
}

std::vector<ArchivedListChoice> archivedListsIn(const std::string& folder, std::size_t maxArchives, const ArchiveLimits& limits)
{
    std::vector<std::string> archives = archivesIn(folder);
    // The limit counts archives, not releases, and applies before any is opened.
    if (archives.size() > maxArchives)
        archives.resize(maxArchives);
    // Releases in the order of their first archive.
    std::vector<std::string> releaseOrder;
    // The map sorts by key, so the order of first appearance is kept in the vector beside it.
    std::map<std::string, std::vector<std::string>> releases;
    for (const std::string& name : archives) {
        const std::string key = releaseKey(name);
        if (releases.find(key) == releases.end())
            releaseOrder.push_back(key);
        releases[key].push_back(name);
    }

    std::vector<ArchivedListChoice> choices;
    for (const std::string& key : releaseOrder) {
        const std::vector<std::string>& members = releases[key];
        const std::string label = releaseLabel(members);
        std::map<std::string, ArchivedListChoice> partSets; // by the stem in capitals
        std::map<std::string, std::vector<char>> letters;
        std::vector<std::string> seen;
        for (const std::string& member : members) {
            const std::string archive = inFolder(folder, member);
            for (const std::string& name : listNamesOf(archive, limits)) {
                const std::string upper = upperAscii(name);
                // A name met in an earlier archive of the release is kept from there, and later
                // ones are passed over.
                if (std::find(seen.begin(), seen.end(), upper) != seen.end())
                    continue;
                seen.push_back(upper);
                // A list that is no part is a choice of its own, with no letters.
                if (!isPartName(name)) {
                    choices.push_back({ archive + "/" + name, name, {}, label });
                    continue;
                }
                // "INTERRUP.A" loses its last two characters and gives "INTERRUP", the key under
                // which its parts gather into one choice.
                const std::string stem = upper.substr(0, upper.size() - 2);
                letters[stem].push_back(upper.back());
                auto [set, added] = partSets.try_emplace(stem, ArchivedListChoice { archive + "/" + name, name, {}, label });
                // The choice must lead to the lowest letter, whichever archive comes first: if B
                // is met before A, A replaces it, and a later C changes nothing but the letters.
                if (!added && upper.back() < upperAscii(set->second.name).back()) {
                    set->second.path = archive + "/" + name;
                    set->second.name = name;
                }
            }
        }
        for (auto& [stem, set] : partSets) {
            set.parts = letterRanges(letters[stem]);
            choices.push_back(set);
        }
    }
    // Stable, so choices that compare equal stay in the order of their releases.
    std::stable_sort(choices.begin(), choices.end(), ChoiceOrder {});
    return choices;
}

} // namespace tavo
