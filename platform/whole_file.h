#pragma once

#include <string>

namespace tavo {

// The whole file in memory, in one read. Throws IoError when the file cannot
// be opened or read.
std::string readWholeFile(const std::string& path);

} // namespace tavo
