#include "catalogue/errata_scanner.h"

#include "catalogue/list_kind.h"

namespace tavo {

ErrataHeading splitErrataHeading(std::string_view heading)
{
    const std::string text = entryText(heading);
    std::size_t gap = std::string::npos;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] == ' ') {
            gap = i;
            break;
        }
    }
    // entryText made tabs blanks; a lone one still parts the columns.
    const std::size_t tab = heading.find('\t');
    if (tab != std::string_view::npos) {
        const std::size_t at = entryText(heading.substr(0, tab)).size();
        if (at > 0 && at < gap)
            gap = at;
    }
    if (gap == std::string::npos)
        return { text, text };
    std::string title = entryText(std::string_view(text).substr(gap));
    return { text.substr(0, gap), title.empty() ? text.substr(0, gap) : title };
}

void ErrataScanner::line(std::string_view text, std::int64_t start)
{
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    if (isErrataRule(text) && m_previousStart >= 0) {
        ErrataHeading heading = splitErrataHeading(m_previous);
        openEntry(m_previousStart, std::move(heading.identifier), std::move(heading.title), kCategory);
        m_previousStart = -1;
        return;
    }
    // A line of the introduction is known not to be a heading once the next line is no rule.
    if (!currentEntry() && m_previousStart >= 0)
        noteHeaderLine(m_previous);
    if (blank || isErrataRule(text)) {
        m_previousStart = -1;
    } else {
        m_previous.assign(text);
        m_previousStart = start;
    }
}

} // namespace tavo
