/*
 * Finds the names that an entry's text refers to and builds the form in which such names are
 * compared. Each line is searched for names in angle brackets, then for a "see also" list, which
 * can run on over several lines; both kinds pass through the same trimming and length test. The
 * two searches add to one list out of order, so it is sorted by place at the end.
 */
#include "links/entry_references.h"

#include "text/ascii_case.h"

#include <algorithm>

namespace tavo {

namespace {

constexpr std::size_t kLongestName = 40;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isWordChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The column moves on with each leading blank dropped, so it still points at the name's first
// character. A text starting with '<' is refused because angleReferences has already added the
// name inside: from "See also <POP CS>, Real Mode." the list adds only "Real Mode".
void addTrimmed(std::vector<TopicReference>& out, int line, std::string_view text, std::size_t column)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
        ++column;
    }
    while (!text.empty() && (isBlank(text.back()) || text.back() == '.'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > kLongestName || text.front() == '<')
        return;
    out.push_back({ line, column, text.size(), text, false });
}

void angleReferences(std::vector<TopicReference>& out, int number, std::string_view line)
{
    for (std::size_t open = line.find('<'); open != std::string_view::npos; open = line.find('<', open + 1)) {
        const std::size_t close = line.find('>', open + 1);
        if (close == std::string_view::npos)
            return;
        const std::string_view name = line.substr(open + 1, close - open - 1);
        // In "a < b <POP CS>" the first '<' pairs with the only '>', so this name is skipped and
        // the search goes on from the inner bracket.
        if (name.find('<') != std::string_view::npos)
            continue;
        addTrimmed(out, number, name, open + 1);
    }
}

// Where "see also" starts in the line, as words of their own; npos if nowhere.
std::size_t seeAlsoAt(std::string_view line)
{
    constexpr std::string_view kSeeAlso = "SEE ALSO";
    for (std::size_t at = 0; at + kSeeAlso.size() <= line.size(); ++at) {
        if (at > 0 && isWordChar(line[at - 1]))
            continue;
        bool same = true;
        for (std::size_t i = 0; i < kSeeAlso.size() && same; ++i)
            same = upperAsciiChar(line[at + i]) == kSeeAlso[i];
        if (same && (at + kSeeAlso.size() == line.size() || !isWordChar(line[at + kSeeAlso.size()])))
            return at;
    }
    return std::string_view::npos;
}

// Adds the names of a list that starts at `from`; true when it goes on in the next line.
bool listReferences(std::vector<TopicReference>& out, int number, std::string_view line, std::size_t from)
{
    std::size_t end = line.size();
    // The sentence ends at a full stop followed by a blank or the line's end.
    for (std::size_t i = from; i < line.size(); ++i)
        if (line[i] == '.' && (i + 1 == line.size() || isBlank(line[i + 1]))) {
            end = i;
            break;
        }
    std::size_t start = from;
    for (std::size_t i = from; i <= end; ++i) {
        // The end counts as a last comma, so the final name is added too. It is tested first
        // because line[end] may lie past the line.
        if (i == end || line[i] == ',') {
            addTrimmed(out, number, line.substr(start, i - start), start);
            start = i + 1;
        }
    }
    std::string_view rest = line.substr(from, end - from);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    // Only a comma at the line's end, trailing blanks aside, carries the list on; an earlier full
    // stop or a blank line ends it.
    return end == line.size() && !rest.empty() && rest.back() == ',';
}

} // namespace

// A blank is added only after other text, which drops leading blanks and shortens runs to one: "
// High  memory area. " becomes "HIGH MEMORY AREA". A name of only blanks and full stops gives an
// empty key.
std::string entryKey(std::string_view name)
{
    std::string key;
    for (char c : name) {
        if (isBlank(c)) {
            if (!key.empty() && key.back() != ' ')
                key.push_back(' ');
        } else {
            key.push_back(upperAsciiChar(c));
        }
    }
    while (!key.empty() && (key.back() == ' ' || key.back() == '.'))
        key.pop_back();
    return key;
}

std::vector<TopicReference> entryReferences(const std::vector<std::string_view>& lines)
{
    std::vector<TopicReference> out;
    bool goesOn = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const int number = int(n);
        angleReferences(out, number, line);
        if (goesOn) {
            goesOn = listReferences(out, number, line, 0);
            continue;
        }
        const std::size_t at = seeAlsoAt(line);
        if (at == std::string_view::npos)
            continue;
        std::size_t from = at + 8;
        if (from < line.size() && line[from] == ':')
            ++from;
        goesOn = listReferences(out, number, line, from);
    }
    std::stable_sort(out.begin(), out.end(), [](const TopicReference& a, const TopicReference& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}

} // namespace tavo
