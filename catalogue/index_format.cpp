#include "catalogue/index_format.h"

#include <cstring>

namespace tavo {

namespace {

// 1-based position of the first occurrence of c, 0 when absent.
std::ptrdiff_t positionOf(std::string_view line, char c)
{
    std::size_t at = line.find(c);
    return at == std::string_view::npos ? 0 : std::ptrdiff_t(at) + 1;
}

// `count` characters from the 1-based position `start`; empty when the count
// is below 1 or the start lies beyond the end.
std::string copyField(std::string_view line, std::ptrdiff_t start, std::ptrdiff_t count)
{
    if (count < 1 || start < 1 || start > std::ptrdiff_t(line.size()))
        return {};
    return std::string(line.substr(std::size_t(start - 1), std::size_t(count)));
}

} // namespace

void appendIndexLine(const TopicRecord& record, std::string& out)
{
    out += record.identifier;
    out += '\x14';
    out += record.category;
    out += '\x15';
    out += record.offset;
    out += '\x16';
    out += record.length;
    out += '\x17';
    out += '\x1f';
    out += record.title;
    out += "\r\n";
}

TopicRecord cutIndexLine(std::string_view line)
{
    const std::ptrdiff_t p20 = positionOf(line, '\x14');
    const std::ptrdiff_t p21 = positionOf(line, '\x15');
    const std::ptrdiff_t p22 = positionOf(line, '\x16');
    const std::ptrdiff_t p23 = positionOf(line, '\x17');
    const std::ptrdiff_t p31 = positionOf(line, '\x1f');
    const std::ptrdiff_t end = std::ptrdiff_t(line.size());

    TopicRecord record;
    record.identifier = copyField(line, 1, p20 - 1);
    record.category = copyField(line, p20 + 1, 1);
    record.offset = copyField(line, p21 + 1, p22 - p21 - 1);
    record.length = copyField(line, p22 + 1, p23 - p22 - 1);
    record.title = copyField(line, p31 + 1, end - p31);
    return record;
}

std::vector<std::string_view> splitIndexLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* e = p;
        while (e < end && *e != '\r' && *e != '\n')
            ++e;
        lines.emplace_back(p, std::size_t(e - p));
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            e += 2;
        else if (e < end)
            ++e;
        p = e;
    }
    return lines;
}

} // namespace tavo
