#pragma once

#include <array>
#include <optional>

namespace tavo {

// Windows-1252. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page
// leaves unassigned, keep their C1 code, so that every byte survives a round trip.
extern const std::array<char16_t, 256> kWindows1252;

char16_t windows1252ToUnicode(unsigned char byte);

// The byte of a code point, or nothing when the code page has none.
std::optional<unsigned char> unicodeToWindows1252(char16_t codePoint);

} // namespace tavo
