// tavolist: the list catalogue on the command line.

#include "catalogue/category_filter.h"
#include "catalogue/topic_bytes.h"
#include "platform/io_error.h"
#include "text/decimal.h"
#include "command_support.h"
#include "find_command.h"
#include "version_command.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace tavo;
using namespace tavo::tavolist;

namespace {

const char kUsage[] =
    "Usage:\n"
    "  tavolist index [--rebuild] [--no-index] LIST\n"
    "      Open LIST as the viewer does: read its index file when it is current,\n"
    "      otherwise scan the list and write its index file (not with --no-index).\n"
    "      --rebuild forces the scan. Prints \"<count> topics, from the index file\"\n"
    "      or \"<count> topics, scanned\".\n"
    "  tavolist topics [--category C] LIST\n"
    "      One line per topic in list order: identifier, category, offset, length\n"
    "      and title, separated by tabs, bytes as stored. With --category only the\n"
    "      topics of category C, as the viewer's category selector filters them\n"
    "      (byte 183, the all-categories character, keeps every topic).\n"
    "  tavolist show LIST ID\n"
    "      Writes the bytes of the first topic whose identifier is ID.\n"
    "  tavolist find [--case] [--words] LIST TEXT\n"
    "      Every topic whose identifier, a blank and its title hold TEXT, printed\n"
    "      as topics does. Case is ignored for a-z unless --case; with --words\n"
    "      the first occurrence in a topic must stand as a whole word.\n"
    "  tavolist --version\n"
    "      Prints the version of the tool and the viewer.\n"
    "\n"
    "topics, show and find open LIST the same way as index does.\n"
    "Exit status: 0 on success, 1 when show finds no such topic or find no\n"
    "topic, 2 for a usage error or a file that cannot be opened.\n";

int runIndex(const std::vector<std::string>& args)
{
    bool rebuild = false;
    bool noIndex = false;
    std::string list;
    for (const std::string& arg : args) {
        if (arg == "--rebuild")
            rebuild = true;
        else if (arg == "--no-index")
            noIndex = true;
        else if (!arg.empty() && arg[0] == '-')
            return usageError("unknown option " + arg);
        else if (list.empty())
            list = arg;
        else
            return usageError("more than one list given");
    }
    if (list.empty())
        return usageError("index needs a LIST");

    OpenedList& opened = listKeptToExit(rebuild);
    if (!opened.open(list, noIndex))
        return kFailure;
    std::cout << opened.catalogue.topicCount() << " topics, "
              << (opened.opening == ListOpening::FromIndexFile ? "from the index file" : "scanned") << '\n';
    return kOk;
}

int runTopics(const std::vector<std::string>& args)
{
    std::string list;
    std::string category;
    bool byCategory = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--category") {
            if (i + 1 >= args.size())
                return usageError("--category needs a category character");
            category = args[++i];
            byCategory = true;
        } else if (!args[i].empty() && args[i][0] == '-' && args[i] != "-") {
            return usageError("unknown option " + args[i]);
        } else if (list.empty()) {
            list = args[i];
        } else {
            return usageError("more than one list given");
        }
    }
    if (list.empty())
        return usageError("topics needs a LIST");

    OpenedList& opened = listKeptToExit();
    if (!opened.open(list, false))
        return kFailure;
    // A category is one character; no record has a longer one.
    const TopicTable shown = !byCategory ? opened.catalogue.topics()
        : category.size() == 1           ? recordsOfCategory(opened.catalogue.topics(), category[0], {})
                                         : TopicTable {};
    std::string out;
    for (const TopicRecord& r : shown)
        appendTopicLine(out, r);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

int runShow(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return usageError("show needs a LIST and an ID");
    const std::string& list = args[0];
    const std::string& id = args[1];

    OpenedList& opened = listKeptToExit();
    if (!opened.open(list, false))
        return kFailure;
    for (const TopicRecord& r : opened.catalogue.topics()) {
        if (r.identifier != id)
            continue;
        try {
            const std::string bytes = readTopicBytes(opened.handle, r);
            std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        } catch (const NumberError& error) {
            complain(opened.catalogue.indexPath() + ": " + error.what());
            return kFailure;
        } catch (const IoError& error) {
            complain(error.what());
            return kFailure;
        }
        return kOk;
    }
    complain("no topic \"" + id + "\" in " + list);
    return kNotFound;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError("a command is needed");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kOk;
    }
    if (command == "--version")
        return runVersion();
    if (command == "index")
        return runIndex(args);
    if (command == "topics")
        return runTopics(args);
    if (command == "show")
        return runShow(args);
    if (command == "find")
        return runFind(args);
    return usageError("unknown command " + command);
}
