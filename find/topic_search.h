#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavo {

// One row of the topic view as the search sees it. The row text is
// identifier + one blank + title.
struct TopicRowText {
    std::string_view identifier;
    std::string_view title;
};

// The rows to search, read one at a time, so that the search does not care
// how the view stores its records.
class TopicRows {
public:
    virtual ~TopicRows() = default;
    virtual int rowCount() const = 0;
    virtual TopicRowText row(int index) const = 0;
};

// Any indexable container of records with `identifier` and `title` members.
template <class Table>
class RecordRows : public TopicRows {
public:
    explicit RecordRows(const Table& table)
        : m_table(table)
    {
    }
    int rowCount() const override { return int(m_table.size()); }
    TopicRowText row(int index) const override
    {
        const auto& record = m_table[std::size_t(index)];
        return { std::string_view(record.identifier), std::string_view(record.title) };
    }

private:
    const Table& m_table;
};

struct TopicSearchOptions {
    bool matchCase = false;
    bool wholeWords = false;
};

// Digits, ASCII letters and the bytes 192-255.
constexpr bool isWordCharacter(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 192;
}

// The search text prepared once for many rows. Matching folds the row into a
// buffer that is reused from row to row, so a search allocates nothing per row.
class TopicMatcher {
public:
    TopicMatcher(std::string_view text, TopicSearchOptions options);

    // The accepted first occurrence in the row text, counted from 1; 0 when
    // there is none. Only the first occurrence is ever examined: when the
    // whole-word rule rejects it, the row has no hit.
    std::size_t position(std::string_view identifier, std::string_view title);
    bool matches(TopicRowText row) { return position(row.identifier, row.title) != 0; }

private:
    std::string m_pattern; // folded when case does not matter
    bool m_fold;
    bool m_wholeWords;
    std::string m_row;
};

// The first row from `start` on that holds the text, or -1. A start beyond
// the last row examines nothing.
int findTopicRow(const TopicRows& rows, int start, std::string_view text, TopicSearchOptions options);

// The last row before `before` that holds the text, or -1; a `before`
// beyond the last row examines every row.
int findTopicRowBefore(const TopicRows& rows, int before, std::string_view text, TopicSearchOptions options);

// Where the next search begins after one that started at `start`: the row
// after a hit, or 0 after a miss.
struct TopicSearchOutcome {
    int hitRow = -1;
    int nextStart = 0;
};
TopicSearchOutcome searchTopicView(const TopicRows& rows, int start, std::string_view text, TopicSearchOptions options);

} // namespace tavo
