/*
 * Converts text between UTF-8 and the bytes of code page 437 or Windows-1252, and maps the two
 * code pages to and from their numbers. Both directions rest on the same 256-entry tables: bytes
 * index them directly, while code points are searched for in the upper half. Going to UTF-8 always
 * succeeds, but going back gives nothing as soon as one character is malformed or has no byte, and
 * the part converted so far is dropped.
 */
#include "text/code_page.h"

#include "text/cp437.h"
#include "text/windows1252.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

const std::array<char16_t, 256>& codePageTable(CodePage page)
{
    return page == CodePage::Windows1252 ? kWindows1252 : kCodePage437;
}

std::optional<unsigned char> unicodeToCodePage(CodePage page, char16_t codePoint)
{
    // Both code pages are ASCII below 0x80.
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    const auto& table = codePageTable(page);
    for (std::size_t byte = 0x80; byte < table.size(); ++byte) {
        if (table[byte] == codePoint)
            return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

int codePageNumber(CodePage page)
{
    return page == CodePage::Windows1252 ? 1252 : 437;
}

std::optional<CodePage> codePageFromNumber(int number)
{
    if (number == 437)
        return CodePage::Dos437;
    if (number == 1252)
        return CodePage::Windows1252;
    return std::nullopt;
}

// The text must match exactly, so a leading zero or a space gives nothing.
std::optional<CodePage> codePageFromText(std::string_view text)
{
    if (text == "437")
        return CodePage::Dos437;
    if (text == "1252")
        return CodePage::Windows1252;
    return std::nullopt;
}

std::string codePageToUtf8(CodePage page, std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    appendCodePageAsUtf8(out, page, bytes);
    return out;
}

void appendCodePageAsUtf8(std::string& out, CodePage page, std::string_view bytes)
{
    const auto& table = codePageTable(page);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Both code pages are ASCII below 0x80.
        std::size_t ascii = i;
#if defined(__SSE2__)
        // Tests 16 bytes at a time, and the bound keeps each load inside the input. The mask holds
        // the top bit of each byte, so its lowest set bit is the first non-ASCII byte: a mask of
        // binary 1000 means three more ASCII bytes. The loop below handles the remaining tail.
        for (; ascii + 16 <= bytes.size(); ascii += 16) {
            const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + ascii)));
            if (high != 0) {
                ascii += std::size_t(__builtin_ctz(unsigned(high)));
                break;
            }
        }
#endif
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        out.append(bytes.data() + i, ascii - i);
        for (i = ascii; i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80; ++i) {
            const char16_t c = table[static_cast<unsigned char>(bytes[i])];
            char utf8[3];
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
                utf8[0] = char(0xC0 | (c >> 6));
                utf8[1] = char(0x80 | (c & 0x3F));
                out.append(utf8, 2);
            } else {
                // Three bytes are enough for any 16-bit unit. U+2500 becomes E2 94 80.
                utf8[0] = char(0xE0 | (c >> 12));
                utf8[1] = char(0x80 | ((c >> 6) & 0x3F));
                utf8[2] = char(0x80 | (c & 0x3F));
                out.append(utf8, 3);
            }
        }
    }
}

std::optional<std::string> utf8ToCodePage(CodePage page, std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t c = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            c = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0Fu;
            length = 3;
        } else {
            return std::nullopt; // no code page of ours reaches past U+FFFF
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (text.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // Each following byte adds six bits. C1 81 gives 0x41, an overlong "A", which the next
            // check refuses.
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms and surrogates are not well-formed.
        if ((length == 2 && c < 0x80) || (length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))))
            return std::nullopt;
        // The cast loses nothing, since three bytes reach at most U+FFFF.
        const auto byte = unicodeToCodePage(page, char16_t(c));
        if (!byte)
            return std::nullopt;
        out += char(*byte);
        i += length;
    }
    return out;
}

} // namespace tavo
