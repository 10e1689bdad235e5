#pragma once

#include "platform/file_descriptor.h"

#include <cstdint>
#include <string>

namespace tavo {

// A new, empty folder for the user alone inside `parent`, named `prefix`
// and six random characters; its path, or empty (errno tells why).
std::string makeTemporaryFolder(const std::string& parent, const std::string& prefix);

// A new regular file at `path`, for writing; never a file that was there
// already, never through a link. Not open when that fails (errno tells why).
FileDescriptor createNewFile(const std::string& path);

// Gives the open file the last-write time `seconds` (since the epoch, exact
// to the second).
bool setOpenFileTime(const FileDescriptor& file, std::int64_t seconds);

// Renames a file or folder within one file system; 0, or the errno.
int renamePath(const std::string& from, const std::string& to);

// Removes `path` and, when it is a folder, everything in it. A link inside
// is removed, never followed. False when anything stays.
bool removeTree(const std::string& path);

} // namespace tavo
