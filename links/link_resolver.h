#pragma once

#include "catalogue/folder_lists.h"
#include "catalogue/list_kind.h"
#include "catalogue/topic_store.h"
#include "links/link_target.h"
#include "links/topic_references.h"
#include "platform/random_access_file.h"
#include "platform/list_parts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Where a target leads, or why it leads nowhere.
struct LinkResolution {
    enum class Status {
        Resolved,
        Unparsed,    // not a target at all
        NoInterrupt, // "AH=4Ch" outside a topic with an interrupt
        NoList,      // the list it names is not in the folder
        Unreadable,  // that list cannot be read (rights, a folder, a FIFO, damage)
        NoTopic,     // no topic of the list matches
        NoTable,     // no (Table ...) anchor for it
    };
    Status status = Status::Unparsed;
    std::string listPath;
    std::int32_t topicOffset = 0;
    std::int32_t topicLength = 0;
    std::string identifier;
    std::string title;
    std::string category; // one character, or none in a record from a damaged index
    // Why an Unreadable list cannot be read ("it is a loop of symbolic
    // links, not a list file", an input/output error's text), when known.
    std::string why;
    // A table's anchor: the start of its "(Table ...)" line in the list; -1 for a topic target.
    std::int64_t anchorOffset = -1;
    bool resolved() const { return status == Status::Resolved; }
    // One line for the status bar: where it leads, or why it does not.
    std::string describe(std::string_view target) const;
};

// Resolves targets against the lists of the open list's folder. A list is
// loaded the first time a target names it (from its current index file or
// by a scan that writes no index) into `lists`, the folder's lists that the
// search of all topics reads too, and kept there while its file is
// unchanged; its identifiers in order and its table anchors are worked out
// here, on first need, for as long as its table stays the same.
class LinkResolver {
public:
    // Without `lists` (which must outlive the resolver), it keeps its own.
    explicit LinkResolver(FolderLists* lists = nullptr);
    ~LinkResolver();
    LinkResolver(const LinkResolver&) = delete;
    LinkResolver& operator=(const LinkResolver&) = delete;

    // The open list, whose table is used as it stands. Its folder is where
    // the other lists are looked for. `text`, the handle the table's topics
    // are read through, is where its table anchors and kind are read too
    // (through a handle of the resolver's own), so that all of them come
    // from one file even when another has been put at its path since;
    // without it they are read from the path. `files` are those it was
    // read from (a part read alone); by default listFilesOf(path).
    void setOpenList(const std::string& path, SharedTopicStore store, const RandomAccessFile* text = nullptr,
        const ListFiles* files = nullptr);
    const std::string& openListPath() const { return m_openPath; }
    // The file at the open list's path is no longer the one its table and
    // text are read from (replaced, rewritten or removed); false without a handle.
    bool openListChanged() const;
    bool hasOpenTable(const SharedTopicStore& store) const;

    // `fromIdentifier` and `fromCategory` are those of the topic the target
    // stands in. Among topics that match equally well, one of that category
    // wins, then the first in the list; without a category, the one that the
    // open list's topics of `fromIdentifier` share, if they share one.
    LinkResolution resolve(std::string_view target, std::string_view fromIdentifier = {}, char fromCategory = 0);
    LinkResolution resolve(LinkTarget target, std::string_view fromIdentifier = {}, char fromCategory = 0);

    // The open list's kind, which decides how its topics refer to others.
    ListKind openListKind();
    // The references of a topic of the open list, by the rule of its kind.
    std::vector<TopicReference> references(std::string_view topic);
    // Resolves a reference that references() found: in a list read as
    // entries the name of another entry, else a target.
    LinkResolution resolveReference(std::string_view text, std::string_view fromIdentifier = {}, char fromCategory = 0);
    // The entry of the list at `listPath` whose identifier is `name`, compared by entryKey.
    LinkResolution resolveEntry(const std::string& listPath, std::string_view name);
    // The folder's glossary: GLOSSARY.LST when it reads as one, else the
    // first list of the folder, by name, that does; empty when there is none.
    std::string glossaryPath();

    // The path of the list a target names, found in the folder by file name
    // whatever its case, or else the set of parts of that name (PORTS.A
    // for PORTS.LST); empty when there is none. Interrupts are looked
    // for in the open list first when no prefix names it.
    std::string listPathFor(LinkList list);

private:
    struct List;
    struct Folder;
    List* listFor(LinkList list, LinkResolution& result);
    List* listAt(const std::string& path, LinkList list, LinkResolution& result);
    List* loadedList(const std::string& path, LinkResolution& result);
    void findTopic(List& list, const LinkTarget& target, char fromCategory, LinkResolution& result);
    std::size_t bestMatch(const List& list, const std::string& pattern, const LinkTarget& target, char fromCategory) const;
    std::size_t matchIdentifier(const List& list, const std::string& pattern, const LinkTarget& target, char fromCategory) const;
    std::size_t matchTitleHead(const List& list, const std::string& head, const LinkTarget& target, char fromCategory) const;
    char categoryOf(std::string_view identifier);
    void findTable(List& list, const LinkTarget& target, LinkResolution& result);
    void fillResult(const List& list, std::size_t index, LinkResolution& result) const;
    static SharedTopicStore storeOf(const List& list);

    // The files a list is read from: the open list's as given, any other's by listFilesOf.
    ListFiles filesOf(const std::string& path) const;

    std::string m_openPath;
    ListFiles m_openFiles;
    SharedTopicStore m_openStore;
    RandomAccessFile m_openText;
    SharedTopicStore m_kindOf; // the table whose kind m_openKind is
    ListKind m_openKind = ListKind::Separated;
    // Every link of a topic asks for the category of the same topic: the
    // last answer is kept.
    const TopicStore* m_categoryStore = nullptr;
    std::string m_categoryIdentifier;
    char m_category = 0;
    // The open table's rows by identifier: the hash in the high 32 bits, the row in the low, sorted.
    const TopicStore* m_identifierHashesOf = nullptr;
    std::vector<std::uint64_t> m_identifierHashes;
    std::string m_folder;
    std::unique_ptr<Folder> m_names;
    std::unique_ptr<FolderLists> m_ownLists;
    FolderLists& m_folderLists;
    // The open list, and what was worked out for the lists read from m_folderLists.
    std::map<std::string, std::unique_ptr<List>> m_lists;
};

} // namespace tavo
