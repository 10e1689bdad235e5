/*
 * Decides which files make up one list, then describes that group as if it were a single file.
 * listFilesOf probes the folder letter by letter and may read a part's first line to learn where
 * the set ends. The ListFiles it returns feeds the naming, entry and stamp functions, which work
 * from its fields and do not search for further parts. In a set, letters[i] belongs to paths[i];
 * empty letters mark a file read alone.
 */
#include "platform/list_parts.h"

#include "platform/file_descriptor.h"

#include <algorithm>
#include <cstdio>

namespace tavo {

namespace {

// A count that stands further into the first line than this goes unseen.
constexpr std::size_t kFirstLineBytes = 256;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Changes ASCII letters only, whatever the locale; bytes above 127 pass unchanged, where
// std::tolower given a negative char would be undefined.
char lowerOf(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The letter of a part's name, or 0: "INTERRUP.C" has 'C'; ".C" and "X/.C" have none.
char partLetterOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // At least one character of a base name, the dot and the letter. The length is tested first,
    // so size() - 2 cannot wrap on a short path.
    if (path.size() < nameStart + 3 || path[path.size() - 2] != '.' || !isLetter(path.back()))
        return 0;
    return path.back();
}

// Empty when the file cannot be opened or read, which partCountInFirstLine turns into "no count".
std::string firstLineOf(const std::string& path)
{
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        return {};
    std::string bytes(kFirstLineBytes, '\0');
    const ssize_t n = fd.readAt(bytes.data(), bytes.size(), 0);
    bytes.resize(n > 0 ? std::size_t(n) : 0);
    const std::size_t end = bytes.find_first_of("\r\n\x1a");
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

// "A-F, H-R" for the letters found, in order.
std::string lettersText(const std::string& letters)
{
    std::string text;
    // Each pass takes one run of consecutive letters, i to j. "ABDEF" gives "A, B, D-F": a run of
    // two gets a comma, a longer one a dash.
    for (std::size_t i = 0; i < letters.size();) {
        std::size_t j = i;
        while (j + 1 < letters.size() && letters[j + 1] == letters[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += letters[i];
        if (j > i)
            text += (j == i + 1 ? ", " : "-") + std::string(1, letters[j]);
        i = j + 1;
    }
    return text;
}

} // namespace

int partCountInFirstLine(const std::string& line)
{
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerOf);
    for (std::size_t at = lower.find("part"); at != std::string::npos; at = lower.find("part", at + 1)) {
        // The end of a longer word, as in "depart", does not count.
        if (at > 0 && isLetter(lower[at - 1]))
            continue;
        std::size_t p = at + 4;
        auto blanks = [&] {
            const std::size_t from = p;
            while (p < lower.size() && (lower[p] == ' ' || lower[p] == '\t'))
                ++p;
            return p > from;
        };
        auto number = [&](int& value) {
            const std::size_t from = p;
            value = 0;
            // Four digits at most, so value cannot overflow. A longer N leaves a digit where
            // blanks() needs a space, and the match fails.
            while (p < lower.size() && lower[p] >= '0' && lower[p] <= '9' && p - from < 4)
                value = value * 10 + (lower[p++] - '0');
            return p > from;
        };
        int n = 0;
        int m = 0;
        // p is at most lower.size() here, so compare() does not throw when the line ends early.
        if (!blanks() || !number(n) || !blanks() || lower.compare(p, 2, "of") != 0)
            continue;
        p += 2;
        // "Part 3 of 18" gives 18; "part 0 of 5" and "part 7 of 3" are passed over and the search
        // goes on.
        if (blanks() && number(m) && n >= 1 && n <= m)
            return m;
    }
    return 0;
}

ListFiles singleListFile(const std::string& path)
{
    ListFiles files;
    files.paths.push_back(path);
    return files;
}

ListFiles listFilesOf(const std::string& path)
{
    const char own = partLetterOf(path);
    if (!own)
        return singleListFile(path);
    // In ASCII the small letters come after the capitals, so this one comparison tells the case.
    const char a = own >= 'a' ? 'a' : 'A';
    const std::string base = path.substr(0, path.size() - 2);

    ListFiles set;
    set.base = base;
    char last = char(a + 25);
    bool saysSeveral = false;
    bool countKnown = false;
    for (char letter = a; letter <= last; ++letter) {
        const std::string part = base + '.' + letter;
        const std::optional<DirEntry> entry = lookUpEntry(part);
        // Only a regular file can be a part: a FIFO's first line would block.
        if (!entry || !entry->regularFile) {
            set.missing += letter;
            continue;
        }
        // The first count found settles the end of the set; the parts after it are looked up but
        // not opened.
        if (!countKnown) {
            if (const int m = partCountInFirstLine(firstLineOf(part)); m > 0) {
                countKnown = true;
                // For M = 18 this is 'A' + 17, which is 'R'. The cap of 26 keeps it from passing
                // Z.
                last = char(a + std::min(m, 26) - 1);
                saysSeveral = m > 1;
                // The part that gave the count can itself lie past it: when E is the first one
                // found and says 3 parts, last becomes C and E stays out.
                if (letter > last)
                    break;
            }
        }
        set.paths.push_back(part);
        set.letters += letter;
    }
    // The file asked for is not in the set when it is gone, not regular or past the last letter.
    // Past this test letters holds at least that one, so back() is valid.
    if (set.letters.find(own) == std::string::npos || (set.letters.size() < 2 && !saysSeveral))
        return singleListFile(path);
    // Letters after the last part found are missing only when a count says so.
    const char lastFound = set.letters.back();
    const char lastOfSet = countKnown ? last : lastFound;
    // With A-F and H-Q found and a count of 18, G and R stay missing. Without a count only G does,
    // as R to Z lie after the last part found.
    set.missing.erase(std::remove_if(set.missing.begin(), set.missing.end(), [&](char c) { return c > lastOfSet; }),
        set.missing.end());
    return set;
}

std::string listFilesName(const ListFiles& files)
{
    if (!files.isSet()) {
        const std::size_t slash = files.path().rfind('/');
        return slash == std::string::npos ? files.path() : files.path().substr(slash + 1);
    }
    const std::size_t slash = files.base.rfind('/');
    std::string name = (slash == std::string::npos ? files.base : files.base.substr(slash + 1)) + " (parts "
        + lettersText(files.letters);
    if (!files.missing.empty())
        name += "; " + lettersText(files.missing) + " missing";
    return name + ")";
}

std::string wholeListName(const ListFiles& files)
{
    if (!files.isSet())
        return listFilesName(files);
    const std::size_t slash = files.base.rfind('/');
    return (slash == std::string::npos ? files.base : files.base.substr(slash + 1)) + ".LST";
}

std::optional<DirEntry> lookUpListEntry(const ListFiles& files)
{
    std::optional<DirEntry> whole;
    for (const std::string& path : files.paths) {
        const std::optional<DirEntry> part = lookUpEntry(path);
        if (!part)
            return std::nullopt;
        if (!whole) {
            whole = part;
            continue;
        }
        whole->size += part->size;
        whole->dosTime = part->dosTime;
        whole->regularFile = whole->regularFile && part->regularFile;
        // Seconds and nanoseconds are replaced as a pair; taking the larger of each apart could
        // make a time that no part has.
        if (part->modifiedSeconds > whole->modifiedSeconds
            || (part->modifiedSeconds == whole->modifiedSeconds && part->modifiedNanoseconds > whole->modifiedNanoseconds)) {
            whole->modifiedSeconds = part->modifiedSeconds;
            whole->modifiedNanoseconds = part->modifiedNanoseconds;
        }
    }
    return whole;
}

std::string partsStamp(const ListFiles& files)
{
    std::string stamp = "parts";
    for (std::size_t i = 0; i < files.paths.size(); ++i) {
        // A file that is gone still gets a field, from an empty entry, so the stamp keeps one
        // field for each path.
        const DirEntry entry = lookUpEntry(files.paths[i]).value_or(DirEntry {});
        char field[64];
        // At most 32 characters with a 20-character size, so the field is not cut short.
        std::snprintf(field, sizeof field, " %c:%lld:%08x", files.isSet() ? files.letters[i] : '-',
            static_cast<long long>(entry.size), static_cast<unsigned>(entry.dosTime));
        stamp += field;
    }
    return stamp;
}

} // namespace tavo
