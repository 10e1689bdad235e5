#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tavo {

// The 32-bit signed value of a decimal text (an optional sign, then digits),
// or nothing when the text is not such a number or does not fit.
std::optional<std::int32_t> parseDecimal32(std::string_view text);

// A text that had to be a number and is not: damaged data, not a failed
// read or write.
class NumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of parseDecimal32, or NumberError "'<text>' is not a valid integer value".
std::int32_t toDecimal32(std::string_view text);

} // namespace tavo
