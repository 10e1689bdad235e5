#include "catalogue/category_filter.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_table.h"

namespace tavo {

TopicTable recordsOfCategory(const TopicTable& table, char category, const std::function<void(int)>& progress)
{
    TopicTable view;
    const bool all = category == kAllCategoriesChar;
    const double rows = double(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (progress)
            progress(progressPercent(double(i), rows));
        const TopicRecord& record = table[i];
        if (all || (record.category.size() == 1 && record.category[0] == category))
            view.push_back(record);
    }
    return view;
}

} // namespace tavo
