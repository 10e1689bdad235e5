// Filling the master topic table from a current index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_fit.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "platform/whole_file.h"
#include "text/lines.h"

namespace tavo {

bool ListCatalogue::LoadIndexFile()
{
    BusyScope busy(m_feedback, listName(), "Loading topic titles...");
    m_marks.clear();

    const std::string text = readWholeFile(m_indexPath);
    const std::vector<std::string_view> lines = splitLines(text);
    if (!indexFitsList(lines, m_listEntry.size))
        return false;
    const std::size_t n = lines.size();

    // Nothing can fail from here on, so the records are cut straight into
    // the table, reusing the storage of the list shown before.
    m_topics.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (n > 1)
            m_feedback.setBusyProgress(progressPercent(double(i), double(n - 1)));
        cutIndexLine(lines[i], m_topics[i]);
        m_marks.markCategory(m_topics[i].category);
    }

    BuildCategorySelector();
    UpdateListStatus();
    return true;
}

} // namespace tavo
