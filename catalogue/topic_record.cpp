/*
 * Builds topic records from five texts and turns them back into text. recordOfTexts keeps the
 * numbers as integers alone only if isPlainDecimal finds that formatting them would give the same
 * texts; otherwise both texts are kept too, and offsetText, lengthText and the comparison use
 * those. Records hold views and a pointer into the number store, so what these point to has to
 * outlive them.
 */
#include "catalogue/topic_record.h"

#include "text/decimal.h"

#include <charconv>

namespace tavo {

namespace {

std::string decimalText(std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// The text that formatting the value gives back exactly: no sign but '-',
// no leading zero, no "-0".
bool isPlainDecimal(std::string_view text, std::int32_t& value)
{
    // The common case, written by the index writer: up to nine digits, no
    // leading zero. Nine digits always fit 32 bits.
    if (!text.empty() && text.size() <= 9 && (text[0] != '0' || text.size() == 1)) {
        std::int32_t v = 0;
        bool digits = true;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                // Not refused yet: "-5" leaves the loop here and is judged by the parse below.
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits) {
            value = v;
            return true;
        }
    }
    const auto parsed = parseDecimal32(text);
    if (!parsed || text[0] == '+')
        return false;
    const std::size_t first = text[0] == '-' ? 1 : 0;
    // Refuses "-0" and "-05", where the byte after the sign is 0, but lets a lone "0" through.
    if (text[first] == '0' && (text.size() > 1))
        return false;
    value = *parsed;
    return true;
}

} // namespace

std::string TopicRecord::offsetText() const
{
    return numberTexts ? std::string(numberTexts->offset) : decimalText(offset);
}

std::string TopicRecord::lengthText() const
{
    return numberTexts ? std::string(numberTexts->length) : decimalText(length);
}

bool TopicRecord::operator==(const TopicRecord& other) const
{
    if (identifier != other.identifier || title != other.title || categoryText() != other.categoryText())
        return false;
    if (!numberTexts && !other.numberTexts)
        return offset == other.offset && length == other.length;
    // A side without kept texts is formatted, so 7 equals a kept "7" but differs from "07".
    return offsetText() == other.offsetText() && lengthText() == other.lengthText();
}

TopicRecord recordOfTexts(std::string_view identifier, std::string_view title, std::string_view category, std::string_view offset,
    std::string_view length, NumberTextStore& store)
{
    TopicRecord record;
    record.identifier = identifier;
    record.title = title;
    if (!category.empty()) {
        record.category = category[0];
        record.hasCategory = true;
    }
    if (!isPlainDecimal(offset, record.offset) || !isPlainDecimal(length, record.length)) {
        record.numberTexts = &store.emplace_back(NumberTexts { offset, length });
        // The tests above may have set one number or neither, so both are read anew; a text that
        // does not parse counts as 0.
        record.offset = parseDecimal32(offset).value_or(0);
        record.length = parseDecimal32(length).value_or(0);
    }
    return record;
}

TopicFields fieldsOf(const TopicRecord& record)
{
    return { std::string(record.identifier), std::string(record.title), std::string(record.categoryText()), record.offsetText(),
        record.lengthText() };
}

std::vector<TopicFields> fieldsOf(const TopicTable& table)
{
    std::vector<TopicFields> fields;
    fields.reserve(table.size());
    for (const TopicRecord& record : table)
        fields.push_back(fieldsOf(record));
    return fields;
}

} // namespace tavo
