/*
 * Turns a warning number into the text of its box.
 */
#include "platform/warning.h"

namespace tavo {

std::string warningText(Warning warning)
{
    switch (warning) {
    case Warning::ListUnloadable: return "Unable to load listfile !";
    case Warning::IndexUncreatable: return "Unable to create indexfile !";
    case Warning::UnknownCommandLineSwitch: return "Unknown commandline parameter(s) !";
    }
    // Reached by numbers without a case: 3 gives "Undefined error no. 3".
    return "Undefined error no. " + std::to_string(static_cast<int>(warning));
}

} // namespace tavo
