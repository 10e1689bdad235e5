#include "catalogue/index_format.h"

namespace tavo {

namespace {

// `count` characters from the 1-based position `start`; empty when the count
// is below 1 or the start lies beyond the end.
void assignField(std::string& field, std::string_view line, std::ptrdiff_t start, std::ptrdiff_t count)
{
    if (count < 1 || start < 1 || start > std::ptrdiff_t(line.size()))
        field.clear();
    else
        field.assign(line.substr(std::size_t(start - 1), std::size_t(count)));
}

// A field before the title that holds one of the separator bytes would
// shift every field cut after it; those bytes are written as blanks.
void appendBeforeTitle(std::string& out, const std::string& field)
{
    const std::size_t start = out.size();
    out += field;
    for (std::size_t i = start; i < out.size(); ++i) {
        const char c = out[i];
        if ((c >= '\x14' && c <= '\x17') || c == '\x1f')
            out[i] = ' ';
    }
}

} // namespace

void appendIndexLine(const TopicRecord& record, std::string& out)
{
    appendBeforeTitle(out, record.identifier);
    out += '\x14';
    appendBeforeTitle(out, record.category);
    out += '\x15';
    out += record.offset;
    out += '\x16';
    out += record.length;
    out += '\x17';
    out += '\x1f';
    out += record.title;
    out += "\r\n";
}

void cutIndexLine(std::string_view line, TopicRecord& record)
{
    // First positions (1-based, 0 when absent) of the five separators, in one pass.
    std::ptrdiff_t p20 = 0, p21 = 0, p22 = 0, p23 = 0, p31 = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c > 0x1f)
            continue;
        std::ptrdiff_t* slot = c == 0x14 ? &p20 : c == 0x15 ? &p21 : c == 0x16 ? &p22 : c == 0x17 ? &p23 : c == 0x1f ? &p31 : nullptr;
        if (slot && *slot == 0) {
            *slot = std::ptrdiff_t(i) + 1;
            if (p20 && p21 && p22 && p23 && p31)
                break;
        }
    }
    const std::ptrdiff_t end = std::ptrdiff_t(line.size());
    assignField(record.identifier, line, 1, p20 - 1);
    assignField(record.category, line, p20 + 1, 1);
    assignField(record.offset, line, p21 + 1, p22 - p21 - 1);
    assignField(record.length, line, p22 + 1, p23 - p22 - 1);
    assignField(record.title, line, p31 + 1, end - p31);
}

TopicRecord cutIndexLine(std::string_view line)
{
    TopicRecord record;
    cutIndexLine(line, record);
    return record;
}

} // namespace tavo
