#pragma once

#include <string>

namespace tavo {

// Makes `folder` the process's current directory, where the program's
// behaviour asks for it (relative names the user gives are read from the
// list folder). 0, or the errno of the failure. Nothing reads it back:
// whoever needs the folder is given it.
int enterFolder(const std::string& folder);

} // namespace tavo
