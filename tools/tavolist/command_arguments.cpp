/*
 * Sorts a command's words into options, flags and operands in one pass from left to right. Options
 * store their values through callbacks and flags through pointers, so both write straight into the
 * caller's variables. The first error ends the pass, and whatever was set before it stays set.
 */
#include "command_arguments.h"

#include "topic_output.h"

#include <utility>

namespace tavo::tavolist {

CommandOption textOption(const char* name, std::string missing, std::string& value)
{
    // The callback holds value by reference, so the string must outlive the option.
    return { name, std::move(missing), [&value](const std::string& given) -> std::optional<std::string> {
                value = given;
                return std::nullopt;
            } };
}

std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, const CommandSyntax& syntax,
    std::vector<std::string>& operands)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded) {
            // Under BeforeOperands the first operand turns off options but not flags: in "LIST
            // --nth 2" all three words become operands, while a --case after LIST still sets its
            // flag.
            const bool optionsHere = syntax.places == OptionPlaces::Anywhere || operands.empty();
            const CommandOption* option = nullptr;
            for (const CommandOption& o : syntax.options)
                if (optionsHere && arg == o.name)
                    option = &o;
            if (option) {
                if (i + 1 >= args.size())
                    return option->missing;
                // The next word is the value even when it starts with a dash, "--" included.
                if (auto wrong = option->take(args[++i]))
                    return wrong;
                continue;
            }
            const CommandFlag* flag = nullptr;
            for (const CommandFlag& f : syntax.flags)
                if (arg == f.name)
                    flag = &f;
            if (flag) {
                *flag->on = true;
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (optionsHere && arg.size() > 1 && arg[0] == '-')
                return "unknown option " + arg;
        }
        operands.push_back(arg);
    }
    return std::nullopt;
}

std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, std::initializer_list<CommandFlag> flags,
    std::vector<std::string>& operands, TopicOutput* output)
{
    CommandSyntax syntax { flags, {}, OptionPlaces::BeforeOperands };
    if (output)
        syntax.options = output->options();
    return parseCommandArguments(args, syntax, operands);
}

} // namespace tavo::tavolist
