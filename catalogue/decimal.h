#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavo {

// The 32-bit signed value of a decimal text (an optional sign, then digits),
// or nothing when the text is not such a number or does not fit.
std::optional<std::int32_t> parseDecimal32(std::string_view text);

} // namespace tavo
