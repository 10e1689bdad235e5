/*
 * Turns the help text into topics that can be looked up by context number. Loading reads the whole
 * file and hands it to the parser, which walks it line by line with two flags: one for a topic
 * being filled, one for a refused topic whose body is dropped. Bad lines are recorded as problems
 * and parsing goes on. The parser also uses the lookup itself, to refuse a context number already
 * taken.
 */
#include "shell/help_file.h"

#include "text/decimal.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tavo {

namespace {

constexpr std::string_view kTopicTag = "@topic";

void endTopic(HelpTopic& topic)
{
    // Each body line was stored with a newline, so this removes the last line's own newline along
    // with the empty lines after it.
    while (topic.body.ends_with('\n'))
        topic.body.pop_back();
}

} // namespace

const HelpTopic* HelpFile::find(int context) const
{
    for (const HelpTopic& topic : topics)
        if (topic.context == context)
            return &topic;
    return nullptr;
}

HelpFile parseHelpFile(std::string_view text)
{
    HelpFile file;
    bool inTopic = false;
    bool skipping = false; // the body of a topic whose header was refused
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Steps past the newline; after a last line without one this exceeds the size, which ends
        // the loop.
        at = end + 1;
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        // The tag must stand alone or be followed by a space, so "@topics" is ordinary text.
        if (line.starts_with(kTopicTag) && (line.size() == kTopicTag.size() || line[kTopicTag.size()] == ' ')) {
            if (inTopic)
                endTopic(file.topics.back());
            std::string_view rest = line.substr(kTopicTag.size());
            // With nothing but spaces left, the search gives npos, and the minimum turns that into
            // removing everything.
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::size_t space = rest.find(' ');
            const auto number = parseDecimal32(rest.substr(0, space));
            std::string_view title = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
            const std::string where = "line " + std::to_string(lineNumber) + ": ";
            if (!number || *number <= 0) {
                file.problems.push_back(where + "a topic needs a context number");
            } else if (title.empty()) {
                file.problems.push_back(where + "topic " + std::to_string(*number) + " has no title");
            } else if (file.find(*number)) {
                file.problems.push_back(where + "topic " + std::to_string(*number) + " appears twice");
            } else {
                file.topics.push_back({*number, std::string(title), {}});
                inTopic = true;
                skipping = false;
                continue;
            }
            // The previous topic is already finished, so the refused topic's lines must not reach
            // it; they are dropped without a problem for each.
            inTopic = false;
            skipping = true;
            continue;
        }
        if (skipping)
            continue;
        if (!inTopic) {
            if (!line.empty() && !line.starts_with('#'))
                file.problems.push_back("line " + std::to_string(lineNumber) + ": text before the first topic");
            continue;
        }
        HelpTopic& topic = file.topics.back();
        if (topic.body.empty() && line.empty())
            continue; // empty lines right after the header
        topic.body += line;
        topic.body += '\n';
    }
    if (inTopic)
        endTopic(file.topics.back());
    return file;
}

HelpFile loadHelpFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parseHelpFile(text.str());
}

} // namespace tavo
