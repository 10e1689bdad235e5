#pragma once

// How the commands of tavolist read their words: flags, the output's
// options with their values, "--" and the operands.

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

// A command's words as flags and operands: a flag anywhere before "--"; an
// unknown "-x" before the first operand is an error, after it an operand (a
// TEXT may start with a dash); `output`, when given, takes its options
// with values before the first operand. The error's text, or nothing.
std::optional<std::string> parseCommandArguments(const std::vector<std::string>& args, std::initializer_list<CommandFlag> flags,
    std::vector<std::string>& operands, TopicOutput* output = nullptr);

} // namespace tavo::tavolist
