#pragma once

#include <optional>

namespace tavo {

// Windows-1252 against Unicode, byte by byte. Bytes 0x80-0x9F the code page
// leaves unassigned keep their C1 code, so that every byte survives a round trip.
char16_t windows1252ToUnicode(unsigned char byte);

// The byte of a code point, or nothing when the code page has none.
std::optional<unsigned char> unicodeToWindows1252(char16_t codePoint);

} // namespace tavo
