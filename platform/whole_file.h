#pragma once

#include <string>

namespace tavo {

// The whole file in memory, in one read. Throws IoError when the file cannot
// be opened or read, or is not a regular file (never blocking on a FIFO).
std::string readWholeFile(const std::string& path);

} // namespace tavo
