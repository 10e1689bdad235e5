/*
 * Searches topic rows for a text, byte by byte. Both row walks prepare one TopicMatcher, which
 * puts each row together in a reused buffer, and stop at the first row whose position is not 0.
 * Pattern and row are folded to upper case together or not at all, so a plain find settles the
 * match.
 */
#include "find/topic_search.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavo {

namespace {

constexpr bool hasAsciiLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const char u = upperAsciiChar(c);
        return u >= 'A' && u <= 'Z';
    });
}

// Eight bytes at a time: a byte is upper-cased when it is below 128 and
// lies in a-z; bit 0x20 is then cleared.
std::uint64_t upperEight(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    // Without its top bit a byte is at most 0x7F, and 0x7F + 0x1F = 0x9E, so no sum carries into
    // the next byte.
    const std::uint64_t low7 = x & ~high;
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * ones;
    const std::uint64_t aboveZ = low7 + (0x7F - 'z') * ones;
    // For 'a' (0x61) the sums are 0x80 and 0x66: the top bits differ and mark a letter. For '{'
    // (0x7B) they are 0x9A and 0x80 and cancel out.
    const std::uint64_t lower = (atLeastA ^ aboveZ) & ~x & high;
    return x ^ (lower >> 2);
}

void appendFolded(std::string& out, std::string_view in)
{
    const std::size_t at = out.size();
    out.resize(at + in.size());
    const char* from = in.data();
    char* to = out.data() + at;
    std::size_t i = 0;
    for (; i + 8 <= in.size(); i += 8) {
        std::uint64_t chunk;
        // memcpy works at any alignment, and byte order does not matter since each byte is folded
        // alone.
        std::memcpy(&chunk, from + i, 8);
        chunk = upperEight(chunk);
        std::memcpy(to + i, &chunk, 8);
    }
    for (; i < in.size(); ++i)
        to[i] = upperAsciiChar(from[i]);
}

bool isWordAt(std::string_view text, std::size_t i)
{
    return i < text.size() && isWordCharacter(static_cast<unsigned char>(text[i]));
}

} // namespace

TopicMatcher::TopicMatcher(std::string_view text, TopicSearchOptions options)
    // Without letters in the text, case cannot matter and the row need not be folded.
    : m_fold(!options.matchCase && hasAsciiLetter(text))
    , m_wholeWords(options.wholeWords)
{
    if (m_fold)
        appendFolded(m_pattern, text);
    else
        m_pattern.assign(text);
    m_row.reserve(256);
}

std::size_t TopicMatcher::position(std::string_view identifier, std::string_view title)
{
    // An empty text would be found at 0 in every row; here it hits none.
    if (m_pattern.empty())
        return 0;
    const std::size_t rowLength = identifier.size() + 1 + title.size();
    if (m_pattern.size() > rowLength)
        return 0;
    m_row.clear();
    if (m_fold) {
        appendFolded(m_row, identifier);
        m_row.push_back(' ');
        appendFolded(m_row, title);
    } else {
        m_row.append(identifier).append(1, ' ').append(title);
    }
    const std::string_view row(m_row);
    const std::size_t at = row.find(m_pattern);
    if (at == std::string_view::npos)
        return 0;
    if (m_wholeWords) {
        // Folding keeps every byte's word class, so the folded row will do.
        const std::size_t end = at + m_pattern.size();
        // An edge counts only where the pattern has a word byte: "cat" in "concat" follows 'n' and
        // is rejected, "-cat" in "con-cat" passes.
        if (at > 0 && isWordAt(row, at) && isWordAt(row, at - 1))
            return 0;
        if (isWordAt(row, end) && isWordAt(row, end - 1))
            return 0;
    }
    return at + 1;
}

int findTopicRow(const TopicRows& rows, int start, std::string_view text, TopicSearchOptions options)
{
    TopicMatcher matcher(text, options);
    const int count = rows.rowCount();
    for (int r = std::max(start, 0); r < count; ++r) {
        if (matcher.matches(rows.row(r)))
            return r;
    }
    return -1;
}

int findTopicRowBefore(const TopicRows& rows, int before, std::string_view text, TopicSearchOptions options)
{
    TopicMatcher matcher(text, options);
    for (int r = std::min(before, rows.rowCount()) - 1; r >= 0; --r) {
        if (matcher.matches(rows.row(r)))
            return r;
    }
    return -1;
}

TopicSearchOutcome searchTopicView(const TopicRows& rows, int start, std::string_view text, TopicSearchOptions options)
{
    const int hit = findTopicRow(rows, start, text, options);
    // A hit in the last row gives a start equal to the row count, from which a further search
    // examines nothing.
    return { hit, hit < 0 ? 0 : hit + 1 };
}

} // namespace tavo
