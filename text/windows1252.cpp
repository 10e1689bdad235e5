/*
 * Builds the 256-entry Windows-1252 table at compile time and reads it by byte; the way back goes
 * through the general code page lookup.
 */
#include "text/windows1252.h"

#include "text/code_page.h"

#include <cstddef>

namespace tavo {

namespace {

// 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh {
    // clang-format off
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    // clang-format on
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table {};
    // Byte 0x80 takes kHigh[0], 0x20AC; 0xE9 lies outside the range and maps to itself.
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = (i >= 0x80 && i <= 0x9F) ? kHigh[i - 0x80] : char16_t(i);
    return table;
}

} // namespace

// constinit leaves no start-up order to mind: other static initialisers may read the table.
constinit const std::array<char16_t, 256> kWindows1252 = makeTable();

char16_t windows1252ToUnicode(unsigned char byte)
{
    return kWindows1252[byte];
}

std::optional<unsigned char> unicodeToWindows1252(char16_t codePoint)
{
    return unicodeToCodePage(CodePage::Windows1252, codePoint);
}

} // namespace tavo
