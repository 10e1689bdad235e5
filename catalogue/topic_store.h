#pragma once

#include "catalogue/text_arena.h"
#include "catalogue/topic_record.h"

#include <memory>

namespace tavo {

// A master topic table with the text its records point into. Shared, so
// that a topic view made from one list keeps its records alive while the
// catalogue already holds the next list's.
struct TopicStore {
    TextArena text;
    NumberTextStore numberTexts;
    TopicTable records;
};

using SharedTopicStore = std::shared_ptr<const TopicStore>;

} // namespace tavo
