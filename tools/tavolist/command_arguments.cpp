#include "command_arguments.h"

#include "topic_output.h"

namespace tavo::tavolist {

std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, std::initializer_list<CommandFlag> flags,
    std::vector<std::string>& operands, TopicOutput* output)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && output && operands.empty()) {
            if (const auto wrong = output->take(args, i)) {
                if (!wrong->empty())
                    return wrong;
                continue;
            }
        }
        const CommandFlag* flag = nullptr;
        for (const CommandFlag& f : flags)
            if (!optionsEnded && arg == f.name)
                flag = &f;
        if (flag)
            *flag->on = true;
        else if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && operands.empty())
            return "unknown option " + arg;
        else
            operands.push_back(arg);
    }
    return std::nullopt;
}

} // namespace tavo::tavolist
