// tavolist: the list catalogue on the command line.

#include "bookmarks_command.h"
#include "command_arguments.h"
#include "command_support.h"
#include "find_command.h"
#include "grep_command.h"
#include "link_commands.h"
#include "show_command.h"
#include "topics_command.h"
#include "version_command.h"

#include <iostream>
#include <string>
#include <vector>
#include <thread>
#include <algorithm>

using namespace tavo;
using namespace tavo::tavolist;

namespace {

// clang-format off
const char kUsage[] =
    "Usage:\n"
    "  tavolist index [--rebuild] [--no-index] LIST\n"
    "      Open LIST as the viewer does: read its index file when it is current,\n"
    "      otherwise scan the list and write its index file (not with --no-index).\n"
    "      --rebuild forces the scan. Prints \"<count> topics, from the index file\"\n"
    "      or \"<count> topics, scanned\".\n"
    "  tavolist topics [--category C] [--format text|json] [--codepage 437|1252] LIST\n"
    "      One line per topic in list order: identifier, category, offset, length\n"
    "      and title, separated by tabs, bytes as stored. With --category only the\n"
    "      topics of category C, as the viewer's category selector filters them\n"
    "      (byte 183, the all-categories character, keeps every topic).\n"
    "      --format json prints a JSON array of objects with the keys id, category,\n"
    "      offset, length and title, the strings in UTF-8 decoded from the list's\n"
    "      code page, --codepage 437 (DOS, the default) or 1252 (Windows).\n"
    "  tavolist show [--nth N | --offset N] LIST ID\n"
    "      Writes the bytes of the topic whose identifier is ID. An identifier may\n"
    "      stand for several topics: without an option the first is written, with\n"
    "      a note on stderr saying how many there are; --nth N writes the N-th of\n"
    "      them (from 1), --offset N the topic at offset N as topics prints it (ID\n"
    "      may then be left out).\n"
    "  tavolist find [--case] [--words] [--format text|json] [--codepage 437|1252] LIST TEXT\n"
    "      Every topic whose identifier, a blank and its title hold TEXT, printed\n"
    "      as topics does. Case is ignored for a-z unless --case; with --words\n"
    "      the first occurrence in a topic must stand as a whole word. A TEXT in\n"
    "      UTF-8 is looked for in the list's code page; any other TEXT as bytes.\n"
    "  tavolist resolve [--from ID] LIST TARGET\n"
    "      The topic a cross reference or table reference leads to from LIST\n"
    "      (from its topic ID, for a target without its interrupt), printed as\n"
    "      topics does after the list's file name and a tab.\n"
    "  tavolist links [--nth N | --offset N] LIST ID\n"
    "      Every reference in the topic ID, one a line: the target, a tab, then\n"
    "      the list's file name, a tab and the topic's offset, or \"-\". A shared\n"
    "      identifier, --nth and --offset as for show.\n"
    "  tavolist grep [--case] [--words] [--regex] [--folder] [--count] [--raw]\n"
    "                [--format text|json] [--codepage 437|1252] LIST TEXT\n"
    "      Every line of the topics' text that holds TEXT, one row each, as grep\n"
    "      prints them: the list's file name, the topic's identifier, the line's\n"
    "      number within the topic (its title is line 1), the column of its first\n"
    "      occurrence (the first column is 1) and the line, separated by tabs. The\n"
    "      line and identifier are printed in UTF-8, decoded from the list's code\n"
    "      page (--codepage 437, the default, or 1252); --raw prints their bytes as\n"
    "      stored. A TEXT in UTF-8 is looked for in that code page; any other TEXT\n"
    "      as bytes. --count prints, for each list, its file name, the number of\n"
    "      matching lines and the number of occurrences. --format json prints a\n"
    "      JSON array of one object per matching line with the keys list, offset\n"
    "      (of the topic, as topics prints it), id, line, hits (each occurrence as\n"
    "      [column, length]) and text, always in UTF-8: neither --count nor --raw\n"
    "      goes with it. Case is ignored for a-z unless --case; --words keeps\n"
    "      whole words only; --regex reads TEXT as a regular expression (RE2\n"
    "      syntax). --folder searches every list of LIST's folder (LIST may name\n"
    "      the folder), passing over with a note those that cannot be read.\n"
    "  tavolist bookmarks [--settings FILE] [--codepage 437|1252]\n"
    "      The viewer's bookmarks, one a line: the list, the identifier and the\n"
    "      title, separated by tabs, the last two in UTF-8 decoded from the code\n"
    "      page. FILE is the viewer's settings file unless given.\n"
    "  tavolist --version\n"
    "      Prints the version of the tool and the viewer.\n"
    "\n"
    "topics, show, find, resolve and links open LIST the same way as index does;\n"
    "grep reads the list alone, finding its topics as a scan does, and writes no index.\n"
    "LIST may also be a ZIP archive of the lists (INTER61A.ZIP), which opens its\n"
    "main list (the interrupt list first), a list in one (INTER61A.ZIP/MEMORY.LST),\n"
    "or a folder of archives. The archive's lists, and those of the other archives of\n"
    "its release (INTER61A.ZIP to INTER61F.ZIP), are unpacked once into\n"
    "$XDG_CACHE_HOME/tavoviewer/archives and read from there; an archive with a path\n"
    "that climbs out, a link, a list over 64 MiB, or a bomb is refused.\n"
    "A list published in parts (INTERRUP.A to INTERRUP.R) is read as one, as its\n"
    "parts joined in letter order read: any part names the set, its offsets count\n"
    "across the parts, and its index is INTERRUP.parts.tavov. --part-alone, before\n"
    "or after the command, reads the part given alone, with its own index file.\n"
    "A command's options come before LIST; the flags of index, find and grep, and\n"
    "every option of topics and bookmarks, may also follow it. \"--\" ends the\n"
    "options, so that a LIST, ID or TEXT after it may start with a dash.\n"
    "Exit status: 0 on success, 1 when show finds no such topic, find no topic,\n"
    "resolve no target or grep no hit, 2 for a usage error, a bad pattern or a\n"
    "file that cannot be opened.\n";
// clang-format on

// Beyond this, more threads gained nothing measurable at 1.5 GB.
constexpr std::size_t kScanThreads = 8;

// Opens one list and says how many topics it has and how they were obtained. The order matters:
// arguments are checked before anything is opened, and the thread count is set before the open,
// because the open is what scans.
int runIndex(const std::vector<std::string>& args)
{
    bool rebuild = false;
    bool noIndex = false;
    std::vector<std::string> operands;
    // The parser sets the two flags through their pointers and leaves the remaining arguments in
    // operands. It returns a message only when something is wrong, which then becomes the usage
    // error.
    if (const auto wrong = parseCommandArguments(args, { { "--rebuild", &rebuild }, { "--no-index", &noIndex } }, operands))
        return usageError(*wrong);
    if (operands.empty())
        return usageError("index needs a LIST");
    // A path with a blank in it that was left unquoted arrives as two operands and ends here,
    // instead of its first half being opened.
    if (operands.size() > 1)
        return usageError("more than one list given");
    const std::string& list = operands[0];

    // The rebuild flag is handed over when the list is fetched, ahead of the open.
    // hardware_concurrency may answer 0 when the number is unknown, and the clamp lifts that to 1:
    // 0 gives 1 thread, 4 gives 4 and 32 gives 8.
    OpenedList& opened = listKeptToExit(rebuild);
    // No busy bar to show: a scan may take every core it gets.
    opened.catalogue.scanThreads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kScanThreads);
    // Only this command passes on a choice about the index file; topics and resolve pass false
    // here. On failure nothing is added to the output and the status alone is returned.
    if (!opened.open(list, noIndex))
        return kFailure;
    // How the list was opened is known only after the open has succeeded, so it is read here.
    // Whatever is not FromIndexFile is reported as scanned, for example "9000 topics, scanned".
    std::cout << opened.catalogue.topicCount() << " topics, "
              << (opened.opening == ListOpening::FromIndexFile ? "from the index file" : "scanned") << '\n';
    return kOk;
}

} // namespace

