#pragma once

#include <string_view>
#include <vector>

namespace tavo {

// A field label of a topic: the text in front of the first colon of a line,
// when nothing in front of that colon is a space or a tab.
struct TopicLabel {
    int line;   // 1 and up; line 0 is the heading
    int length; // characters in front of the colon
};

// The labels to underline in the given lines (line 0 never has one).
std::vector<TopicLabel> topicLabels(const std::vector<std::string_view>& lines);

} // namespace tavo
