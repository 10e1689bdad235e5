#include "shell/command_line.h"

#include "text/ascii_case.h"

namespace tavo {

CommandLineEffects ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineEffects effects;
    for (const std::string& argument : arguments) {
        if (argument.empty() || (argument[0] != '-' && argument[0] != '/'))
            continue; // a file name does not open a list
        const std::string name = upperAscii(argument.substr(1));
        if (name == "NOINDEX") {
            effects.noIndex = true;
        } else if (name == "NOREGISTRY") {
            effects.noRegistry = true;
        } else {
            effects.unknownSwitch = true;
            break;
        }
    }
    return effects;
}

} // namespace tavo
