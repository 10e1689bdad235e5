#include "find_command.h"

#include "command_support.h"
#include "topic_output.h"
#include "find/topic_search.h"

#include <cstdio>

namespace tavo {

using namespace tavolist;

int runFind(const std::vector<std::string>& args)
{
    TopicSearchOptions options;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    TopicOutput output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && operands.empty()) {
            if (const auto wrong = output.take(args, i)) {
                if (!wrong->empty())
                    return usageError(*wrong);
                continue;
            }
        }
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
    // Typed in a UTF-8 terminal, the text is found in the list's own code
    // page; a text that is no UTF-8, or has a character the code page lacks,
    // is looked for byte by byte, as given.
    const std::string text = utf8ToCodePage(output.codePage, operands[1]).value_or(operands[1]);
    if (text.empty())
        return usageError("find needs a TEXT that is not empty");
    OpenedList& opened = listKeptToExit();
    if (!opened.open(list, false))
        return kFailure;

    TopicMatcher matcher(text, options);
    std::vector<const TopicRecord*> hits;
    for (const TopicRecord& r : opened.catalogue.topics()) {
        if (matcher.matches({ r.identifier, r.title }))
            hits.push_back(&r);
    }
    const std::string out = output.print(hits);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return hits.empty() ? kNotFound : kOk;
}

} // namespace tavo
