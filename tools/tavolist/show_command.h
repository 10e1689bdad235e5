#pragma once

#include <string>
#include <vector>

namespace tavo {

// `tavolist show [--nth N | --offset N] LIST ID`: the bytes of the topic
// chosen, as stored. 0, 1 when there is no such topic, 2 on failure.
int runShow(const std::vector<std::string>& args);

} // namespace tavo
