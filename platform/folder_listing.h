#pragma once

#include <string>
#include <vector>

namespace tavo {

// A name in a folder and whether it is a regular file, links followed.
struct FolderEntry {
    std::string name;
    bool regularFile = false;
};

// The entries of `folder` ("" is the current directory) in the order the
// file system gives them, "." and ".." left out; none when it cannot be read.
std::vector<FolderEntry> listFolder(const std::string& folder);

} // namespace tavo
