#include "bookmarks/topic_tables.h"

#include "catalogue/list_catalogue.h"

#include <sys/stat.h>

namespace tavo {

SharedTopicStore TopicTables::tableOf(const std::string& listPath)
{
    struct stat st {};
    // Only a regular file is read: a FIFO would block, a folder is no list.
    if (::stat(listPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_loaded.erase(listPath);
        return nullptr;
    }
    Loaded& slot = m_loaded[listPath];
    const std::int64_t mtime = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (slot.size == std::int64_t(st.st_size) && slot.mtime == mtime)
        return slot.store;
    slot.size = std::int64_t(st.st_size);
    slot.mtime = mtime;
    SilentCatalogueFeedback quiet;
    ListCatalogue catalogue(quiet);
    catalogue.setListPath(listPath);
    slot.store = catalogue.fill(true) == ListCatalogue::Source::Failed ? nullptr : catalogue.topicStore();
    return slot.store;
}

} // namespace tavo
