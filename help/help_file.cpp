/*
 * Turns the text of a help file into topics that can be looked up by context number or title, and
 * picks the links and headings out of body text. loadHelpFile reads the file and hands it to
 * parseHelpFile, a single pass over the lines with two flags that tell whether a line belongs to
 * the last topic added, to a refused one or to none. A bad line is noted as a problem and parsing
 * goes on. The links and headings handed out are views into the caller's text, which has to
 * outlive them.
 */
#include "help/help_file.h"

#include "platform/io_error.h"
#include "platform/whole_file.h"
#include "text/decimal.h"

#include <algorithm>

namespace tavo {

namespace {

constexpr std::string_view kTopicTag = "@topic";
constexpr std::string_view kHeadingTag = "== ";
constexpr std::size_t kMaxLinkLength = 256;

// Takes the newline of the last text line too, so a stored body does not end in '\n' and its
// readers must cope with a last line that has none.
void endTopic(HelpTopic& topic)
{
    while (topic.body.ends_with('\n'))
        topic.body.pop_back();
}

} // namespace

// In "See [[F1|Keys]]." open is 4 and close is 13, so the link covers [4, 15) with text "F1" and
// target "Keys". Without a bar both are the whole inside.
std::vector<HelpLink> helpLinks(std::string_view line)
{
    std::vector<HelpLink> links;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = line.find("[[", from);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = line.find("]]", open + 2);
        if (close == std::string_view::npos)
            break;
        const std::string_view inside = line.substr(open + 2, close - open - 2);
        const std::size_t bar = inside.find('|');
        HelpLink link { open, close + 2, inside, inside };
        if (bar != std::string_view::npos) {
            link.text = inside.substr(0, bar);
            link.target = inside.substr(bar + 1);
        }
        // A name is a heading or a title: anything longer is text in brackets.
        if (!link.text.empty() && !link.target.empty() && inside.size() <= kMaxLinkLength)
            links.push_back(link);
        from = close + 2;
    }
    return links;
}

std::vector<std::string_view> helpHeadings(std::string_view body)
{
    std::vector<std::string_view> headings;
    while (!body.empty()) {
        // On a last line without a newline find gives npos, which min turns into the body's size;
        // the clamp further down keeps remove_prefix within the view.
        const std::size_t end = std::min(body.find('\n'), body.size());
        const std::string_view line = body.substr(0, end);
        if (line.starts_with(kHeadingTag))
            headings.push_back(line.substr(kHeadingTag.size()));
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return headings;
}

const HelpTopic* HelpFile::find(int context) const
{
    // The pointer leads into topics, so a later addTopic can invalidate it.
    const auto it = m_byContext.find(context);
    return it == m_byContext.end() ? nullptr : &topics[it->second];
}

const HelpTopic* HelpFile::findTitle(std::string_view title) const
{
    for (const HelpTopic& topic : topics)
        if (topic.title == title)
            return &topic;
    return nullptr;
}

void HelpFile::addProblem(std::size_t lineNumber, std::string_view what)
{
    if (problemCount++ < kKeptProblems)
        problems.push_back("line " + std::to_string(lineNumber) + ": " + std::string(what));
}

void HelpFile::addTopic(HelpTopic topic)
{
    // Has to come before the push_back: the size is then the index the new topic gets. An index
    // stays right when the vector grows, a pointer would not.
    m_byContext.emplace(topic.context, topics.size());
    topics.push_back(std::move(topic));
}

HelpFile parseHelpFile(std::string_view text)
{
    HelpFile file;
    bool inTopic = false;
    bool skipping = false; // the body of a topic whose header was refused
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // After a last line without a newline this is one past the size, which ends the loop.
        at = end + 1;
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        // The tag must stand alone or be followed by a blank: "@topics" is an ordinary line.
        if (line.starts_with(kTopicTag) && (line.size() == kTopicTag.size() || line[kTopicTag.size()] == ' ')) {
            if (inTopic)
                endTopic(file.topics.back());
            std::string_view rest = line.substr(kTopicTag.size());
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::size_t space = rest.find(' ');
            // For "@topic 1103 Exit" rest is "1103 Exit" and space is 4, giving the number 1103
            // and the title "Exit". With no blank the whole rest is the number and the title stays
            // empty.
            const auto number = parseDecimal32(rest.substr(0, space));
            std::string_view title = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
            if (!number || *number <= 0) {
                file.addProblem(lineNumber, "a topic needs a context number");
            } else if (title.empty()) {
                file.addProblem(lineNumber, "topic " + std::to_string(*number) + " has no title");
            } else if (file.find(*number)) {
                file.addProblem(lineNumber, "topic " + std::to_string(*number) + " appears twice");
            } else {
                file.addTopic({ *number, std::string(title), {} });
                inTopic = true;
                skipping = false;
                continue;
            }
            // The body of a refused topic must neither join the topic before it nor be reported
            // line by line.
            inTopic = false;
            skipping = true;
            continue;
        }
        if (skipping)
            continue;
        if (!inTopic) {
            if (!line.empty() && !line.starts_with('#'))
                file.addProblem(lineNumber, "text before the first topic");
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
    try {
        return parseHelpFile(readWholeFile(path));
    } catch (const IoError&) {
        return {};
    }
}

} // namespace tavo
