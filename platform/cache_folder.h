#pragma once

#include <string>

namespace tavo {

// The program's own folder in the user's cache: $XDG_CACHE_HOME/tavoviewer,
// or ~/.cache/tavoviewer when that is unset or not an absolute path. Empty
// when neither can be told. Nothing is created.
std::string programCacheFolder();

// Makes the folder and its parents as needed, each new one for the user
// alone. True when a folder stands there afterwards.
bool makeFolders(const std::string& path);

// The path with its links and dot components resolved, or the path made
// absolute by the working folder when it cannot be resolved.
std::string fullPathOf(const std::string& path);

} // namespace tavo
