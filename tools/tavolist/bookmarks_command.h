#pragma once

#include <string>
#include <vector>

namespace tavo {

// `tavolist bookmarks [--settings FILE] [--codepage 437|1252]`: the viewer's
// bookmarks, one a line: the list's path, a tab, the identifier, a tab, the
// title, these two decoded from the code page into UTF-8. FILE defaults to
// the viewer's settings file. 0, also for none; 2 when FILE cannot be read.
int runBookmarks(const std::vector<std::string>& args);

} // namespace tavo
