#include "fulltext/line_regex.h"

namespace tavo {

namespace {

// Whether anything but the closing of groups and branches follows `at`.
bool patternGoesOn(std::string_view text, std::size_t at)
{
    return text.find_first_not_of(")|", at) != std::string_view::npos;
}

bool isFlag(char c)
{
    return c == 'i' || c == 'm' || c == 's' || c == 'U' || c == '-';
}

// "(?flags)" or "(?flags:" at `i`, with the m turned off by the user
// dropped: on a line alone multi-line mode changes nothing, in a block it
// would make ^ and $ the block's ends. Returns the bytes of `text` used.
std::size_t flagGroup(std::string_view text, std::size_t i, std::string& out)
{
    std::size_t j = i + 2;
    while (j < text.size() && isFlag(text[j]))
        ++j;
    if (j == i + 2 || j >= text.size() || (text[j] != ')' && text[j] != ':'))
        return 0;
    const std::string_view flags = text.substr(i + 2, j - (i + 2));
    const std::size_t minus = flags.find('-');
    std::string kept(flags.substr(0, minus));
    if (minus != std::string_view::npos) {
        std::string off;
        for (const char f : flags.substr(minus + 1))
            if (f != 'm')
                off += f;
        if (!off.empty())
            kept += "-" + off;
    }
    out += "(?";
    out += kept;
    out += text[j];
    return j + 1 - i;
}

} // namespace

LineRegex lineRegexOf(std::string_view text)
{
    LineRegex r;
    std::string& out = r.expression;
    out.reserve(text.size() + 16);
    bool inClass = false;
    std::size_t classBody = 0; // where a ] would still be a member
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char e = text[i + 1];
            if (!inClass && e == 'Q') {
                // Quoted up to the first \E; one left open is closed here, or it would quote what follows it.
                const std::size_t close = text.find("\\E", i + 2);
                if (close == std::string_view::npos) {
                    out.append(text.substr(i));
                    out += "\\E";
                    break;
                }
                out.append(text.substr(i, close + 2 - i));
                i = close + 2;
                continue;
            }
            if (!inClass && e == 'C') {
                r.error = "\\C (any byte) is not supported: a hit lies within one line; use . for any character.";
                return r;
            }
            // The text's start and end are the line's, not the block's.
            if (!inClass && e == 'A') {
                out += '^';
                i += 2;
                continue;
            }
            if (!inClass && e == 'z') {
                out += "(?:\\r?$)";
                r.endBeforeMore = r.endBeforeMore || patternGoesOn(text, i + 2);
                i += 2;
                continue;
            }
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (inClass) {
            if (c == '[' && i + 1 < text.size() && text[i + 1] == ':') {
                // A named class, [:alpha:], goes whole.
                const std::size_t close = text.find(":]", i + 2);
                if (close != std::string_view::npos) {
                    out.append(text.substr(i, close + 2 - i));
                    i = close + 2;
                    continue;
                }
            }
            if (c == ']' && i != classBody)
                inClass = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '[') {
            inClass = true;
            classBody = i + 1 < text.size() && text[i + 1] == '^' ? i + 2 : i + 1;
            out.append(text.substr(i, classBody - i));
            i = classBody;
            continue;
        }
        if (c == '$') {
            // The lists' lines end in CR LF: $ stands before the CR too. The
            // CR such a match takes is cut off with the rest of the line end.
            out += "(?:\\r?$)";
            r.endBeforeMore = r.endBeforeMore || patternGoesOn(text, i + 1);
            ++i;
            continue;
        }
        if (c == '(' && i + 1 < text.size() && text[i + 1] == '?') {
            if (const std::size_t used = flagGroup(text, i, out)) {
                i += used;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return r;
}

} // namespace tavo
