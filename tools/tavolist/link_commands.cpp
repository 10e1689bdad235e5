/*
 * Answers the resolve and links commands. Both parse their arguments, open the list into a local
 * OpenedList and lend its store, handle and list files to a LinkResolver. The resolver reports
 * where a target leads, possibly into another list, and nameOfList turns that list's path into the
 * name printed. Output is gathered in one string and written at the end, so a command that fails
 * has put nothing on stdout.
 */
#include "link_commands.h"

#include "command_arguments.h"
#include "command_support.h"
#include "catalogue/list_text.h"
#include "links/link_resolver.h"
#include "links/topic_references.h"

#include <cstdio>
#include <optional>

namespace tavo {

using namespace tavolist;

namespace {

// The row of the first topic with the identifier.
std::optional<std::size_t> topicOf(const ListCatalogue& catalogue, const std::string& id)
{
    const TopicStore& topics = catalogue.topics();
    for (std::size_t r = 0; r < topics.size(); ++r)
        if (topics.identifier(r) == id)
            return r;
    return std::nullopt;
}

// The open list as it was opened (a part read alone), any other by listFilesOf.
std::string nameOfList(const ListCatalogue& open, const std::string& path)
{
    return path == open.listPath() ? open.listName() : listFilesName(listFilesOf(path));
}

} // namespace

int runResolve(const std::vector<std::string>& args)
{
    std::string from;
    std::vector<std::string> operands;
    if (const auto wrong = parseCommandArguments(args, { {}, { textOption("--from", "--from needs a topic ID", from) } },
            operands))
        return usageError(*wrong);
    if (operands.size() != 2)
        return usageError("resolve needs a LIST and a TARGET");
    OpenedList opened;
    if (!opened.open(operands[0], false))
        return kFailure;
    // An empty starting ID means none was given and skips this check; an unknown one ends here
    // with its own message before any target is tried.
    if (!from.empty() && !topicOf(opened.catalogue, from)) {
        complain("no topic \"" + from + "\" in " + operands[0]);
        return kNotFound;
    }
    LinkResolver resolver;
    // The resolver is given pointers into the opened list, so that list is declared first and
    // outlives it.
    resolver.setOpenList(opened.catalogue.listPath(), opened.catalogue.topicStore(), &opened.handle,
        &opened.catalogue.listFiles());
    const LinkResolution r = resolver.resolve(operands[1], from);
    if (!r.resolved()) {
        complain(r.describe(operands[1]));
        return kNotFound;
    }
    // The resolution holds loose fields rather than a row of a store, so a store of one row is
    // built for the line printer. A category that is not exactly one byte is printed as empty.
    const auto found = storeOfFields({ TopicFields { r.identifier, r.title, r.category.size() == 1 ? r.category : "",
        std::to_string(r.topicOffset), std::to_string(r.topicLength) } });
    std::string out = nameOfList(opened.catalogue, r.listPath) + '\t';
    appendTopicLine(out, *found, 0);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

int runLinks(const std::vector<std::string>& args)
{
    TopicChoice choice;
    std::string list;
    if (const auto wrong = choice.takeListAndTopic(args, list, "links"))
        return usageError(*wrong);
    OpenedList opened;
    std::size_t topic = 0;
    std::string bytes;
    if (const int failed = choice.readFrom(opened, list, topic, bytes); failed != kOk)
        return failed;
    LinkResolver resolver;
    resolver.setOpenList(opened.catalogue.listPath(), opened.catalogue.topicStore(), &opened.handle,
        &opened.catalogue.listFiles());
    std::string out;
    for (const TopicReference& ref : resolver.references(bytes)) {
        out.append(ref.text);
        // The topic's own identifier and category go along, since a reference may leave out what
        // its topic implies.
        const LinkResolution r = resolver.resolveReference(ref.text, opened.catalogue.topics().identifier(topic),
            opened.catalogue.topics().categoryByte(topic));
        if (r.resolved())
            out += '\t' + nameOfList(opened.catalogue, r.listPath) + '\t' + std::to_string(r.topicOffset) + '\n';
        else
            out += "\t-\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

} // namespace tavo
