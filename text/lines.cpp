/*
 * Cuts text into lines that are views into the caller's buffer, so that buffer must outlive them.
 */
#include "text/lines.h"

#include "platform/line_breaks.h"

namespace tavo {

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 48 + 1);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* e = findLineBreak<false>(p, end);
        lines.emplace_back(p, std::size_t(e - p));
        // CR LF is one break, so "a\r\n\nb" gives "a", "" and "b"; a CR as the very last byte is
        // stepped over alone.
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            e += 2;
        else if (e < end)
            ++e;
        p = e;
    }
    return lines;
}

std::vector<std::string_view> topicLines(std::string_view text)
{
    std::vector<std::string_view> lines = splitLines(text);
    // Unlike a file, the pane keeps the empty line after a final line end.
    if (text.empty() || text.back() == '\r' || text.back() == '\n')
        lines.emplace_back();
    return lines;
}

} // namespace tavo
