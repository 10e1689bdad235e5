#include "find_command.h"

#include "command_support.h"
#include "search/topic_search.h"

#include <cstdio>

namespace tavo {

using namespace tavolist;

int runFind(const std::vector<std::string>& args)
{
    TopicSearchOptions options;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--case")
            options.matchCase = true;
        else if (!optionsEnded && arg == "--words")
            options.wholeWords = true;
        else if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && operands.empty())
            return usageError("unknown option " + arg);
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2)
        return usageError("find needs a LIST and a TEXT");
    const std::string& list = operands[0];
    const std::string& text = operands[1];
    if (text.empty())
        return usageError("find needs a TEXT that is not empty");
    OpenedList& opened = listKeptToExit();
    if (!opened.open(list, false))
        return kFailure;

    TopicMatcher matcher(text, options);
    std::string out;
    int hits = 0;
    for (const TopicRecord& r : opened.catalogue.topics()) {
        if (!matcher.matches({ r.identifier, r.title }))
            continue;
        ++hits;
        appendTopicLine(out, r);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return hits > 0 ? kOk : kNotFound;
}

} // namespace tavo
