#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

// The character sets a list may be written in. The lists come from DOS, so
// code page 437 is the default; Windows-1252 is for lists edited on Windows.
enum class CodePage { Dos437, Windows1252 };

inline constexpr CodePage kDefaultCodePage = CodePage::Dos437;

// Every byte of the code page as a UTF-16 code unit; each table is one to one,
// so that any byte survives the way to Unicode and back.
const std::array<char16_t, 256>& codePageTable(CodePage page);

inline char16_t codePageToUnicode(CodePage page, unsigned char byte)
{
    return codePageTable(page)[byte];
}

// The byte of a code point, or nothing when the code page has none.
std::optional<unsigned char> unicodeToCodePage(CodePage page, char16_t codePoint);

// The number the code page goes by (437, 1252), as settings and the command
// line spell it, and back; nothing for a number that is not one of ours.
int codePageNumber(CodePage page);
std::optional<CodePage> codePageFromNumber(int number);
std::optional<CodePage> codePageFromText(std::string_view text);

// The bytes as UTF-8.
std::string codePageToUtf8(CodePage page, std::string_view bytes);
// The same, added to `out`: runs of ASCII go in one copy each.
void appendCodePageAsUtf8(std::string& out, CodePage page, std::string_view bytes);

// `text` as bytes of the code page; nothing when it is not well-formed
// UTF-8 or holds a character the code page lacks.
std::optional<std::string> utf8ToCodePage(CodePage page, std::string_view text);

} // namespace tavo
