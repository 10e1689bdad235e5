#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavo {

// One topic of the help file. The body keeps its light markup:
//   "== Heading"             a heading (a section the contents page lists)
//   "- item"                 a list item
//   a line indented by two   kept as typed (commands, keys)
//   an empty line            ends a paragraph
//   "[[Name]]"               a link to the heading or topic titled Name;
//   "[[text|Name]]"          the same, shown as text
struct HelpTopic {
    int context = 0;
    std::string title;
    std::string body;
};

// A link of a body line: [begin, end) is the whole "[[...]]" in the line.
struct HelpLink {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view text;   // what is shown
    std::string_view target; // the heading or topic title it leads to
};

// The links of one line, in order; a "[[" without its "]]" is text.
std::vector<HelpLink> helpLinks(std::string_view line);

// The headings ("== ") of a body, in order.
std::vector<std::string_view> helpHeadings(std::string_view body);

// The help file, UTF-8 text:
//   "# ..."                  before the first topic: a comment
//   "@topic 1103 Title"      starts the topic of context 1103
//   anything else            the current topic's body
// Trailing empty lines of a body are dropped.
struct HelpFile {
    // A damaged file may hold any number of bad lines; the first few say enough.
    static constexpr std::size_t kKeptProblems = 20;

    std::vector<HelpTopic> topics;
    std::vector<std::string> problems; // "line 12: ..." for the first kKeptProblems lines that were skipped
    std::size_t problemCount = 0;      // all of them

    const HelpTopic* find(int context) const;
    // The topic titled `title`, nullptr for none.
    const HelpTopic* findTitle(std::string_view title) const;

    void addProblem(std::size_t lineNumber, std::string_view what);
    void addTopic(HelpTopic topic);

private:
    std::unordered_map<int, std::size_t> m_byContext;
};

HelpFile parseHelpFile(std::string_view text);

// Reads and parses a help file; an unreadable file gives no topics.
HelpFile loadHelpFile(const std::string& path);

} // namespace tavo
