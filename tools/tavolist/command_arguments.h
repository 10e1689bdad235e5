#pragma once

// How the commands of tavolist read their words: flags, options with
// their values, "--" and the operands.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tavo::tavolist {

struct TopicOutput;

// A flag of a command: "--case" sets *on.
struct CommandFlag {
    const char* name;
    bool* on;
};

// An option with a value: "--nth 2". `take` reads the value and says what
// is wrong with it, or nothing; `missing` is said when no value follows.
struct CommandOption {
    const char* name;
    std::string missing;
    std::function<std::optional<std::string>(const std::string& value)> take;
};

// An option whose value is kept as given.
CommandOption textOption(const char* name, std::string missing, std::string& value);

// Where a command's options stand among its operands.
enum class OptionPlaces {
    // A flag anywhere; an option, or an unknown "-x" (an error), only before
    // the first operand, after which a word is an operand: a TEXT or an ID
    // may start with a dash.
    BeforeOperands,
    // A flag, an option or an unknown "-x" anywhere: no operand starts with one.
    Anywhere,
};

struct CommandSyntax {
    std::vector<CommandFlag> flags;
    std::vector<CommandOption> options;
    OptionPlaces places = OptionPlaces::BeforeOperands;
};

// A command's words as flags, options and operands; "--" ends the options
// and "-" is an operand. The error's text, or nothing.
std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, const CommandSyntax& syntax,
    std::vector<std::string>& operands);

// The same with flags and, when `output` is given, the output's options
// (--format, --codepage), before the operands.
std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, std::initializer_list<CommandFlag> flags,
    std::vector<std::string>& operands, TopicOutput* output = nullptr);

} // namespace tavo::tavolist
