// Reading the help file: its topics, bodies and problems, and the links and
// headings of each body, against a plain version written here.

#include "fuzz_support.h"
#include "help/help_file.h"

#include <climits>
#include <map>

using namespace tavo;

namespace {

// Each input is written out as a help file, loaded by the program's reader and parsed again by a
// simple model working on the same bytes in memory. The two results must agree on the problem
// count and on each topic's number, title and body, in file order. The bodies that pass then go
// through the link and heading checks, which compare the program's helpers with the raw lines. A
// failed check aborts the run.
struct PlainFile {
    std::vector<HelpTopic> topics;
    std::size_t problems = 0;
};

// Leaves `value` untouched on failure. A sign without digits is refused.
bool plainNumber(std::string_view text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        n = n * 10 + (text[i] - '0');
        // The bound is one past INT_MAX so that -2147483648 still gets through; +2147483648 passes
        // here and is refused by the range check after the sign is applied. Stopping early also
        // keeps `n` from overflowing on long digit runs.
        if (n > 1LL + INT_MAX)
            return false;
    }
    n = negative ? -n : n;
    if (n > INT_MAX || n < INT_MIN)
        return false;
    value = int(n);
    return true;
}

PlainFile plainParse(std::string_view text)
{
    PlainFile file;
    std::map<int, bool> seen;
    HelpTopic* topic = nullptr;
    bool skipping = false;
    auto trimEnd = [](HelpTopic* t) {
        if (t)
            while (!t->body.empty() && t->body.back() == '\n')
                t->body.pop_back();
    };
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t lf = std::min(text.find('\n', begin), text.size());
        std::string line(text.substr(begin, lf - begin));
        begin = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "@topics" is ordinary text: the word must end the line or be followed by a space.
        if (line.rfind("@topic", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
            trimEnd(topic);
            topic = nullptr;
            skipping = true;
            std::size_t i = 6;
            while (i < line.size() && line[i] == ' ')
                ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ')
                ++j;
            // For "@topic 12  Title", i is 7, j is 9 and t ends at 11, so extra spaces never reach
            // the title.
            std::size_t t = j < line.size() ? j + 1 : j;
            while (t < line.size() && line[t] == ' ')
                ++t;
            int context = 0;
            const bool numbered = plainNumber(std::string_view(line).substr(i, j - i), context) && context > 0;
            // A refused header counts as one problem, and `skipping` stays set so that its body
            // lines add none. Its number is not entered in `seen`, so a later valid header may
            // still use it.
            if (!numbered || t == line.size() || seen.count(context)) {
                ++file.problems;
                continue;
            }
            seen[context] = true;
            file.topics.push_back({ context, line.substr(t), {} });
            // Taken anew after each push_back, which may move the topics and leave an older
            // pointer dangling.
            topic = &file.topics.back();
            skipping = false;
            continue;
        }
        if (skipping)
            continue;
        // Reached only before the first header, where blank lines and lines starting with # are
        // allowed.
        if (!topic) {
            if (!line.empty() && line[0] != '#')
                ++file.problems;
            continue;
        }
        // Drops blank lines ahead of the body; trimEnd takes those after it, and inner ones stay.
        if (topic->body.empty() && line.empty())
            continue;
        topic->body += line + '\n';
    }
    trimEnd(topic);
    return file;
}

void checkLinksAndHeadings(std::string_view body)
{
    std::size_t headings = 0;
    std::size_t begin = 0;
    while (begin < body.size()) {
        const std::size_t lf = std::min(body.find('\n', begin), body.size());
        const std::string_view line = body.substr(begin, lf - begin);
        begin = lf + 1;
        if (line.substr(0, 3) == "== ")
            ++headings;
        std::size_t after = 0;
        for (const HelpLink& link : helpLinks(line)) {
            // Comes first because it keeps the substr calls below within the line; `after` makes
            // links run left to right without overlap.
            FUZZ_CHECK(link.begin >= after && link.begin + 4 <= link.end && link.end <= line.size());
            FUZZ_CHECK(line.substr(link.begin, 2) == "[[" && line.substr(link.end - 2, 2) == "]]");
            FUZZ_CHECK(!link.text.empty() && !link.target.empty());
            // Both are views of the brackets' inside.
            FUZZ_CHECK(link.text.data() >= line.data() + link.begin + 2);
            FUZZ_CHECK(link.target.data() + link.target.size() <= line.data() + link.end - 2);
            after = link.end;
        }
    }
    FUZZ_CHECK(helpHeadings(body).size() == headings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Through the file, as the program reads it.
    const std::string path = fuzz::scratchDir() + "/TAVOVIEW.HLP";
    fuzz::writeFile(path, text);
    const HelpFile file = loadHelpFile(path);
    const PlainFile expected = plainParse(text);

    FUZZ_CHECK(file.problemCount == expected.problems);
    // The count covers all problems, while the stored ones stop at kKeptProblems.
    FUZZ_CHECK(file.problems.size() == std::min(expected.problems, HelpFile::kKeptProblems));
    FUZZ_CHECK(file.topics.size() == expected.topics.size());
    for (std::size_t i = 0; i < file.topics.size(); ++i) {
        const HelpTopic& got = file.topics[i];
        FUZZ_CHECK(got.context == expected.topics[i].context);
        FUZZ_CHECK(got.title == expected.topics[i].title);
        FUZZ_CHECK(got.body == expected.topics[i].body);
        // Compares addresses, so the lookup must return this very element; that works because
        // accepted numbers are unique.
        FUZZ_CHECK(file.find(got.context) == &got);
        checkLinksAndHeadings(got.body);
    }
    return 0;
}
