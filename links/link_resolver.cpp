#include "links/link_resolver.h"

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"
#include "text/ascii_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace tavo {

namespace {

// Loading a list for its links shows nothing: the reader sees the link
// drawn or not, and a note when following it fails.
class QuietFeedback : public SilentCatalogueFeedback {
public:
    void showWarning(Warning warning) override
    {
        if (warning == Warning::ListUnloadable)
            failed = true;
    }
    void reportIoError(const std::string&) override { failed = true; }
    bool failed = false;
};

std::string upperName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = upperAsciiChar(c);
    return out;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The time and size a list is known by while it stays unchanged.
struct Stamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::int64_t size = -1;
    bool regular = false;
    bool operator==(const Stamp&) const = default;
};

bool stampOf(const std::string& path, Stamp& stamp)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    stamp.regular = S_ISREG(st.st_mode);
    return true;
}

// The letter the identifiers of a list start with, or none.
char prefixLetter(LinkList list)
{
    switch (list) {
    case LinkList::Ports: return 'P';
    case LinkList::Memory: return 'M';
    case LinkList::Cmos: return 'R';
    case LinkList::Msr: return 'S';
    case LinkList::I2c: return 'I';
    case LinkList::FarCalls: return '@';
    default: return 0;
    }
}

// The identifier as patterns compare it: upper case, dashes for blanks,
// the list's letter in front (a list that puts the letter in the category
// field leaves it out of the identifier); a port range of one port names no
// last port.
std::string normalIdentifier(std::string_view identifier, LinkList list)
{
    std::string out;
    const char letter = prefixLetter(list);
    if (letter && (identifier.empty() || upperAsciiChar(identifier.front()) != letter)
        && identifier != kListInfoIdentifier)
        out.push_back(letter);
    out += identifier;
    for (char& c : out)
        c = c == ' ' ? '-' : upperAsciiChar(c);
    if (list == LinkList::Ports && out.size() >= 9 && out.compare(1, 4, out, 5, 4) == 0)
        std::fill(out.begin() + 5, out.begin() + 9, '-');
    return out;
}

bool containsNoCase(std::string_view text, std::string_view word)
{
    if (word.empty())
        return true;
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < word.size() && upperAsciiChar(text[i + j]) == upperAsciiChar(word[j]))
            ++j;
        if (j == word.size())
            return true;
    }
    return false;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::int64_t hexValue(std::string_view digits)
{
    std::int64_t v = 0;
    for (char c : digits) {
        if (!isHexDigit(c))
            return -1;
        v = v * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return v;
}

// Which list an open list's own name makes it.
bool isNamedList(const std::string& path)
{
    const std::string name = upperName(fileNameOf(path));
    for (LinkList l : { LinkList::Ports, LinkList::Memory, LinkList::Cmos, LinkList::Msr, LinkList::I2c,
             LinkList::FarCalls, LinkList::Opcodes, LinkList::Smm })
        if (name == linkListFileName(l))
            return true;
    return false;
}

} // namespace

struct LinkResolver::Folder {
    Stamp stamp;
    bool read = false;
    std::unordered_map<std::string, std::string> names; // upper-case name -> name
};

struct LinkResolver::List {
    std::string path;
    Stamp stamp;
    bool failed = false;
    SharedTopicStore store;
    LinkList kind = LinkList::Interrupts;
    // The normal identifiers with their rows, sorted: a pattern's fixed
    // start finds its candidates by a binary search.
    std::vector<std::pair<std::string, std::uint32_t>> identifiers;
    bool anchorsRead = false;
    std::unordered_map<std::string, std::int64_t> anchors;
};

LinkResolver::LinkResolver()
    : m_names(std::make_unique<Folder>())
{
}

LinkResolver::~LinkResolver() = default;

bool LinkResolver::hasOpenTable(const SharedTopicStore& store) const
{
    return m_openStore == store;
}

void LinkResolver::setOpenList(const std::string& path, SharedTopicStore store)
{
    // The list open before is a list like any other now, checked against its file.
    if (!m_openPath.empty() && m_openPath != path)
        m_lists.erase(m_openPath);
    m_openPath = path;
    m_openStore = store;
    const std::string folder = folderOf(path);
    if (folder != m_folder) {
        m_folder = folder;
        m_names = std::make_unique<Folder>();
        m_lists.clear();
    }
    auto list = std::make_unique<List>();
    list->path = path;
    list->store = std::move(store);
    stampOf(path, list->stamp);
    // The open list's table is the catalogue's, whatever the file does meanwhile.
    list->stamp.size = -2;
    m_lists[path] = std::move(list);
}

std::string LinkResolver::listPathFor(LinkList list)
{
    const std::string wanted = linkListFileName(list);
    if (!m_openPath.empty() && upperName(fileNameOf(m_openPath)) == wanted)
        return m_openPath;
    const std::string folder = m_folder.empty() ? std::string("./") : m_folder;
    Stamp now;
    stampOf(folder, now);
    if (!m_names->read || !(now == m_names->stamp)) {
        m_names->names.clear();
        m_names->stamp = now;
        m_names->read = true;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // The first of two names that differ only in case is kept.
                m_names->names.emplace(upperName(name), name);
            }
            closedir(dir);
        }
    }
    const auto found = m_names->names.find(wanted);
    return found == m_names->names.end() ? std::string() : m_folder + found->second;
}

