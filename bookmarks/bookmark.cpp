/*
 * Turns a bookmark into one line of text and back, in two spellings: tab-separated with backslash
 * escapes, and '|'-separated with percent codes. Writing encodes each text field so that the
 * separator cannot occur inside it, then joins the five fields. Reading therefore splits first and
 * decodes afterwards, through one shared check that accepts a bookmark whole or not at all.
 */
#include "bookmarks/bookmark.h"

#include "text/decimal.h"

#include <vector>

namespace tavo {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Keeps empty fields, so that a count of fields means something: "a||b" gives "a", "" and "b", and
// an empty text gives one empty field. The views point into `text` and live no longer than it.
std::vector<std::string_view> fieldsOf(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return fields;
        start = at + 1;
    }
}

// The backslash is doubled as well; otherwise a path holding a backslash followed by t would come
// back with a tab.
std::string escaped(std::string_view field)
{
    std::string out;
    for (char c : field) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out.push_back(field[i]);
            continue;
        }
        // Steps onto the character after the backslash; the loop's own step then passes it. A
        // backslash at the very end has nothing to escape and refuses the field, as does an
        // unknown letter.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case 't': out.push_back('\t'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case '\\': out.push_back('\\'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::string percentEncoded(std::string_view field)
{
    std::string out;
    for (char c : field) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside the digit
        // table. As unsigned, 0xE9 splits into 14 and 9 and becomes %E9.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-' || c == '/';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        }
    }
    return out;
}

// The value of a hexadecimal digit in either case, or -1 for another character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out.push_back(field[i]);
            continue;
        }
        // Two characters must follow the percent sign: "%41" passes with 2 < 3, "%4" is refused
        // with 2 >= 2.
        if (i + 2 >= field.size())
            return std::nullopt;
        const int high = hexDigit(field[i + 1]);
        const int low = hexDigit(field[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        out.push_back(char(high * 16 + low));
        i += 2;
    }
    return out;
}

// The common end of both readers; `decode` undoes the escaping of a text field and returns nothing
// when it is malformed.
template <class Decode>
std::optional<Bookmark> bookmarkOf(const std::vector<std::string_view>& fields, Decode decode)
{
    if (fields.size() != 5)
        return std::nullopt;
    auto path = decode(fields[0]);
    auto identifier = decode(fields[1]);
    auto title = decode(fields[2]);
    const auto offset = parseDecimal32(fields[3]);
    const auto line = parseDecimal32(fields[4]);
    // An empty identifier or title is accepted, an empty path is not, and neither number may be
    // negative.
    if (!path || path->empty() || !identifier || !title || !offset || !line || *offset < 0 || *line < 0)
        return std::nullopt;
    return Bookmark { std::move(*path), std::move(*identifier), std::move(*title), std::int32_t(*offset), int(*line) };
}

} // namespace

// The line carries no line break of its own.
std::string bookmarkLine(const Bookmark& b)
{
    return escaped(b.listPath) + '\t' + escaped(b.identifier) + '\t' + escaped(b.title) + '\t' + std::to_string(b.offset) + '\t'
        + std::to_string(b.line);
}

std::optional<Bookmark> parseBookmarkLine(std::string_view line)
{
    // Takes off the line end, CR LF included. No field loses anything by it, since breaks within a
    // field are written as escapes.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return bookmarkOf(fieldsOf(line, '\t'), unescaped);
}

std::string bookmarkValue(const Bookmark& b)
{
    return percentEncoded(b.listPath) + '|' + percentEncoded(b.identifier) + '|' + percentEncoded(b.title) + '|'
        + std::to_string(b.offset) + '|' + std::to_string(b.line);
}

std::optional<Bookmark> parseBookmarkValue(std::string_view value)
{
    return bookmarkOf(fieldsOf(value, '|'), percentDecoded);
}

} // namespace tavo
