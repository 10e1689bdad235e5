#pragma once

#include "catalogue/topic_record.h"

#include <functional>

namespace tavo {

// The records of one category, or of all when `category` is the
// all-categories character, in table order. `progress` gets 0 to 100 per row.
TopicTable recordsOfCategory(const TopicTable& table, char category, const std::function<void(int)>& progress);

} // namespace tavo