LinkResolver::List* LinkResolver::loadedList(const std::string& path, LinkResolution& result)
{
    std::unique_ptr<List>& slot = m_lists[path];
    if (slot && slot->stamp.size == -2)
        return slot.get();
    Stamp now;
    if (!stampOf(path, now)) {
        result.status = LinkResolution::Status::NoList;
        slot.reset();
        return nullptr;
    }
    if (!slot || !(slot->stamp == now)) {
        slot = std::make_unique<List>();
        slot->path = path;
        slot->stamp = now;
        // Only a regular file is read: a FIFO would block, a folder is no list.
        if (!now.regular || now.size > ListCatalogue::kMaxListSize) {
            slot->failed = true;
        } else {
            QuietFeedback quiet;
            ListCatalogue catalogue(quiet);
            catalogue.setListPath(path);
            const ListCatalogue::Source source = catalogue.fill(true);
            if (source == ListCatalogue::Source::Failed || quiet.failed)
                slot->failed = true;
            else
                slot->store = catalogue.topicStore();
        }
    }
    if (slot->failed) {
        result.status = LinkResolution::Status::Unreadable;
        return nullptr;
    }
    return slot.get();
}

LinkResolver::List* LinkResolver::listFor(LinkList kind, LinkResolution& result)
{
    return listAt(listPathFor(kind), kind, result);
}

LinkResolver::List* LinkResolver::listAt(const std::string& path, LinkList kind, LinkResolution& result)
{
    result.listPath = path;
    if (path.empty()) {
        result.listPath = m_folder + linkListFileName(kind);
        result.status = LinkResolution::Status::NoList;
        return nullptr;
    }
    List* list = loadedList(path, result);
    if (list && list->identifiers.empty() && list->store) {
        list->kind = kind;
        const TopicTable& records = list->store->records;
        list->identifiers.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            list->identifiers.emplace_back(normalIdentifier(records[i].identifier, kind), std::uint32_t(i));
        std::sort(list->identifiers.begin(), list->identifiers.end());
    }
    return list;
}

void LinkResolver::fillResult(const List& list, std::size_t index, LinkResolution& result) const
{
    const TopicRecord& record = list.store->records[index];
    result.status = LinkResolution::Status::Resolved;
    result.listPath = list.path;
    result.topicOffset = record.offset;
    result.topicLength = record.length;
    result.identifier.assign(record.identifier);
    result.title.assign(record.title);
    result.category.assign(record.categoryText());
}

SharedTopicStore LinkResolver::storeOf(const List& list)
{
    return list.store;
}

void LinkResolver::findTopic(List& list, const LinkTarget& target, LinkResolution& result)
{
    const TopicTable& records = list.store->records;
    constexpr std::size_t none = std::size_t(-1);

    if (target.list == LinkList::Opcodes) {
        // By title: "OPCODE AAD ...", else the first title naming the word.
        const std::string head = "OPCODE " + target.word;
        std::size_t named = none;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string_view title = records[i].title;
            if (title.size() >= head.size() && containsNoCase(title.substr(0, head.size()), head)
                && (title.size() == head.size() || !std::isalnum(static_cast<unsigned char>(title[head.size()])))) {
                fillResult(list, i, result);
                return;
            }
            if (named == none && records[i].identifier != kListInfoIdentifier && containsNoCase(title, target.word))
                named = i;
        }
        if (named != none)
            fillResult(list, named, result);
        else
            result.status = LinkResolution::Status::NoTopic;
        return;
    }

    const std::string& pattern = target.pattern;
    const std::string fixed = pattern.substr(0, std::min(pattern.find('?'), pattern.size()));
    auto matches = [&](const std::string& id) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char have = i < id.size() ? id[i] : '-';
            if (pattern[i] != '?' && pattern[i] != have)
                return false;
        }
        return true;
    };
    auto general = [&](const std::string& id) {
        for (std::size_t i = 0; i < id.size(); ++i)
            if ((i >= pattern.size() || pattern[i] == '?') && id[i] != '-')
                return false;
        return true;
    };
    // Among the matches: general and with the word, with the word, general, any.
    std::size_t best[4] = { none, none, none, none };
    auto first = [](std::size_t& slot, std::size_t row) { slot = std::min(slot, row); };
    auto it = std::lower_bound(list.identifiers.begin(), list.identifiers.end(), fixed,
        [](const std::pair<std::string, std::uint32_t>& e, const std::string& key) { return e.first < key; });
    for (; it != list.identifiers.end() && it->first.compare(0, fixed.size(), fixed) == 0; ++it) {
        if (!matches(it->first))
            continue;
        const bool isGeneral = general(it->first);
        const bool hasWord = !target.word.empty() && containsNoCase(records[it->second].title, target.word);
        if (isGeneral && hasWord)
            first(best[0], it->second);
        if (hasWord)
            first(best[1], it->second);
        if (isGeneral)
            first(best[2], it->second);
        first(best[3], it->second);
    }
    for (std::size_t row : best)
        if (row != none) {
            fillResult(list, row, result);
            return;
        }

    // A port inside a topic's range of ports.
    if (target.list == LinkList::Ports && pattern.size() >= 5) {
        const std::int64_t port = hexValue(std::string_view(pattern).substr(1, 4));
        for (std::size_t i = 0; port >= 0 && i < records.size(); ++i) {
            const std::string id = normalIdentifier(records[i].identifier, LinkList::Ports);
            if (id.size() < 9 || id[0] != 'P')
                continue;
            const std::int64_t low = hexValue(std::string_view(id).substr(1, 4));
            const std::int64_t high = hexValue(std::string_view(id).substr(5, 4));
            if (low >= 0 && high >= low && port >= low && port <= high) {
                fillResult(list, i, result);
                return;
            }
        }
    }
    result.status = LinkResolution::Status::NoTopic;
}

