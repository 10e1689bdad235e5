#pragma once

#include <string>
#include <vector>

namespace tavo {

// `tavolist resolve [--from ID] LIST TARGET`: the topic TARGET leads to from
// LIST (and the topic ID in it), printed as topics prints it after the
// list's file name and a tab. 0 when it resolves, 1 when not, 2 on failure.
int runResolve(const std::vector<std::string>& args);

// `tavolist links LIST ID`: every reference in the topic ID, one a line:
// the target, a tab, then the list's file name, a tab and the topic's
// offset, or "-" when it leads nowhere.
int runLinks(const std::vector<std::string>& args);

} // namespace tavo
