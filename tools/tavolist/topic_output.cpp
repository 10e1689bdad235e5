/*
 * Turns rows of a topic store into the text that a command prints, as tab-separated lines or as a
 * JSON array. The options set the format and code page on the object itself, so they must be
 * parsed before print is called. The text form passes the stored bytes on, and the JSON form
 * decodes each string to UTF-8 before escaping it.
 */
#include "topic_output.h"

#include "command_support.h"

namespace tavo::tavolist {

// The handlers capture this object's address, so it must stay where it is until the parsing is
// done. A handler returns nothing when it accepts the value, or else the message to show.
std::vector<CommandOption> TopicOutput::options()
{
    return {
        { "--format", "--format needs text or json",
            [this](const std::string& value) -> std::optional<std::string> {
                if (value == "text")
                    format = Format::Text;
                else if (value == "json")
                    format = Format::Json;
                else
                    return "unknown format " + value + " (text or json)";
                return std::nullopt;
            } },
        { "--codepage", "--codepage needs 437 or 1252",
            [this](const std::string& value) -> std::optional<std::string> {
                const auto page = codePageFromText(value);
                // An unknown page leaves the earlier setting untouched.
                if (!page)
                    return "unknown code page " + value + " (437 or 1252)";
                codePage = *page;
                return std::nullopt;
            } },
    };
}

void appendJsonString(std::string& out, std::string_view utf8)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : utf8) {
        // Taken as unsigned because a plain char may be negative from 0x80 up, and the bytes of a
        // UTF-8 sequence would then pass for control characters below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7F) {
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

// With a text given, the number is printed as a quoted string and the value is ignored; a null
// text prints the value.
void appendNumber(std::string& out, std::int32_t value, const std::string_view* text, CodePage page)
{
    if (text)
        appendJsonString(out, codePageToUtf8(page, *text));
    else
        out += std::to_string(value);
}

} // namespace

std::string TopicOutput::print(const TopicStore& store) const
{
    // Lists every row in store order, 0, 1, 2 and so on, so that the other overload does all the
    // printing.
    std::vector<std::int32_t> rows(store.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::int32_t(i);
    return print(store, rows);
}

std::string TopicOutput::print(const TopicStore& store, const std::vector<std::int32_t>& rows) const
{
    std::string out;
    if (format == Format::Text) {
        for (const std::int32_t r : rows)
            appendTopicLine(out, store, std::size_t(r));
        return out;
    }
    // One topic a line, so that the output also reads well and greps.
    out += '[';
    bool first = true;
    for (const std::int32_t row : rows) {
        const std::size_t r = std::size_t(row);
        const NumberTexts* texts = store.numberTexts(r);
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"id\":";
        appendJsonString(out, codePageToUtf8(codePage, store.identifier(r)));
        out += ",\"category\":";
        appendJsonString(out, codePageToUtf8(codePage, store.category(r)));
        // A damaged index's number that is not in plain form stays a string, as it stands.
        out += ",\"offset\":";
        appendNumber(out, store.offset(r), texts ? &texts->offset : nullptr, codePage);
        out += ",\"length\":";
        appendNumber(out, store.length(r), texts ? &texts->length : nullptr, codePage);
        out += ",\"title\":";
        appendJsonString(out, codePageToUtf8(codePage, store.title(r)));
        out += '}';
    }
    // With no rows the opening bracket is closed at once, giving "[]"; otherwise the last object
    // still lacks its line end.
    out += first ? "]\n" : "\n]\n";
    return out;
}

} // namespace tavo::tavolist
