#pragma once

#include <string>
#include <vector>

namespace tavo {

// `tavolist find [--case] [--words] LIST TEXT`: every topic whose
// "identifier title" holds TEXT by the viewer's topic search, one line each
// as `topics` prints them. 0 with hits, 1 without, 2 on failure.
int runFind(const std::vector<std::string>& args);

} // namespace tavo
