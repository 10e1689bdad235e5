#include "links/link_resolver.h"
#include "links/table_anchors.h"

#include "catalogue/list_text.h"
#include "platform/dir_entry.h"
#include "platform/folder_listing.h"
#include "platform/io_error.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_map>

namespace tavo {

namespace {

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

// What a list or folder is known by while it stays unchanged; an entry
// that cannot be looked up is known as nothing.
DirEntry entryOf(const std::string& path)
{
    return lookUpEntry(path).value_or(DirEntry {});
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
    if (letter && (identifier.empty() || upperAsciiChar(identifier.front()) != letter) && identifier != kListInfoIdentifier)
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

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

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

// The title starts with `head`, case ignored, and the next character ends
// a word there ("I2C 9Ch/00h - ..." for "I2C 9Ch/00h", not for "I2C 9Ch/0").
bool titleStartsWith(std::string_view title, std::string_view head)
{
    if (title.size() < head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (upperAsciiChar(title[i]) != upperAsciiChar(head[i]))
            return false;
    return title.size() == head.size() || !std::isalnum(static_cast<unsigned char>(title[head.size()]));
}

// The best of the candidates offered: the higher score, then the referring
// topic's category, then the first in the list.
// The identifier fits the pattern: '?' takes any character, and what the
// identifier lacks counts as '-', a blank field.
bool identifierFits(const std::string& id, const std::string& pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char have = i < id.size() ? id[i] : '-';
        if (pattern[i] != '?' && pattern[i] != have)
            return false;
    }
    return true;
}

// The identifier leaves blank every field the pattern leaves open: the
// topic of the whole group rather than of one member.
bool identifierIsGeneral(const std::string& id, const std::string& pattern)
{
    for (std::size_t i = 0; i < id.size(); ++i)
        if ((i >= pattern.size() || pattern[i] == '?') && id[i] != '-')
            return false;
    return true;
}

// An opcode's topic by its title: "OPCODE AAD ...", else the first title
// naming the word; none when no title does.
std::size_t opcodeTopic(const TopicStore& store, const std::string& word)
{
    const std::string head = "OPCODE " + word;
    std::size_t named = std::size_t(-1);
    for (std::size_t i = 0; i < store.size(); ++i) {
        const std::string_view title = store.title(i);
        if (title.size() >= head.size() && containsNoCase(title.substr(0, head.size()), head)
            && (title.size() == head.size() || !std::isalnum(static_cast<unsigned char>(title[head.size()]))))
            return i;
        if (named == std::size_t(-1) && store.identifier(i) != kListInfoIdentifier && containsNoCase(title, word))
            named = i;
    }
    return named;
}

struct Choice {
    std::size_t row = std::size_t(-1);
    int score = -1;
    bool sameCategory = false;
    void offer(std::uint32_t candidate, int candidateScore, bool candidateSameCategory)
    {
        if (candidateScore > score || (candidateScore == score && candidateSameCategory && !sameCategory)
            || (candidateScore == score && candidateSameCategory == sameCategory && candidate < row)) {
            row = candidate;
            score = candidateScore;
            sameCategory = candidateSameCategory;
        }
    }
};

// A record that names a range ("PORT 0060-0064", "MSR 00000200h-0000020Fh"):
// its first and last, from its identifier, else from its title.
bool rangeOf(const TopicStore& store, std::size_t row, LinkList list, std::int64_t& low, std::int64_t& high)
{
    const std::size_t digits = list == LinkList::Ports ? 4 : 8;
    const std::string id = normalIdentifier(store.identifier(row), list);
    if (id.size() >= 1 + 2 * digits && id[0] == prefixLetter(list)) {
        low = hexValue(std::string_view(id).substr(1, digits));
        high = hexValue(std::string_view(id).substr(1 + digits, digits));
        if (low >= 0 && high >= 0)
            return true;
    }
    if (list != LinkList::Msr)
        return false;
    // "MSR 00000200h-0000020Fh - ..."
    const std::string_view title = store.title(row);
    if (title.size() < 4 + 2 * digits + 3 || upperAscii(std::string(title.substr(0, 4))) != "MSR ")
        return false;
    std::size_t at = 4;
    auto number = [&](std::int64_t& out) {
        const std::size_t from = at;
        while (at < title.size() && at - from < digits && isHexDigit(upperAsciiChar(title[at])))
            ++at;
        if (at == from)
            return false;
        out = hexValue(upperAscii(std::string(title.substr(from, at - from))));
        if (at < title.size() && (title[at] == 'h' || title[at] == 'H'))
            ++at;
        return out >= 0;
    };
    if (!number(low) || at >= title.size() || title[at] != '-')
        return false;
    ++at;
    return number(high);
}

// Which list an open list's own name (as a whole list's) makes it.
bool isNamedList(const std::string& wholeName)
{
    const std::string name = upperName(wholeName);
    for (LinkList l : { LinkList::Ports, LinkList::Memory, LinkList::Cmos, LinkList::Msr, LinkList::I2c, LinkList::FarCalls,
             LinkList::Opcodes, LinkList::Smm })
        if (name == linkListFileName(l))
            return true;
    return false;
}

// 32 bits of the identifier's hash, for finding its rows among the table's.
std::uint32_t identifierHash(std::string_view identifier)
{
    return std::uint32_t(std::hash<std::string_view> {}(identifier));
}

} // namespace

struct LinkResolver::Folder {
    DirEntry entry;
    bool read = false;
    std::unordered_map<std::string, std::string> names; // upper-case name -> name
};

struct LinkResolver::List {
    std::string path;
    DirEntry entry;
    // The open list's table is the catalogue's, whatever the file does meanwhile.
    bool open = false;
    SharedTopicStore store;
    LinkList kind = LinkList::Interrupts;
    // The normal identifiers with their rows, sorted: a pattern's fixed
    // start finds its candidates by a binary search.
    std::vector<std::pair<std::string, std::uint32_t>> identifiers;
    bool anchorsRead = false;
    std::unordered_map<std::string, std::int64_t> anchors;
};

LinkResolver::LinkResolver(FolderLists* lists)
    : m_names(std::make_unique<Folder>())
    , m_ownLists(lists ? nullptr : std::make_unique<FolderLists>())
    , m_folderLists(lists ? *lists : *m_ownLists)
{
}

LinkResolver::~LinkResolver() = default;

bool LinkResolver::hasOpenTable(const SharedTopicStore& store) const
{
    return m_openStore == store;
}

ListFiles LinkResolver::filesOf(const std::string& path) const
{
    return path == m_openPath ? m_openFiles : listFilesOf(path);
}

void LinkResolver::setOpenList(const std::string& path, SharedTopicStore store, const RandomAccessFile* text,
    const ListFiles* files)
{
    m_openText = text ? text->duplicate() : RandomAccessFile();
    // The list open before is a list like any other now, checked against its file.
    if (!m_openPath.empty() && m_openPath != path)
        m_lists.erase(m_openPath);
    m_openPath = path;
    m_openFiles = files ? *files : listFilesOf(path);
    m_openStore = store;
    m_categoryStore = nullptr;
    m_identifierHashesOf = nullptr;
    m_identifierHashes = {};
    const std::string folder = folderOf(path);
    if (folder != m_folder) {
        m_folder = folder;
        m_names = std::make_unique<Folder>();
        m_lists.clear();
        m_folderLists.clear();
    }
    auto list = std::make_unique<List>();
    list->path = path;
    list->store = std::move(store);
    list->entry = lookUpListEntry(m_openFiles).value_or(DirEntry {});
    list->open = true;
    m_lists[path] = std::move(list);
}

bool LinkResolver::openListChanged() const
{
    return m_openText.isOpen() && !m_openText.unchangedOnDisk();
}

std::string LinkResolver::listPathFor(LinkList list)
{
    const std::string wanted = linkListFileName(list);
    if (!m_openPath.empty() && upperName(wholeListName(m_openFiles)) == wanted)
        return m_openPath;
    const std::string folder = m_folder.empty() ? std::string("./") : m_folder;
    const DirEntry now = entryOf(folder);
    if (!m_names->read || !now.unchangedFrom(m_names->entry)) {
        m_names->names.clear();
        m_names->entry = now;
        m_names->read = true;
        // The first of two names that differ only in case is kept.
        for (FolderEntry& entry : listFolder(folder))
            m_names->names.emplace(upperName(entry.name), std::move(entry.name));
    }
    const auto found = m_names->names.find(wanted);
    if (found != m_names->names.end())
        return m_folder + found->second;
    // The list as it is published, in parts, when it was not joined.
    const std::string stem = wanted.substr(0, wanted.size() - 4);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto part = m_names->names.find(stem + '.' + letter);
        if (part == m_names->names.end())
            continue;
        const ListFiles files = listFilesOf(m_folder + part->second);
        if (files.isSet())
            return files.path();
    }
    return {};
}

LinkResolver::List* LinkResolver::loadedList(const std::string& path, LinkResolution& result)
{
    std::unique_ptr<List>& slot = m_lists[path];
    if (slot && slot->open)
        return slot.get();
    const UnopenedList loaded = m_folderLists.list(path);
    if (!loaded.store) {
        result.status = loaded.missing ? LinkResolution::Status::NoList : LinkResolution::Status::Unreadable;
        result.why = loaded.why;
        slot.reset();
        return nullptr;
    }
    // A table loaded again (its file changed) needs its identifiers and anchors again.
    if (!slot || slot->store != loaded.store) {
        slot = std::make_unique<List>();
        slot->path = path;
        slot->entry = loaded.entry;
        slot->store = loaded.store;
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
        const TopicStore& store = *list->store;
        list->identifiers.reserve(store.size());
        for (std::size_t i = 0; i < store.size(); ++i)
            list->identifiers.emplace_back(normalIdentifier(store.identifier(i), kind), std::uint32_t(i));
        std::sort(list->identifiers.begin(), list->identifiers.end());
    }
    return list;
}

void LinkResolver::fillResult(const List& list, std::size_t index, LinkResolution& result) const
{
    const TopicStore& store = *list.store;
    result.status = LinkResolution::Status::Resolved;
    result.listPath = list.path;
    result.topicOffset = store.offset(index);
    result.topicLength = store.length(index);
    result.identifier.assign(store.identifier(index));
    result.title.assign(store.title(index));
    result.category.assign(store.category(index));
}

SharedTopicStore LinkResolver::storeOf(const List& list)
{
    return list.store;
}

void LinkResolver::findTopic(List& list, const LinkTarget& target, char fromCategory, LinkResolution& result)
{
    const TopicStore& store = *list.store;
    constexpr std::size_t none = std::size_t(-1);
    const std::size_t row = target.list == LinkList::Opcodes ? opcodeTopic(store, target.word)
                                                             : bestMatch(list, target.pattern, target, fromCategory);
    if (row != none)
        fillResult(list, row, result);
    else
        result.status = LinkResolution::Status::NoTopic;
}

std::size_t LinkResolver::bestMatch(const List& list, const std::string& pattern, const LinkTarget& target,
    char fromCategory) const
{
    const TopicStore& store = *list.store;
    constexpr std::size_t none = std::size_t(-1);
    std::size_t row = matchIdentifier(list, pattern, target, fromCategory);
    if (row != none)
        return row;

    // What a target names that has no topic of its own leads to the topic
    // that documents it: an AX value to its AH's topic, which lists the AL
    // values; a register value to its function's; an I2C sub-address to its
    // device.
    if (target.list == LinkList::Interrupts && pattern.size() == 12) {
        std::string wider = pattern;
        if (wider.compare(6, 6, "??????") != 0) {
            wider.replace(6, 6, "??????");
            if ((row = matchIdentifier(list, wider, target, fromCategory)) != none)
                return row;
        }
        if (wider.compare(4, 2, "??") != 0 && wider.compare(2, 2, "??") != 0) {
            wider.replace(4, 2, "--");
            if ((row = matchIdentifier(list, wider, target, fromCategory)) != none)
                return row;
        }
    }
    if ((row = matchTitleHead(list, target.head, target, fromCategory)) != none)
        return row;
    if (target.list == LinkList::I2c && pattern.size() == 5) {
        LinkTarget device = target;
        device.head = "I2C " + pattern.substr(1, 2) + "h";
        if ((row = matchIdentifier(list, pattern.substr(0, 3), device, fromCategory)) != none)
            return row;
        if ((row = matchTitleHead(list, device.head, device, fromCategory)) != none)
            return row;
    }

    // A port inside a topic's range of ports; a register inside a range of
    // model-specific registers.
    if ((target.list == LinkList::Ports && pattern.size() >= 5) || (target.list == LinkList::Msr && pattern.size() == 9)) {
        const std::size_t digits = target.list == LinkList::Ports ? 4 : 8;
        const std::int64_t wanted = hexValue(std::string_view(pattern).substr(1, digits));
        for (std::size_t i = 0; wanted >= 0 && i < store.size(); ++i) {
            std::int64_t low = -1, high = -1;
            if (!rangeOf(store, i, target.list, low, high))
                continue;
            if (high >= low && wanted >= low && wanted <= high)
                return i;
        }
    }
    return none;
}

std::size_t LinkResolver::matchIdentifier(const List& list, const std::string& pattern, const LinkTarget& target,
    char fromCategory) const
{
    const TopicStore& store = *list.store;
    // An identifier may end where the pattern asks for a blank field.
    const std::string fixed = pattern.substr(0, std::min(pattern.find_first_of("?-"), pattern.size()));
    Choice choice;
    auto it = std::lower_bound(list.identifiers.begin(), list.identifiers.end(), fixed,
        [](const std::pair<std::string, std::uint32_t>& e, const std::string& key) { return e.first < key; });
    for (; it != list.identifiers.end() && it->first.compare(0, fixed.size(), fixed) == 0; ++it) {
        if (!identifierFits(it->first, pattern))
            continue;
        const std::size_t r = it->second;
        const bool hasWord = !target.word.empty() && containsNoCase(store.title(r), target.word);
        const bool hasHead = !target.head.empty() && titleStartsWith(store.title(r), target.head);
        choice.offer(it->second, (hasWord ? 4 : 0) + (hasHead ? 2 : 0) + (identifierIsGeneral(it->first, pattern) ? 1 : 0),
            fromCategory && store.isCategory(r, fromCategory));
    }
    return choice.row;
}

std::size_t LinkResolver::matchTitleHead(const List& list, const std::string& head, const LinkTarget& target,
    char fromCategory) const
{
    if (head.empty())
        return std::size_t(-1);
    const TopicStore& store = *list.store;
    Choice choice;
    for (std::size_t i = 0; i < store.size(); ++i) {
        if (!titleStartsWith(store.title(i), head))
            continue;
        const bool hasWord = !target.word.empty() && containsNoCase(store.title(i), target.word);
        choice.offer(std::uint32_t(i), hasWord ? 1 : 0, fromCategory && store.isCategory(i, fromCategory));
    }
    return choice.row;
}

void LinkResolver::findTable(List& list, const LinkTarget& target, LinkResolution& result)
{
    if (!list.anchorsRead) {
        list.anchorsRead = true;
        // One pass over the list's text for every "(Table xxxxx)".
        const bool throughHandle = list.open && m_openText.isOpen();
        if (throughHandle) {
            addTableAnchors(m_openText, list.anchors);
        } else if (list.entry.regularFile || list.open) {
            RandomAccessFile text;
            if (fileExists(list.path) && text.openParts(filesOf(list.path).paths))
                addTableAnchors(text, list.anchors);
        }
    }
    const auto found = list.anchors.find(target.table);
    if (found == list.anchors.end()) {
        result.status = LinkResolution::Status::NoTable;
        return;
    }
    // The topic holding the anchor: the last one that starts at or before it.
    const std::size_t after = list.store->firstAtOrAfter(found->second + 1);
    // One in a separator line, or before the first topic, stands in no topic's text.
    if (after == 0 || found->second >= std::int64_t(list.store->offset(after - 1)) + list.store->length(after - 1)) {
        result.status = LinkResolution::Status::NoTable;
        return;
    }
    fillResult(list, after - 1, result);
    result.anchorOffset = found->second;
}

LinkResolution LinkResolver::resolve(std::string_view text, std::string_view fromIdentifier, char fromCategory)
{
    LinkTarget target;
    if (!parseLinkTarget(text, target))
        return {};
    return resolve(std::move(target), fromIdentifier, fromCategory);
}

char LinkResolver::categoryOf(std::string_view identifier)
{
    // Only an identifier that one category owns in the open list says which.
    if (identifier.empty() || !m_openStore)
        return 0;
    const TopicStore& store = *m_openStore;
    if (m_categoryStore == &store && m_categoryIdentifier == identifier)
        return m_category;
    // Every topic shown asks for its own identifier: the rows are found by a
    // hash of it, which one pass over the table gives them all the first time.
    if (m_identifierHashesOf != &store || m_identifierHashes.size() != store.size()) {
        m_identifierHashes.clear();
        m_identifierHashes.reserve(store.size());
        for (std::size_t r = 0; r < store.size(); ++r)
            m_identifierHashes.push_back(std::uint64_t(identifierHash(store.identifier(r))) << 32 | r);
        std::sort(m_identifierHashes.begin(), m_identifierHashes.end());
        m_identifierHashesOf = &store;
    }
    const std::uint64_t hash = identifierHash(identifier);
    char found = 0;
    for (auto it = std::lower_bound(m_identifierHashes.begin(), m_identifierHashes.end(), hash << 32);
         it != m_identifierHashes.end() && *it >> 32 == hash; ++it) {
        const std::size_t r = std::size_t(*it & 0xFFFFFFFFu);
        if (store.identifier(r) != identifier || !store.hasCategory(r))
            continue;
        const char category = store.category(r)[0];
        if (found && found != category) {
            found = 0;
            break;
        }
        found = category;
    }
    m_categoryStore = &store;
    m_categoryIdentifier.assign(identifier);
    m_category = found;
    return found;
}

LinkResolution LinkResolver::resolve(LinkTarget target, std::string_view fromIdentifier, char fromCategory)
{
    if (!fromCategory)
        fromCategory = categoryOf(fromIdentifier);
    LinkResolution result;
    if (!withInterrupt(target, fromIdentifier)) {
        result.status = LinkResolution::Status::NoInterrupt;
        return result;
    }
    // An open list that no prefix names (a list of interrupts of another
    // name) is asked first for interrupts and their tables.
    if (target.list == LinkList::Interrupts && !m_openPath.empty() && !isNamedList(wholeListName(m_openFiles))
        && upperName(wholeListName(m_openFiles)) != linkListFileName(LinkList::Interrupts)) {
        LinkResolution here;
        if (List* open = listAt(m_openPath, target.list, here)) {
            if (target.kind == LinkTarget::Kind::Table)
                findTable(*open, target, here);
            else
                findTopic(*open, target, fromCategory, here);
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
            LinkResolution where = resolve(target.fallback, fromIdentifier, fromCategory);
            if (where.resolved())
                return where;
        }
        return result;
    }
    findTopic(*list, target, fromCategory, result);
    return result;
}

std::string LinkResolution::describe(std::string_view target) const
{
    const std::string name = listFilesName(listFilesOf(listPath));
    switch (status) {
    case Status::Resolved: return name + ": " + identifier + "  " + title;
    case Status::Unparsed: return "\"" + std::string(target) + "\" is not a reference";
    case Status::NoInterrupt: return "\"" + std::string(target) + "\" names no interrupt here";
    case Status::NoList: return name + " is not in the list folder";
    case Status::Unreadable: return name + " cannot be read" + (why.empty() ? std::string() : ": " + why);
    case Status::NoTopic: return "No topic in " + name + " for " + std::string(target);
    case Status::NoTable: return "No table in " + name + " for " + std::string(target);
    }
    return {};
}

} // namespace tavo