void LinkResolver::findTable(List& list, const LinkTarget& target, LinkResolution& result)
{
    if (!list.anchorsRead) {
        list.anchorsRead = true;
        // One pass over the list's lines for every "(Table xxxxx)".
        LineReader reader;
        if (list.stamp.regular || list.stamp.size == -2) {
            Stamp now;
            if (stampOf(list.path, now) && now.regular && reader.open(list.path)) {
                try {
                    std::string_view line;
                    int end = 0;
                    std::int64_t at = 0;
                    while (reader.next(line, end)) {
                        for (std::size_t p = line.find("(Table "); p != std::string_view::npos;
                             p = line.find("(Table ", p + 7)) {
                            const std::size_t close = line.find(')', p + 7);
                            if (close != std::string_view::npos && close - p - 7 <= 8)
                                list.anchors.emplace(upperName(line.substr(p + 7, close - p - 7)), at);
                        }
                        at += std::int64_t(line.size()) + end;
                    }
                } catch (const IoError&) {
                    // What was read before the failure still leads somewhere.
                }
            }
        }
    }
    const auto found = list.anchors.find(target.table);
    if (found == list.anchors.end()) {
        result.status = LinkResolution::Status::NoTable;
        return;
    }
    // The topic holding the anchor: the last one that starts at or before it.
    const TopicTable& records = list.store->records;
    auto after = std::upper_bound(records.begin(), records.end(), found->second,
        [](std::int64_t offset, const TopicRecord& r) { return offset < std::int64_t(r.offset); });
    if (after == records.begin()) {
        result.status = LinkResolution::Status::NoTable;
        return;
    }
    fillResult(list, std::size_t(after - records.begin() - 1), result);
    result.anchorOffset = found->second;
}

LinkResolution LinkResolver::resolve(std::string_view text, std::string_view fromIdentifier)
{
    LinkTarget target;
    if (!parseLinkTarget(text, target))
        return {};
    return resolve(std::move(target), fromIdentifier);
}

LinkResolution LinkResolver::resolve(LinkTarget target, std::string_view fromIdentifier)
{
    LinkResolution result;
    if (!withInterrupt(target, fromIdentifier)) {
        result.status = LinkResolution::Status::NoInterrupt;
        return result;
    }
    // An open list that no prefix names (a list of interrupts of another
    // name) is asked first for interrupts and their tables.
    if (target.list == LinkList::Interrupts && !m_openPath.empty() && !isNamedList(m_openPath)
        && upperName(fileNameOf(m_openPath)) != linkListFileName(LinkList::Interrupts)) {
        LinkResolution here;
        if (List* open = listAt(m_openPath, target.list, here)) {
            if (target.kind == LinkTarget::Kind::Table)
                findTable(*open, target, here);
            else
                findTopic(*open, target, here);
            if (here.resolved() || listPathFor(LinkList::Interrupts).empty())
                return here;
        }
    }
    List* list = listFor(target.list, result);
    if (!list)
        return result;
    if (target.kind == LinkTarget::Kind::Table) {
        findTable(*list, target, result);
        if (!result.resolved() && !target.fallback.empty()) {
            LinkResolution where = resolve(target.fallback, fromIdentifier);
            if (where.resolved())
                return where;
        }
        return result;
    }
    findTopic(*list, target, result);
    return result;
}

std::string LinkResolution::describe(std::string_view target) const
{
    const std::string name = fileNameOf(listPath);
    switch (status) {
    case Status::Resolved: return name + ": " + identifier + "  " + title;
    case Status::Unparsed: return "\"" + std::string(target) + "\" is not a reference";
    case Status::NoInterrupt: return "\"" + std::string(target) + "\" names no interrupt here";
    case Status::NoList: return name + " is not in the list folder";
    case Status::Unreadable: return name + " cannot be read";
    case Status::NoTopic: return "No topic in " + name + " for " + std::string(target);
    case Status::NoTable: return "No table in " + name + " for " + std::string(target);
    }
    return {};
}

} // namespace tavo
