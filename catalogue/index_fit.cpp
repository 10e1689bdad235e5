#include "catalogue/index_fit.h"

#include "catalogue/list_text.h"
#include "platform/random_access_file.h"
#include "text/decimal.h"

#include <algorithm>
#include <optional>

namespace tavo {

namespace {

struct Range {
    // 64 bits wide although the texts are parsed as 32-bit numbers, so that offset + length cannot
    // overflow: twice 2147483647 is 4294967294.
    std::int64_t offset;
    std::int64_t length;
};

// The field between the first `before` and the first `after` byte, with the
// same positions as cutIndexLine: a missing `before` starts it at the line's
// start, and an `after` that is missing or not behind it leaves it empty.
std::string_view fieldBetween(std::string_view line, char before, char after)
{
    const std::size_t b = line.find(before);
    const std::size_t a = line.find(after);
    const std::size_t start = b == std::string_view::npos ? 0 : b + 1;
    // Without this test a - start would wrap to a huge count when `after` comes first.
    if (a == std::string_view::npos || a <= start)
        return {};
    return line.substr(start, a - start);
}

std::optional<Range> rangeOf(std::string_view line)
{
    const auto offset = parseDecimal32(fieldBetween(line, '\x15', '\x16'));
    const auto length = parseDecimal32(fieldBetween(line, '\x16', '\x17'));
    if (!offset || !length)
        return std::nullopt;
    return Range { *offset, *length };
}

std::optional<Range> rangeOf(const TopicStore& store, std::size_t i)
{
    const NumberTexts* texts = store.numberTexts(i);
    if (!texts)
        return Range { store.offset(i), store.length(i) };
    const auto offset = parseDecimal32(texts->offset);
    const auto length = parseDecimal32(texts->length);
    if (!offset || !length)
        return std::nullopt;
    return Range { *offset, *length };
}

template <class RangeAt>
bool rangesFit(std::size_t n, RangeAt rangeAt, std::int64_t listSize)
{
    std::int64_t previousEnd = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<Range> range = rangeAt(i);
        if (!range)
            continue;
        const std::int64_t end = range->offset + range->length;
        if (range->offset < 0 || range->length < 0 || range->offset < previousEnd || end > listSize)
            return false;
        previousEnd = end;
    }
    return true;
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The bytes after the text's last topic: none, or a byte 26, or one line
// end followed by nothing or a byte 26 (a list without separators leaves
// its last line end out of its one topic).
bool endsTheText(std::string_view tail, bool tailIsAll)
{
    std::size_t at = 0;
    if (tail.substr(0, 2) == "\r\n")
        at = 2;
    else if (!tail.empty() && isLineBreak(tail[0]))
        at = 1;
    if (at == tail.size())
        return tailIsAll;
    return tail[at] == '\x1a';
}

} // namespace

bool hasIndexLineForm(std::string_view line)
{
    const std::size_t identifierEnd = line.find('\x14');
    const std::size_t categoryEnd = line.find('\x15');
    const std::size_t offsetEnd = line.find('\x16');
    const std::size_t lengthEnd = line.find('\x17');
    if (lengthEnd == std::string_view::npos || identifierEnd >= categoryEnd || categoryEnd >= offsetEnd || offsetEnd >= lengthEnd)
        return false;
    return rangeOf(line).has_value();
}

bool indexFitsList(const std::vector<std::string_view>& lines, std::int64_t listSize)
{
    if (!lines.empty() && std::none_of(lines.begin(), lines.end(), hasIndexLineForm))
        return false;
    return rangesFit(
        lines.size(), [&](std::size_t i) { return rangeOf(lines[i]); }, listSize);
}

bool indexFitsList(const TopicStore& store, std::int64_t listSize)
{
    return rangesFit(
        store.size(), [&](std::size_t i) { return rangeOf(store, i); }, listSize);
}

bool followsSeparatorLine(std::string_view before, bool beforeIsAll, int next)
{
    std::size_t end = before.size();
    if (end > 0 && before[end - 1] == '\r' && next == '\n')
        return false; // the offset splits a CR LF
    if (end > 0 && isLineBreak(before[end - 1]))
        end -= end >= 2 && before.substr(end - 2, 2) == "\r\n" ? 2 : 1;
    else if (next != 0x1a && next != -1)
        return false; // only the end of the text ends a line without a line end
    std::size_t start = end;
    while (start > 0 && !isLineBreak(before[start - 1]))
        --start;
    if (start == 0 && !beforeIsAll)
        return false; // the line is longer than the window, so no separator
    return isSeparatorLine(before.substr(start, end - start));
}

bool startsALine(std::string_view before, int next)
{
    if (before.empty())
        return true;
    return isLineBreak(before.back()) && !(before.back() == '\r' && next == '\n');
}

bool indexFitsListText(const TopicStore& records, const RandomAccessFile& list, bool entries)
{
    std::optional<Range> lastRange;
    for (std::size_t i = records.size(); i-- > 0 && !lastRange;)
        lastRange = rangeOf(records, i);
    if (records.empty())
        return list.size() == 0; // a scan leaves a record for any text, even an empty one
    if (!lastRange)
        return true; // nothing readable to check: damage, reported where a topic is read
    const Range last = *lastRange;
    char tail[3];
    const std::size_t got = list.readInto(last.offset + last.length, tail, sizeof tail);
    if (!endsTheText({ tail, got }, got < sizeof tail))
        return false;

    // Spread evenly from the first row to the last.
    const std::size_t n = records.size();
    for (std::size_t k = 0; k < kFitSample; ++k) {
        const std::size_t row = n == 1 ? 0 : std::size_t((unsigned long long)(n - 1) * (k + 1) / kFitSample);
        const std::optional<Range> range = rangeOf(records, row);
        if (!range || range->offset <= 0)
            continue;
        char window[kSeparatorWindow + 1];
        const std::int64_t from = std::max<std::int64_t>(0, range->offset - std::int64_t(kSeparatorWindow));
        const std::size_t wanted = std::size_t(range->offset - from) + 1;
        const std::size_t read = list.readInto(from, window, wanted);
        const std::size_t before = std::min(read, wanted - 1);
        const int next = read == wanted ? static_cast<unsigned char>(window[wanted - 1]) : -1;
        const std::string_view bytes(window, before);
        if (entries ? !startsALine(bytes, next) : !followsSeparatorLine(bytes, from == 0, next))
            return false;
    }
    return true;
}

} // namespace tavo
