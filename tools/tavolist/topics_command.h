#pragma once

#include <string>
#include <vector>

namespace tavo {

// `tavolist topics [--category C] [--format text|json] [--codepage 437|1252]
// LIST`: one line per topic in list order, as appendTopicLine prints it, or
// a JSON array; with --category only the topics the viewer's category
// selector keeps for C. 0, or 2 on failure.
int runTopics(const std::vector<std::string>& args);

} // namespace tavo
