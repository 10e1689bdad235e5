// Formatting a topic: its lines and the field labels to underline, against
// a plain version written here.

#include "fuzz_support.h"
#include "text/lines.h"
#include "view/topic_format.h"

using namespace tavo;

namespace {

// Every CR LF, lone CR or lone LF ends a line; the text after the last one,
// even when empty, is a line too.
std::vector<std::string_view> plainTopicLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(begin, i - begin));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            begin = i + 1;
        }
    }
    lines.push_back(text.substr(begin));
    return lines;
}

// A label: one or more characters, none a blank or a tab, then a colon; or
// one word, or two with one blank between, 12 characters at most, then one
// or more blanks and a colon. Never on line 0.
std::vector<TopicLabel> plainLabels(const std::vector<std::string_view>& lines)
{
    std::vector<TopicLabel> labels;
    auto word = [](std::string_view s, std::size_t n) {
        while (n < s.size() && s[n] != ':' && s[n] != ' ' && s[n] != '\t')
            ++n;
        return n;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        std::size_t n = word(s, 0);
        if (n > 0 && n < s.size() && s[n] == ':') {
            labels.push_back({ int(i), int(n) });
            continue;
        }
        if (n == 0 || n >= s.size() || s[n] != ' ')
            continue;
        std::size_t nameEnd = n;
        if (n + 1 < s.size() && s[n + 1] != ' ' && s[n + 1] != ':') {
            const std::size_t second = word(s, n + 1);
            if (second < s.size() && s[second] == ' ')
                nameEnd = second;
        }
        std::size_t colon = nameEnd;
        while (colon < s.size() && s[colon] == ' ')
            ++colon;
        if (nameEnd <= 12 && colon > nameEnd && colon < s.size() && s[colon] == ':')
            labels.push_back({ int(i), int(nameEnd) });
    }
    return labels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = topicLines(text);
    FUZZ_CHECK(lines == plainTopicLines(text));
    const std::vector<TopicLabel> labels = topicLabels(lines);
    const std::vector<TopicLabel> expected = plainLabels(lines);
    FUZZ_CHECK(labels.size() == expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        FUZZ_CHECK(labels[i].line == expected[i].line && labels[i].length == expected[i].length);
    return 0;
}
