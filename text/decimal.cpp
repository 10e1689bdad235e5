/*
 * Parses a whole text as a 32-bit decimal number, with one form that returns nothing on failure
 * and one that throws.
 */
#include "text/decimal.h"

#include <charconv>
#include <string>

namespace tavo {

std::optional<std::int32_t> parseDecimal32(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt; // from_chars would take this second sign: "+-5"
    }
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    // from_chars accepts a minus but no plus, and stops at the first non-digit, so "12x" fails on
    // the end check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int32_t toDecimal32(std::string_view text)
{
    if (const auto value = parseDecimal32(text))
        return *value;
    throw NumberError("'" + std::string(text) + "' is not a valid integer value");
}

} // namespace tavo
