// The links of the lists read as entries: by an entry's name, in the open list or the folder's glossary.

#include "links/entry_references.h"
#include "links/link_resolver.h"
#include "platform/folder_listing.h"
#include "text/ascii_case.h"
#include "text/lines.h"

#include <algorithm>

namespace tavo {

// The kind is worked out again only when the open store has changed, so asking for it with every
// topic or link is cheap. With neither an open text nor a path it is Separated.
ListKind LinkResolver::openListKind()
{
    if (m_kindOf != m_openStore) {
        m_kindOf = m_openStore;
        if (m_openText.isOpen())
            m_openKind = recogniseListFile(m_openText);
        else
            m_openKind = m_openPath.empty() ? ListKind::Separated : recogniseListFiles(m_openFiles.paths);
    }
    return m_openKind;
}

std::vector<TopicReference> LinkResolver::references(std::string_view topic)
{
    if (openListKind() == ListKind::Separated)
        return topicReferences(topic);
    return entryReferences(topicLines(topic));
}

// In a list read as entries the name is looked up in the open list alone, and where the reference
// stands makes no difference.
LinkResolution LinkResolver::resolveReference(std::string_view text, std::string_view fromIdentifier, char fromCategory)
{
    if (openListKind() == ListKind::Separated)
        return resolve(text, fromIdentifier, fromCategory);
    return resolveEntry(m_openPath, text);
}

// The path goes into the result before loading, so that a message about a failure can still name
// the list. Of several entries with the same key the first is taken.
LinkResolution LinkResolver::resolveEntry(const std::string& listPath, std::string_view name)
{
    LinkResolution result;
    result.listPath = listPath;
    const List* list = loadedList(listPath, result);
    const SharedTopicStore store = list ? storeOf(*list) : nullptr;
    if (!store)
        return result;
    const std::string key = entryKey(name);
    // An empty key skips the search and ends as NoTopic, so it cannot match an identifier whose
    // own key is empty.
    for (std::size_t i = 0; i < store->size() && !key.empty(); ++i) {
        if (store->identifier(i) != kListInfoIdentifier && entryKey(store->identifier(i)) == key) {
            fillResult(*list, i, result);
            return result;
        }
    }
    result.status = LinkResolution::Status::NoTopic;
    return result;
}

// The folder is listed afresh on each call, and the name only sets the order: a file counts as the
// glossary when recogniseListFile says so. The result is empty when none does.
std::string LinkResolver::glossaryPath()
{
    const std::string folder = m_folder.empty() ? std::string("./") : m_folder;
    std::vector<std::string> names;
    for (FolderEntry& entry : listFolder(folder)) {
        const std::string& name = entry.name;
        if (entry.regularFile && name.size() > 4 && upperAscii(name.substr(name.size() - 4)) == ".LST")
            names.push_back(std::move(entry.name));
    }
    // GLOSSARY.LST first, then the others by name.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool aNamed = upperAscii(a) == "GLOSSARY.LST";
        const bool bNamed = upperAscii(b) == "GLOSSARY.LST";
        return aNamed != bNamed ? aNamed : a < b;
    });
    for (const std::string& name : names) {
        // Joined without a separator, so m_folder has to end in one; when it is empty the path is
        // the bare file name.
        const std::string path = m_folder + name;
        if (recogniseListFile(path) == ListKind::Glossary)
            return path;
    }
    return {};
}

} // namespace tavo
