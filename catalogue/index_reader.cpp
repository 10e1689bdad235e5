// Filling the master topic table from a current index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "platform/whole_file.h"

namespace tavo {

void ListCatalogue::LoadIndexFile()
{
    BusyScope busy(m_feedback, listName(), "Loading topic titles...");
    m_marks.clear();

    const std::string text = readWholeFile(m_indexPath);
    const std::vector<std::string_view> lines = splitIndexLines(text);
    const std::size_t n = lines.size();

    TopicTable table;
    table.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (n > 1)
            m_feedback.setBusyProgress(progressPercent(double(i), double(n - 1)));
        table.push_back(cutIndexLine(lines[i]));
        m_marks.markCategory(table.back().category);
    }

    m_topics.swap(table);
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
