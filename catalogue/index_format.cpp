#include "catalogue/index_format.h"

#include <charconv>
#include <cstring>

namespace tavo {

namespace {

// `count` characters from the 1-based position `start`; empty when the count
// is below 1 or the start lies beyond the end.
std::string_view field(std::string_view line, std::ptrdiff_t start, std::ptrdiff_t count)
{
    if (count < 1 || start < 1 || start > std::ptrdiff_t(line.size()))
        return {};
    return line.substr(std::size_t(start - 1), std::size_t(count));
}

// A field before the title that holds one of the separator bytes would
// shift every field cut after it; those bytes are written as blanks.
char* putBeforeTitle(char* out, std::string_view text)
{
    for (const char c : text)
        *out++ = ((c >= '\x14' && c <= '\x17') || c == '\x1f') ? ' ' : c;
    return out;
}

char* putText(char* out, std::string_view text)
{
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* putNumber(char* out, std::int32_t value, const NumberTexts* texts, bool isOffset)
{
    if (texts)
        return putText(out, isOffset ? texts->offset : texts->length);
    return std::to_chars(out, out + 11, value).ptr;
}

} // namespace

std::size_t indexLineCapacity(const TopicRecord& record)
{
    std::size_t numbers = 22;
    if (record.numberTexts)
        numbers = record.numberTexts->offset.size() + record.numberTexts->length.size();
    return record.identifier.size() + record.title.size() + numbers + 8;
}

char* writeIndexLine(const TopicRecord& record, char* out)
{
    out = putBeforeTitle(out, record.identifier);
    *out++ = '\x14';
    out = putBeforeTitle(out, record.categoryText());
    *out++ = '\x15';
    out = putNumber(out, record.offset, record.numberTexts, true);
    *out++ = '\x16';
    out = putNumber(out, record.length, record.numberTexts, false);
    *out++ = '\x17';
    *out++ = '\x1f';
    out = putText(out, record.title);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void appendIndexLine(const TopicRecord& record, std::string& out)
{
    const std::size_t start = out.size();
    out.resize(start + indexLineCapacity(record));
    char* end = writeIndexLine(record, out.data() + start);
    out.resize(std::size_t(end - out.data()));
}

TopicRecord cutIndexLine(std::string_view line, NumberTextStore& store)
{
    // The line as the writer lays it out: no separator byte in the
    // identifier, a category that is none, 0x15 directly after it, numbers
    // without separators, 0x1f directly after 0x17. Then the first
    // occurrences are these, whatever the title holds.
    const char* const begin = line.data();
    const char* const lineEnd = begin + line.size();
    auto isSeparatorByte = [](char c) { return (c >= '\x14' && c <= '\x17') || c == '\x1f'; };
    const char* p = begin;
    while (p < lineEnd && !isSeparatorByte(*p))
        ++p;
    if (lineEnd - p >= 3 && p[0] == '\x14' && !isSeparatorByte(p[1]) && p[2] == '\x15') {
        // The numbers are read while their ends are sought.
        auto number = [&](const char* from, const char*& to, std::int32_t& value) {
            std::uint32_t v = 0;
            to = from;
            while (to < lineEnd && static_cast<unsigned char>(*to - '0') < 10) {
                v = v * 10 + static_cast<unsigned char>(*to - '0');
                ++to;
            }
            const std::ptrdiff_t digits = to - from;
            bool plain = digits >= 1 && digits <= 9 && (*from != '0' || digits == 1);
            while (to < lineEnd && !isSeparatorByte(*to)) {
                plain = false;
                ++to;
            }
            value = std::int32_t(v);
            return plain;
        };
        const char* const offsetText = p + 3;
        const char* q = nullptr;
        std::int32_t offset = 0;
        const bool plainOffset = number(offsetText, q, offset);
        if (q < lineEnd && *q == '\x16') {
            const char* const lengthText = q + 1;
            const char* r = nullptr;
            std::int32_t length = 0;
            const bool plainLength = number(lengthText, r, length);
            if (lineEnd - r >= 2 && r[0] == '\x17' && r[1] == '\x1f') {
                const std::string_view identifier(begin, std::size_t(p - begin));
                const std::string_view title(r + 2, std::size_t(lineEnd - r - 2));
                if (plainOffset && plainLength) {
                    TopicRecord record;
                    record.identifier = identifier;
                    record.title = title;
                    record.offset = offset;
                    record.length = length;
                    record.category = p[1];
                    record.hasCategory = true;
                    return record;
                }
                return recordOfTexts(identifier, title, { p + 1, 1 }, { offsetText, std::size_t(q - offsetText) },
                    { lengthText, std::size_t(r - lengthText) }, store);
            }
        }
    }

    // First positions (1-based, 0 when absent) of the five separators, in one pass.
    std::ptrdiff_t p20 = 0, p21 = 0, p22 = 0, p23 = 0, p31 = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c > 0x1f)
            continue;
        std::ptrdiff_t* slot = c == 0x14 ? &p20
            : c == 0x15                  ? &p21
            : c == 0x16                  ? &p22
            : c == 0x17                  ? &p23
            : c == 0x1f                  ? &p31
                                         : nullptr;
        if (slot && *slot == 0) {
            *slot = std::ptrdiff_t(i) + 1;
            if (p20 && p21 && p22 && p23 && p31)
                break;
        }
    }
    const std::ptrdiff_t end = std::ptrdiff_t(line.size());
    return recordOfTexts(field(line, 1, p20 - 1), field(line, p31 + 1, end - p31), field(line, p20 + 1, 1),
        field(line, p21 + 1, p22 - p21 - 1), field(line, p22 + 1, p23 - p22 - 1), store);
}

} // namespace tavo
