#pragma once

#include "catalogue/topic_store.h"
#include "platform/dir_entry.h"

#include <map>
#include <optional>
#include <string>

namespace tavo {

// The topic tables of the lists bookmarks name, loaded quietly (from a
// current index, else by a scan that writes none) and kept while the file
// is unchanged. Null for a list that cannot be read.
class TopicTables {
public:
    SharedTopicStore tableOf(const std::string& listPath);

private:
    struct Loaded {
        std::optional<DirEntry> entry; // the list as it was when its table was loaded
        SharedTopicStore store;
    };
    std::map<std::string, Loaded> m_loaded;
};

} // namespace tavo
