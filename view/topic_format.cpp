#include "view/topic_format.h"

namespace tavo {

std::vector<std::string_view> topicLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch != '\r' && ch != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Unlike a file, the pane keeps the empty line after a final line end.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<TopicLabel> topicLabels(const std::vector<std::string_view>& lines)
{
    std::vector<TopicLabel> labels;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view s = lines[i];
        std::size_t colon = s.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        if (s.substr(0, colon).find_first_of(" \t") != std::string_view::npos)
            continue;
        labels.push_back({ int(i), int(colon) });
    }
    return labels;
}

} // namespace tavo
