#include "catalogue/category_filter.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_table.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// Calls `progress` only where the rounded percentage can change: a call per
// row would cost more than the filtering itself on a list of millions.
template <class Matches, class Keep>
void forEachRow(std::size_t n, char category, const std::function<void(int)>& progress, Matches matches, Keep keep)
{
    const bool all = category == kAllCategoriesChar;
    const double rows = double(n);
    std::size_t nextProgress = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress && i == nextProgress) {
            const int percent = progressPercent(double(i), rows);
            progress(percent);
            nextProgress = std::max(i + 1, std::size_t(std::ceil((percent + 0.5) * rows / 100.0)));
        }
        if (all || matches(i))
            keep(i);
    }
}

} // namespace

std::vector<std::int32_t> rowsOfCategory(const TopicStore& store, char category, const std::function<void(int)>& progress)
{
    const char* const categories = store.categories().data();
    std::vector<std::int32_t> rows;
    // Only a byte 0 needs the record itself: it may stand for no category.
    forEachRow(
        store.size(), category, progress,
        [&](std::size_t i) { return categories[i] == category && (category != 0 || store.hasCategory(i)); },
        [&](std::size_t i) { rows.push_back(std::int32_t(i)); });
    return rows;
}

} // namespace tavo
