#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavo {

// A reference in a topic's text: a target on a SeeAlso: line, one after
// "see" or "see also" in running text, or a table reference ("#01234")
// anywhere. Positions are in bytes of the topic's line
// as topicLines splits it; one byte is one character in the pane.
struct TopicReference {
    int line = 0;
    std::size_t column = 0;
    std::size_t length = 0;
    std::string_view text; // a view into the topic's bytes
    bool table = false;
    bool runningText = false; // after "see" in running text, not on a SeeAlso: line
};

// Every reference of the topic, in text order. A table reference that
// stands on a SeeAlso: line as a target of its own ("#01234", "#00602 at
// INT 16/AX=6F07h") is that target and not found twice.
std::vector<TopicReference> topicReferences(std::string_view topic);

// The same for lines already split.
std::vector<TopicReference> topicReferences(const std::vector<std::string_view>& lines);

// Splits a SeeAlso: line's list of targets at the commas outside double
// quotes; each piece with its blanks trimmed, empty ones left out.
// `offsets` receives where each piece starts in `list`.
std::vector<std::string_view> splitTargets(std::string_view list, std::vector<std::size_t>* offsets = nullptr);

} // namespace tavo
