/*
 * Maps warning numbers to fixed texts; an unlisted number, such as 7, yields "Undefined error no.
 * 7".
 */
#include "shell/error_messages.h"

namespace tavo {

std::string errorMessageText(int number)
{
    switch (number) {
    case 1: return "Unable to load listfile !";
    case 2: return "Unable to create indexfile !";
    case 10: return "Unknown commandline parameter(s) !";
    default: return "Undefined error no. " + std::to_string(number);
    }
}

} // namespace tavo
