#pragma once

#include <string_view>
#include <vector>

namespace tavo {

// A field label of a topic: the text in front of the first colon of a line,
// when nothing in front of that colon is a space or a tab; or a name of one
// or two words, at most 12 characters, lined up to its colon with blanks
// ("Opcode  :", "Bug in  :"), the name alone being the label.
struct TopicLabel {
    int line;   // 1 and up; line 0 is the heading
    int length; // characters of the label's name
};

// The length of the label of a line other than the heading; 0: none.
int topicLabelLength(std::string_view line);

// The labels to underline in the given lines (line 0 never has one).
std::vector<TopicLabel> topicLabels(const std::vector<std::string_view>& lines);

} // namespace tavo
