#pragma once

#include "catalogue/topic_store.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavo {

// The rows of the records of one category, or of all when `category` is the
// all-categories character, in table order. `progress` gets 0 to 100 per row.
std::vector<std::int32_t> rowsOfCategory(const TopicStore& store, char category, const std::function<void(int)>& progress);

} // namespace tavo
