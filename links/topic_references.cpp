#include "links/topic_references.h"

#include "links/link_target.h"
#include "text/lines.h"

#include <algorithm>

namespace tavo {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isAlnum(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr std::string_view kSeeAlso = "SeeAlso:";

// The length of a table reference at `at` ('#' there), or 0.
std::size_t tableReferenceAt(std::string_view line, std::size_t at)
{
    std::size_t i = at + 1;
    std::size_t digits = 5;
    if (i < line.size() && !isDigit(line[i])) {
        switch (line[i]) {
        case 'P':
        case 'M':
        case 'C':
        case 'F':
        case 'I':
        case 'R':
        case 'S': break;
        default: return 0;
        }
        ++i;
        digits = 4;
    }
    for (std::size_t d = 0; d < digits; ++d, ++i)
        if (i >= line.size() || !isDigit(line[i]))
            return 0;
    if (i < line.size() && isAlnum(line[i]))
        return 0;
    return i - at;
}

void tableReferences(std::string_view line, int number, std::size_t from, std::size_t to, std::vector<TopicReference>& out)
{
    for (std::size_t at = line.find('#', from); at < to && at != std::string_view::npos; at = line.find('#', at + 1)) {
        if (at > 0 && isAlnum(line[at - 1]))
            continue;
        if (const std::size_t length = tableReferenceAt(line, at); length && at + length <= to)
            out.push_back({ number, at, length, line.substr(at, length), true });
    }
}

char lowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// "see" or "also" at `at`, as a word of its own followed by a blank.
bool wordAt(std::string_view line, std::size_t at, std::string_view word)
{
    if (at + word.size() >= line.size() || (at > 0 && isAlnum(line[at - 1])))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerChar(line[at + i]) != word[i])
            return false;
    return isBlank(line[at + word.size()]);
}

// Cutting a target back word by word finds "INT 21/AH=4Ch" in "INT 21/AH=4Ch
// for the format"; a few words are enough, and a damaged line stays cheap.
constexpr int kMostWordsDropped = 6;

// A target in running text: it runs from after "see" or "see also" to the
// closing parenthesis, comma, semicolon or line end outside quotes; words
// after the target itself and a sentence's full stop are not part of it.
void runningTextReferences(std::string_view line, int number, std::vector<TopicReference>& out)
{
    for (std::size_t at = 0; at + 3 < line.size(); ++at) {
        if (lowerChar(line[at]) != 's' || !wordAt(line, at, "see"))
            continue;
        std::size_t start = at + 3;
        while (start < line.size() && isBlank(line[start]))
            ++start;
        if (wordAt(line, start, "also")) {
            start += 4;
            while (start < line.size() && isBlank(line[start]))
                ++start;
        }
        std::size_t end = start;
        bool quoted = false;
        while (end < line.size() && end - start <= kMaxTargetLength) {
            const char c = line[end];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == ')' || c == ',' || c == ';'))
                break;
            ++end;
        }
        if (end - start > kMaxTargetLength)
            continue;
        std::string_view text = line.substr(start, end - start);
        LinkTarget target;
        for (int dropped = 0; dropped <= kMostWordsDropped; ++dropped) {
            while (!text.empty() && (isBlank(text.back()) || text.back() == '.'))
                text.remove_suffix(1);
            if (text.empty())
                break;
            if (parseLinkTarget(text, target)) {
                // A table is named as the lists write one ("#P0123", never "#p0123").
                const bool table = target.kind == LinkTarget::Kind::Table;
                if (table && tableReferenceAt(text, 0) == 0)
                    break;
                out.push_back({ number, start, text.size(), text, table, true });
                at = start + text.size() - 1;
                break;
            }
            const std::size_t blank = text.find_last_of(" \t");
            if (blank == std::string_view::npos)
                break;
            text = text.substr(0, blank);
        }
    }
}

} // namespace

std::vector<std::string_view> splitTargets(std::string_view list, std::vector<std::size_t>* offsets)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    bool quoted = false;
    auto piece = [&](std::size_t end) {
        std::size_t b = start, e = end;
        while (b < e && isBlank(list[b]))
            ++b;
        while (e > b && isBlank(list[e - 1]))
            --e;
        if (e > b) {
            pieces.push_back(list.substr(b, e - b));
            // Pushed together with the piece, so that both vectors keep the same indices even
            // where empty pieces are left out.
            if (offsets)
                offsets->push_back(b);
        }
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The quotes stay in the piece: "a,b", c gives "a,b" with its quotes at offset 0 and c at
        // 7. After an unclosed quote the remaining commas no longer split.
        if (list[i] == '"')
            quoted = !quoted;
        else if (list[i] == ',' && !quoted) {
            piece(i);
            start = i + 1;
        }
    }
    piece(list.size());
    return pieces;
}

std::vector<TopicReference> topicReferences(const std::vector<std::string_view>& lines)
{
    std::vector<TopicReference> out;
    bool seeAlsoGoesOn = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const int number = int(n);
        std::size_t listStart = std::string_view::npos;
        if (line.substr(0, kSeeAlso.size()) == kSeeAlso)
            listStart = kSeeAlso.size();
        else if (seeAlsoGoesOn && !line.empty() && isBlank(line[0]))
            listStart = 0;
        seeAlsoGoesOn = false;
        if (listStart == std::string_view::npos) {
            std::vector<TopicReference> tables, seen;
            tableReferences(line, number, 0, line.size(), tables);
            runningTextReferences(line, number, seen);
            // A table reference inside a running-text target is part of it
            // ("see #00902 at INT 1A/AX=B10Ah").
            std::size_t next = 0;
            for (const TopicReference& table : tables) {
                while (next < seen.size() && seen[next].column + seen[next].length <= table.column)
                    out.push_back(seen[next++]);
                if (next < seen.size() && seen[next].column <= table.column)
                    continue;
                out.push_back(table);
            }
            out.insert(out.end(), seen.begin() + std::ptrdiff_t(next), seen.end());
            continue;
        }
        const std::string_view list = line.substr(listStart);
        std::vector<std::size_t> offsets;
        const std::vector<std::string_view> pieces = splitTargets(list, &offsets);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::size_t column = listStart + offsets[i];
            if (pieces[i].front() == '#') {
                // A table target; any table reference inside another target
                // ("... see #01234") is found on its own.
                out.push_back({ number, column, pieces[i].size(), pieces[i], true });
                continue;
            }
            out.push_back({ number, column, pieces[i].size(), pieces[i], false });
        }
        // A list that ends in a comma goes on in the next, indented, line.
        std::string_view rest = list;
        while (!rest.empty() && isBlank(rest.back()))
            rest.remove_suffix(1);
        seeAlsoGoesOn = !rest.empty() && rest.back() == ',';
    }
    return out;
}

std::vector<TopicReference> topicReferences(std::string_view topic)
{
    return topicReferences(topicLines(topic));
}

} // namespace tavo
