/*
 * Checks whether an index can describe a list of a given size, from raw lines or from records
 * already cut. A rangeOf overload for each kind yields an offset and a length, and rangesFit walks
 * these in order, carrying the end of the last readable one. Only the raw-line path also tests the
 * line form.
 */
#include "catalogue/index_fit.h"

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

std::optional<Range> rangeOf(const TopicRecord& record)
{
    if (!record.numberTexts)
        return Range { record.offset, record.length };
    const auto offset = parseDecimal32(record.numberTexts->offset);
    const auto length = parseDecimal32(record.numberTexts->length);
    if (!offset || !length)
        return std::nullopt;
    return Range { *offset, *length };
}

template <class Items>
bool rangesFit(const Items& items, std::int64_t listSize)
{
    std::int64_t previousEnd = 0;
    for (const auto& item : items) {
        const std::optional<Range> range = rangeOf(item);
        // An unreadable item leaves previousEnd alone, so the next readable one is measured
        // against the last readable one.
        if (!range)
            continue;
        const std::int64_t end = range->offset + range->length;
        if (range->offset < 0 || range->length < 0 || range->offset < previousEnd || end > listSize)
            return false;
        previousEnd = end;
    }
    return true;
}

} // namespace

bool hasIndexLineForm(std::string_view line)
{
    const std::size_t identifierEnd = line.find('\x14');
    const std::size_t categoryEnd = line.find('\x15');
    const std::size_t offsetEnd = line.find('\x16');
    const std::size_t lengthEnd = line.find('\x17');
    // Only the last position needs the npos test: npos is the largest value, so another missing
    // separator breaks the ascending order.
    if (lengthEnd == std::string_view::npos || identifierEnd >= categoryEnd || categoryEnd >= offsetEnd
        || offsetEnd >= lengthEnd)
        return false;
    return rangeOf(line).has_value();
}

bool indexFitsList(const std::vector<std::string_view>& lines, std::int64_t listSize)
{
    // none_of is true for an empty range, so without the first test an index with no lines would
    // be refused.
    if (!lines.empty() && std::none_of(lines.begin(), lines.end(), hasIndexLineForm))
        return false;
    return rangesFit(lines, listSize);
}

bool indexFitsList(const TopicTable& records, std::int64_t listSize)
{
    return rangesFit(records, listSize);
}

} // namespace tavo
