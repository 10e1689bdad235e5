#include "find_command.h"
#include "topic_line.h"

#include "catalogue/list_catalogue.h"
#include "platform/dir_entry.h"
#include "search/topic_search.h"
#include "platform/warning.h"

#include <cstdio>
#include <iostream>

namespace tavo {

namespace {

void complain(const std::string& message)
{
    std::cerr << "tavolist: " << message << '\n';
}

int usageError(const std::string& message)
{
    complain(message);
    std::cerr << "Try 'tavolist --help'.\n";
    return 2;
}

class ErrorsToStderr : public CatalogueFeedback {
public:
    bool failed = false;

    void showBusy(const std::string&, const std::string&) override { }
    void setBusyProgress(int) override { }
    void closeBusy() override { }
    void categoriesRebuilt(const std::vector<std::string>&) override { }
    void updateListStatus(const std::string&, int) override { }
    void showWarning(Warning warning) override
    {
        // An index that cannot be written still leaves a usable table.
        if (warning == Warning::ListUnloadable)
            failed = true;
        complain(warningText(warning));
    }
    void reportIoError(const std::string& message) override
    {
        failed = true;
        complain(message);
    }
};

} // namespace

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
    if (!fileExists(list)) {
        complain("Unable to find \"" + list + "\" !");
        return 2;
    }

    ErrorsToStderr feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(list);
    if (catalogue.fill(false) == ListCatalogue::Source::Failed || feedback.failed)
        return 2;

    TopicMatcher matcher(text, options);
    std::string out;
    int hits = 0;
    for (const TopicRecord& r : catalogue.topics()) {
        if (!matcher.matches({ r.identifier, r.title }))
            continue;
        ++hits;
        appendTopicLine(r, out);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return hits > 0 ? 0 : 1;
}

} // namespace tavo
