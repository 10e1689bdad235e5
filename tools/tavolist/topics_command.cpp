/*
 * Lists the topics of one list, all of them or those of one category. TopicOutput supplies the
 * format options and later does the printing, while the category option is added here. The text is
 * built whole and then written once.
 */
#include "topics_command.h"

#include "command_arguments.h"
#include "command_support.h"
#include "topic_output.h"
#include "catalogue/category_filter.h"

#include <cstdio>
#include <optional>

namespace tavo {

using namespace tavolist;

int runTopics(const std::vector<std::string>& args)
{
    TopicOutput output;
    std::optional<std::string> category;
    // The options hold pointers to output, and the one added below refers to category, so both are
    // declared before the syntax.
    CommandSyntax syntax { {}, output.options(), OptionPlaces::Anywhere };
    syntax.options.push_back({ "--category", "--category needs a category character",
        [&category](const std::string& value) -> std::optional<std::string> {
            category = value;
            return std::nullopt;
        } });
    std::vector<std::string> operands;
    if (const auto wrong = parseCommandArguments(args, syntax, operands))
        return usageError(*wrong);
    if (operands.empty())
        return usageError("topics needs a LIST");
    if (operands.size() > 1)
        return usageError("more than one list given");

    OpenedList& opened = listKeptToExit();
    if (!opened.open(operands[0], false))
        return kFailure;
    // A category is one character; no record has a longer one.
    const TopicStore& topics = opened.catalogue.topics();
    // A category that is empty or longer than one byte selects no rows: nothing is printed as text
    // and "[]" as JSON, still with success.
    const std::string out = !category ? output.print(topics)
        : category->size() == 1       ? output.print(topics, rowsOfCategory(topics, (*category)[0], {}))
                                      : output.print(topics, {});
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

} // namespace tavo