// Takes the command name off the arguments and passes the rest to the function for that command,
// whose return value becomes the exit status unchanged. Options that belong to one command are
// left for that command to parse; only the part-alone option is handled here for all of them.
int main(int argc, char** argv)
{
    // The program's own name is skipped, so a call without arguments gives an empty vector.
    std::vector<std::string> args(argv + 1, argv + argc);
    // This has to run before the command is picked, as the option may stand in front of it: with
    // "--part-alone topics LIST" the first argument left must be "topics".
    takePartAloneOption(args);
    // Tested after the option is taken out, since that may have been the sole argument, and before
    // front(), which must not be called on an empty vector.
    if (args.empty())
        return usageError("a command is needed");
    // A copy, not a reference: the erase below moves the later arguments down, and a reference
    // would then name the wrong one. From "find --case LIST TEXT" the command is "find" and the
    // handler sees "--case LIST TEXT".
    const std::string command = args.front();
    args.erase(args.begin());
    // Help that was asked for goes to stdout with success, while a missing or unknown command is a
    // usage error. It is recognised only as the first argument; after a command's name it is that
    // command's parser that meets it.
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kOk;
    }
    // The version takes no arguments, so whatever follows it is ignored.
    if (command == "--version")
        return runVersion();
    // From here on names are compared exactly, case included, and the first match returns. A new
    // command needs its own test in this chain and its entry in the usage text, as nothing ties
    // the two together.
    if (command == "index")
        return runIndex(args);
    if (command == "topics")
        return runTopics(args);
    if (command == "show")
        return runShow(args);
    if (command == "find")
        return runFind(args);
    if (command == "resolve")
        return runResolve(args);
    if (command == "links")
        return runLinks(args);
    if (command == "grep")
        return runGrep(args);
    if (command == "bookmarks")
        return runBookmarks(args);
    // Reached when no name matched, so "Topics" with a capital ends here too; the message repeats
    // the word as it was typed.
    return usageError("unknown command " + command);
}
