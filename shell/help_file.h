#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// One topic of the help file. The body keeps its light markup:
//   "== Heading"             a heading
//   "- item"                 a list item
//   a line indented by two   kept as typed (commands, keys)
//   an empty line            ends a paragraph
struct HelpTopic {
    int context = 0;
    std::string title;
    std::string body;
};

// The help file, UTF-8 text:
//   "# ..."                  before the first topic: a comment
//   "@topic 1103 Title"      starts the topic of context 1103
//   anything else            the current topic's body
// Trailing empty lines of a body are dropped.
struct HelpFile {
    std::vector<HelpTopic> topics;
    std::vector<std::string> problems; // "line 12: ..." for lines that were skipped

    const HelpTopic* find(int context) const;
};

HelpFile parseHelpFile(std::string_view text);

// Reads and parses a help file; an unreadable file gives no topics.
HelpFile loadHelpFile(const std::string& path);

} // namespace tavo
