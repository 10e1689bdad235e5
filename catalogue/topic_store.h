#pragma once

#include "catalogue/text_arena.h"
#include "catalogue/topic_record.h"

#include <memory>
#include <string>

namespace tavo {

// A master topic table with the text its records point into. Shared, so
// that a topic view made from one list keeps its records alive while the
// catalogue already holds the next list's.
struct TopicStore {
    TextArena text;
    NumberTextStore numberTexts;
    TopicTable records;
    // Each record's category byte (0 where it has none), in table order: a
    // category is chosen by a pass over these, not over the records.
    std::string categories;
};

using SharedTopicStore = std::shared_ptr<const TopicStore>;

} // namespace tavo
