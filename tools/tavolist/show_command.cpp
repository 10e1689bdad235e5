/*
 * Writes the raw bytes of one chosen topic to stdout, leaving the choice and the reading to
 * TopicChoice.
 */
#include "show_command.h"

#include "command_support.h"

#include <cstdio>
#include <string>

namespace tavo {

using namespace tavolist;

int runShow(const std::vector<std::string>& args)
{
    TopicChoice choice;
    std::string list;
    if (const auto wrong = choice.takeListAndTopic(args, list, "show"))
        return usageError(*wrong);

    std::size_t topic = 0;
    std::string bytes;
    if (const int failed = choice.readFrom(listKeptToExit(), list, topic, bytes); failed != kOk)
        return failed;
    // Written by length, so a zero byte in the topic does not end the output.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return kOk;
}

} // namespace tavo
