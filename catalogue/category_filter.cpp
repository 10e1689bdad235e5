#include "catalogue/category_filter.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_table.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// Calls `progress` only where the rounded percentage can change: a call per
// row would cost more than the filtering itself on a list of millions.
template <class Keep>
void forEachRow(const TopicTable& table, char category, const std::function<void(int)>& progress, Keep keep)
{
    const bool all = category == kAllCategoriesChar;
    const std::size_t n = table.size();
    const double rows = double(n);
    std::size_t nextProgress = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress && i == nextProgress) {
            const int percent = progressPercent(double(i), rows);
            progress(percent);
            nextProgress = std::max(i + 1, std::size_t(std::ceil((percent + 0.5) * rows / 100.0)));
        }
        if (all || table[i].isCategory(category))
            keep(i);
    }
}

} // namespace

std::vector<std::int32_t> rowsOfCategory(const TopicTable& table, char category, const std::function<void(int)>& progress)
{
    std::vector<std::int32_t> rows;
    forEachRow(table, category, progress, [&](std::size_t i) { rows.push_back(std::int32_t(i)); });
    return rows;
}

TopicTable recordsOfCategory(const TopicTable& table, char category, const std::function<void(int)>& progress)
{
    TopicTable view;
    forEachRow(table, category, progress, [&](std::size_t i) { view.push_back(table[i]); });
    return view;
}

} // namespace tavo
