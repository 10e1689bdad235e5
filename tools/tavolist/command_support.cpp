/*
 * Gives the commands their shared messages, the opening of lists and the choice of a topic. A path
 * goes through archive unpacking, where it names an archive, and a refusal check before the
 * catalogue opens it; the handle opened with it then serves the reading of topics.
 * TopicChoice::readFrom ties this together: open, find the row, read its bytes. Failures in these
 * steps are reported on stderr where they happen, so callers only pass on a code. The --part-alone
 * switch is process-wide and must be taken before an OpenedList is built, which copies it.
 */
#include "command_support.h"

#include "archive/archive_unpacker.h"
#include "archive/archived_lists.h"
#include "catalogue/topic_bytes.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "platform/warning.h"
#include "text/decimal.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <iostream>

namespace tavo::tavolist {

void complain(const std::string& message)
{
    std::cerr << "tavolist: " << message << '\n';
}

int usageError(const std::string& message)
{
    complain(message);
    std::cerr << "Try 'tavolist --help'.\n";
    return kFailure;
}

void StderrFeedback::showWarning(Warning warning)
{
    complain(warningText(warning));
}

void StderrFeedback::reportIoError(const std::string& message)
{
    complain(message);
}

namespace {

bool g_partsAlone = false;

} // namespace

bool takePartAloneOption(std::vector<std::string>& args)
{
    const auto end = std::find(args.begin(), args.end(), "--");
    // Only the words before "--" are shifted together; the erase then closes the gap, so "--" and
    // what follows it keep their order.
    const auto kept = std::remove(args.begin(), end, "--part-alone");
    const bool found = kept != end;
    args.erase(kept, end);
    // A later call without the option returns false but leaves an earlier one in force.
    g_partsAlone = g_partsAlone || found;
    return found;
}

bool partsReadAlone()
{
    return g_partsAlone;
}

OpenedList& listKeptToExit(bool rebuild)
{
    // Still reachable at exit (a plain pointer is never destroyed), so a
    // leak checker does not count it. One list per run.
    static OpenedList* kept = nullptr;
    // rebuild counts only on the first call; later calls return the list as built then.
    if (!kept)
        kept = new OpenedList(rebuild);
    return *kept;
}

std::optional<std::string> OpenedList::readTopic(std::size_t topic) const
{
    try {
        return readTopicBytes(handle, catalogue.topics(), topic);
    } catch (const NumberError& error) {
        complain(catalogue.indexPath() + ": " + error.what());
    } catch (const IoError& error) {
        complain(error.what());
    }
    return std::nullopt;
}

bool OpenedList::open(const std::string& asked, bool dontUseIndexFile)
{
    // An archive, a list in one or a folder of them: unpacked into the cache, opened from there.
    std::string path = asked;
    if (namesArchivedList(asked)) {
        const ArchivedListOpening archived = openArchivedList(asked, archiveCacheRoot());
        if (!archived.error.empty()) {
            complain(archived.error);
            opening = ListOpening::Refused;
            return false;
        }
        path = archived.listPath;
    }
    // What cannot be a list is named for what it is, in the viewer's words.
    if (const std::string refusal = listRefusalText(path); !refusal.empty()) {
        complain(refusal);
        // A refused path need not exist, so the file is looked up to tell Refused from Missing.
        opening = fileExists(path) ? ListOpening::Refused : ListOpening::Missing;
        return false;
    }
    opening = openListFile(catalogue, handle, path, dontUseIndexFile);
    // The Unopenable branch reads the errno left by the opening, so no call that may change it
    // belongs in between.
    if (opening == ListOpening::Missing)
        complain("Unable to find \"" + path + "\" !");
    else if (opening == ListOpening::Unopenable)
        complain(ioErrorText("Cannot open", path, errno));
    // A list the catalogue refuses (warned about already) is not opened either.
    return listIsOpened(opening);
}

void appendTopicLine(std::string& out, const TopicStore& store, std::size_t topic)
{
    out.append(store.identifier(topic)).append(1, '\t').append(store.category(topic)).append(1, '\t');
    out.append(store.offsetText(topic)).append(1, '\t').append(store.lengthText(topic)).append(1, '\t');
    out.append(store.title(topic)).append(1, '\n');
}

std::optional<std::string> TopicChoice::takeListAndTopic(const std::vector<std::string>& args, std::string& list,
    const char* command)
{
    std::vector<std::string> operands;
    // The syntax keeps the default BeforeOperands, so an ID such as "-5" after LIST is taken as an
    // operand.
    if (auto wrong = parseCommandArguments(args, { {}, options() }, operands))
        return wrong;
    if (operands.size() != 2 && !(operands.size() == 1 && offset >= 0))
        return std::string(command) + " needs a LIST and an ID";
    list = operands[0];
    if (operands.size() == 2)
        identifier = operands[1];
    return std::nullopt;
}

namespace {

// The value of --nth (from 1) or --offset; twelve digits are more than any list holds.
std::optional<std::string> readCount(const std::string& option, const std::string& value, bool fromOne, long long& into)
{
    long long n = 0;
    // The cap of twelve digits also keeps n far inside long long, so the sum below cannot
    // overflow. After a character that is no digit, digits stays false and n stops growing: "12x"
    // leaves n at 12 and is refused.
    bool digits = !value.empty() && value.size() <= 12;
    for (char c : value) {
        digits = digits && c >= '0' && c <= '9';
        n = digits ? n * 10 + (c - '0') : n;
    }
    if (!digits || (fromOne && n == 0))
        return option + " needs a number" + (fromOne ? " from 1" : "") + ", not \"" + value + "\"";
    into = n;
    return std::nullopt;
}

} // namespace

// The callbacks hold this, so the choice must stay in place while the options are in use. --nth
// refuses 0, which stands for not given; --offset has -1 for that, so 0 is a valid offset.
std::vector<CommandOption> TopicChoice::options()
{
    return {
        { "--nth", "--nth needs a number", [this](const std::string& value) { return readCount("--nth", value, true, nth); } },
        { "--offset", "--offset needs a number",
            [this](const std::string& value) { return readCount("--offset", value, false, offset); } },
    };
}

int TopicChoice::readFrom(OpenedList& opened, const std::string& list, std::size_t& topic, std::string& bytes) const
{
    if (!opened.open(list, false))
        return kFailure;
    const std::optional<std::size_t> chosen = find(opened.catalogue, list);
    if (!chosen)
        return kNotFound;
    std::optional<std::string> read = opened.readTopic(*chosen);
    if (!read)
        return kFailure;
    // The caller's topic and bytes are set only here, once every step has succeeded.
    topic = *chosen;
    bytes = std::move(*read);
    return kOk;
}

std::optional<std::size_t> TopicChoice::find(const ListCatalogue& catalogue, const std::string& list) const
{
    const TopicStore& topics = catalogue.topics();
    std::optional<std::size_t> chosen;
    long long seen = 0;
    for (std::size_t r = 0; r < topics.size(); ++r) {
        // With an offset alone the identifier test is skipped; with both, a row has to pass both
        // tests.
        if ((!identifier.empty() || offset < 0) && topics.identifier(r) != identifier)
            continue;
        if (offset >= 0 && topics.offset(r) != offset)
            continue;
        // The loop runs on after the choice so that seen counts every match for the messages
        // below. With nth 2 and matches in rows 4, 7 and 9, row 7 is chosen and seen ends at 3.
        ++seen;
        if (!chosen && (nth == 0 || seen == nth))
            chosen = r;
    }
    const std::string named = (identifier.empty() ? std::string("at offset ") + std::to_string(offset) : "\"" + identifier + "\"")
        + (offset >= 0 && !identifier.empty() ? " at offset " + std::to_string(offset) : "");
    if (!chosen) {
        if (nth > 0 && seen > 0)
            complain("\"" + identifier + "\" stands " + std::to_string(seen) + (seen == 1 ? " time" : " times") + " in " + list
                + ", not " + std::to_string(nth));
        else
            complain("no topic " + named + " in " + list);
        return std::nullopt;
    }
    if (nth == 0 && offset < 0 && seen > 1)
        complain("\"" + identifier + "\" stands " + std::to_string(seen) + " times in " + list
            + "; the first is taken (--nth N or --offset N names another)");
    return chosen;
}

} // namespace tavo::tavolist
