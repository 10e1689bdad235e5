#include "view/topic_format.h"

namespace tavo {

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
