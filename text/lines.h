#pragma once

#include <string_view>
#include <vector>

namespace tavo {

// The text cut into lines at CR LF, a lone CR or a lone LF, line ends
// excluded; a line end at the very end does not make an empty last line.
std::vector<std::string_view> splitLines(std::string_view text);

// A topic's text split the same way; unlike a file, a topic keeps the empty
// line after a final line end (the pane shows it).
std::vector<std::string_view> topicLines(std::string_view text);

} // namespace tavo
