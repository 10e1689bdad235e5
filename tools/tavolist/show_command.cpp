#include "show_command.h"

#include "command_support.h"

#include <cstdio>
#include <optional>

namespace tavo {

using namespace tavolist;

int runShow(const std::vector<std::string>& args)
{
    TopicChoice choice;
    std::string list;
    if (const auto wrong = choice.takeListAndTopic(args, list, "show"))
        return usageError(*wrong);

    OpenedList& opened = listKeptToExit();
    if (!opened.open(list, false))
        return kFailure;
    const std::optional<std::size_t> topic = choice.find(opened.catalogue, list);
    if (!topic)
        return kNotFound;
    const std::optional<std::string> bytes = opened.readTopic(*topic);
    if (!bytes)
        return kFailure;
    std::fwrite(bytes->data(), 1, bytes->size(), stdout);
    return kOk;
}

} // namespace tavo
