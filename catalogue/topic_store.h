#pragma once

#include "catalogue/text_arena.h"
#include "catalogue/topic_record.h"
#include "platform/page_buffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// A master topic table with the text its rows are cut from. Readers ask it
// for a row's fields by the row's number; how a row is kept is its own
// affair. Shared, so that a topic view made from one list keeps its rows
// alive while the catalogue already holds the next list's.
//
// The text is the index text: an index file's bytes as read, or the lines a
// scan wrote, byte for byte what its index file holds. A row keeps its
// line's position in it (32 bits), its offset and length, and its category
// beside it; the identifier and title are cut from the line when asked.
// Rows that the line cannot give back as they are (a damaged index line, a
// field holding a separator byte, rows made from fields) keep their fields
// in a side table.
class TopicStore {
public:
    TopicStore() = default;
    TopicStore(TopicStore&&) = default;
    TopicStore& operator=(TopicStore&&) = default;
    // The text's and rows' pages are kept for the next index read (PageBuffer::letGo).
    ~TopicStore();

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }

    std::string_view identifier(std::size_t i) const; // column 0
    std::string_view title(std::size_t i) const;      // column 1
    // The category as shown: one byte, or nothing in a row from a damaged index.
    std::string_view category(std::size_t i) const // column 2
    {
        const Row& r = m_rows[i];
        return isLoose(r) ? loose(r).categoryText() : std::string_view(m_categories.data() + i, 1);
    }
    bool hasCategory(std::size_t i) const { return !isLoose(m_rows[i]) || loose(m_rows[i]).hasCategory; }
    // The category byte, 0 where there is none.
    char categoryByte(std::size_t i) const { return m_categories[i]; }
    bool isCategory(std::size_t i, char c) const { return m_categories[i] == c && hasCategory(i); }
    // The offset and length as numbers; 0 where a damaged index holds no number.
    std::int32_t offset(std::size_t i) const // column 3
    {
        const Row& r = m_rows[i];
        return isLoose(r) ? loose(r).offset : r.offset;
    }
    std::int32_t length(std::size_t i) const // column 4
    {
        const Row& r = m_rows[i];
        return isLoose(r) ? loose(r).length : r.length;
    }
    // The texts of numbers not in plain decimal form (only a damaged index
    // holds such rows), null for every other row.
    const NumberTexts* numberTexts(std::size_t i) const
    {
        const Row& r = m_rows[i];
        return isLoose(r) ? loose(r).numberTexts : nullptr;
    }
    // The offset and length as the grid and the index show them.
    std::string offsetText(std::size_t i) const;
    std::string lengthText(std::size_t i) const;
    TopicFields fields(std::size_t i) const;

    // Each row's category byte (0 where it has none), in table order: a
    // category is chosen by a pass over these, not over the rows.
    const std::string& categories() const { return m_categories; }

    // The first row whose offset is not below `at`, for a table in file order.
    std::size_t firstAtOrAfter(std::int64_t at) const;

    // The index text: for a scanned list, exactly what its index file holds.
    std::string_view indexText() const { return m_text.view(); }
    // The index text grows only while it stays addressable by a row.
    static constexpr std::size_t kMaxIndexText = 0xFFFFFFFFu;

    // Rows appended in order.
    void reserve(std::size_t rows, std::size_t textBytes = 0);
    // A topic the scan found: its index line is added to the text. False
    // when the text would outgrow kMaxIndexText (nothing is added then).
    bool appendTopic(std::string_view identifier, char category, std::int32_t offset, std::int32_t length,
        std::string_view title);
    // The rows a scan appended to each of `pieces` (appendTopic), in turn,
    // after these: their index text follows this one's. Each piece is
    // copied on a thread of its own and emptied. False when the text would
    // outgrow kMaxIndexText (nothing is added then).
    bool appendPieces(std::vector<TopicStore>& pieces);
    // A row of fields that must outlive the store (in text(), say); no index
    // line is written for it.
    void append(const TopicRecord& record);
    // Cuts the rows from the index text `bytes` (which the store keeps):
    // `lines` lines from byte `from` on (a set of parts' stamp comes before
    // them), with fn(i) called before line i. Gives whether any line had an
    // index line's form (hasIndexLineForm).
    template <class BeforeLine>
    bool cutIndexText(PageBuffer bytes, std::size_t lines, BeforeLine&& beforeLine, std::size_t from = 0);
    TextArena& text() { return m_arena; }
    NumberTextStore& numberTextStore() { return m_numberTexts; }

private:
    // A row cut from a line of the text, or, when `length` is negative, one
    // of the side table's, `offset` its place there.
    struct Row {
        std::uint32_t line;
        std::int32_t offset;
        std::int32_t length;
    };
    static_assert(sizeof(Row) == 12);
    static bool isLoose(const Row& r) { return r.length < 0; }
    const TopicRecord& loose(const Row& r) const { return m_loose[std::size_t(r.offset)]; }
    void appendLoose(std::uint32_t line, const TopicRecord& record);
    // Where the line of row i ends, its line end excluded.
    std::size_t lineEnd(std::size_t i) const;
    // Cuts one line starting at `p`, gives the start of the next.
    const char* cutLine(const char* p, const char* end, bool& formed);

    PageBuffer m_text;
    std::size_t m_lastLineEnd = 0; // lineEnd() of the last row
    PageVector<Row> m_rows;
    std::string m_categories;
    std::vector<TopicRecord> m_loose;
    TextArena m_arena;
    NumberTextStore m_numberTexts;
};

template <class BeforeLine>
bool TopicStore::cutIndexText(PageBuffer bytes, std::size_t lines, BeforeLine&& beforeLine, std::size_t from)
{
    m_text = std::move(bytes);
    m_rows.reserveReusing(lines);
    m_categories.reserve(lines);
    const char* p = m_text.data() + from;
    const char* const end = m_text.data() + m_text.size();
    bool formed = false;
    for (std::size_t i = 0; i < lines; ++i) {
        beforeLine(i);
        p = cutLine(p, end, formed);
    }
    return formed;
}

using SharedTopicStore = std::shared_ptr<const TopicStore>;

// Every row's fields as text, in table order: what tools, tests and checks compare.
std::vector<TopicFields> fieldsOf(const TopicStore& store);

// A store of these rows, their texts copied into it: for rows that come from
// no list (a help file's, a test's).
std::shared_ptr<TopicStore> storeOfFields(const std::vector<TopicFields>& rows);

} // namespace tavo
