#include "view/topic_format.h"

namespace tavo {

namespace {

// The name of a label whose colon is lined up with blanks ("Bug in  :"):
// a word or two at the line start, then at least one blank before the colon.
// A longer text before a colon ("Format of the table:") is running text.
std::size_t paddedLabelLength(std::string_view beforeColon)
{
    constexpr std::size_t kLongestPaddedName = 12;
    const std::size_t end = beforeColon.find_last_not_of(' ');
    if (end == std::string_view::npos || end + 1 == beforeColon.size() || beforeColon[0] == ' ')
        return 0;
    const std::string_view name = beforeColon.substr(0, end + 1);
    if (name.size() > kLongestPaddedName || name.find('\t') != std::string_view::npos)
        return 0;
    const std::size_t blank = name.find(' ');
    if (blank != std::string_view::npos && name.find(' ', blank + 1) != std::string_view::npos)
        return 0;
    return name.size();
}

} // namespace

int topicLabelLength(std::string_view s)
{
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return 0;
    const std::string_view before = s.substr(0, colon);
    if (before.find_first_of(" \t") == std::string_view::npos)
        return int(colon);
    return int(paddedLabelLength(before));
}

std::vector<TopicLabel> topicLabels(const std::vector<std::string_view>& lines)
{
    std::vector<TopicLabel> labels;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (const int length = topicLabelLength(lines[i]))
            labels.push_back({ int(i), length });
    return labels;
}

} // namespace tavo
