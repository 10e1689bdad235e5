#pragma once

#include <string>

namespace tavo {

// The numbered warnings of a "Warning" box. Their numbers are what users
// quote, so they stay fixed.
enum class Warning : int {
    ListUnloadable = 1,   // "Unable to load listfile !"
    IndexUncreatable = 2, // "Unable to create indexfile !"
    UnknownCommandLineSwitch = 10,
};

// The box's text; an unknown number gives "Undefined error no. N".
std::string warningText(Warning warning);

} // namespace tavo
