#include "bookmarks/topic_tables.h"

#include "catalogue/list_catalogue.h"
#include "platform/dir_entry.h"

namespace tavo {

SharedTopicStore TopicTables::tableOf(const std::string& listPath)
{
    const std::optional<DirEntry> entry = lookUpEntry(listPath);
    // Only a regular file is read: a FIFO would block, a folder is no list.
    if (!entry || !entry->regularFile) {
        m_loaded.erase(listPath);
        return nullptr;
    }
    Loaded& slot = m_loaded[listPath];
    if (slot.entry && entry->unchangedFrom(*slot.entry))
        return slot.store;
    slot.entry = entry;
    SilentCatalogueFeedback quiet;
    ListCatalogue catalogue(quiet);
    catalogue.setListPath(listPath);
    slot.store = catalogue.fill(true) == ListCatalogue::Source::Failed ? nullptr : catalogue.topicStore();
    return slot.store;
}

} // namespace tavo
