#include "find_command.h"

#include "command_arguments.h"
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
    TopicOutput output;
    if (const auto wrong = parseCommandArguments(args, { { "--case", &options.matchCase }, { "--words", &options.wholeWords } },
            operands, &output))
        return usageError(*wrong);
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
    const TopicStore& topics = opened.catalogue.topics();
    std::vector<std::int32_t> hits;
    for (std::size_t r = 0; r < topics.size(); ++r) {
        if (matcher.matches({ topics.identifier(r), topics.title(r) }))
            hits.push_back(std::int32_t(r));
    }
    const std::string out = output.print(topics, hits);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return hits.empty() ? kNotFound : kOk;
}

} // namespace tavo
