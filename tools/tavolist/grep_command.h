#pragma once

#include <string>
#include <vector>

namespace tavo {

// tavolist grep [--case] [--words] [--regex] [--folder] LIST TEXT
int runGrep(const std::vector<std::string>& args);

} // namespace tavo
