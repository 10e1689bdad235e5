#pragma once

#include "catalogue/text_arena.h"
#include "catalogue/topic_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

class ListCatalogue;

// A master topic table with the text its records point into. Readers ask it
// for a row's fields by the row's number; how a row is kept is its own
// affair. Shared, so that a topic view made from one list keeps its rows
// alive while the catalogue already holds the next list's.
class TopicStore {
public:
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    std::string_view identifier(std::size_t i) const { return m_records[i].identifier; } // column 0
    std::string_view title(std::size_t i) const { return m_records[i].title; }           // column 1
    // The category as shown: one byte, or nothing in a row from a damaged index.
    std::string_view category(std::size_t i) const { return m_records[i].categoryText(); } // column 2
    bool hasCategory(std::size_t i) const { return m_records[i].hasCategory; }
    // The category byte, 0 where there is none.
    char categoryByte(std::size_t i) const { return m_records[i].category; }
    bool isCategory(std::size_t i, char c) const { return m_records[i].isCategory(c); }
    // The offset and length as numbers; 0 where a damaged index holds no number.
    std::int32_t offset(std::size_t i) const { return m_records[i].offset; } // column 3
    std::int32_t length(std::size_t i) const { return m_records[i].length; } // column 4
    // The texts of numbers not in plain decimal form (only a damaged index
    // holds such rows), null for every other row.
    const NumberTexts* numberTexts(std::size_t i) const { return m_records[i].numberTexts; }
    // The offset and length as the grid and the index show them.
    std::string offsetText(std::size_t i) const { return m_records[i].offsetText(); }
    std::string lengthText(std::size_t i) const { return m_records[i].lengthText(); }
    TopicFields fields(std::size_t i) const { return fieldsOf(m_records[i]); }

    // Each row's category byte (0 where it has none), in table order: a
    // category is chosen by a pass over these, not over the rows.
    const std::string& categories() const { return m_categories; }

    // The first row whose offset is not below `at`, for a table in file order.
    std::size_t firstAtOrAfter(std::int64_t at) const;

    // Rows appended in order; their texts must live in `text()` or outlive the store.
    void reserve(std::size_t n);
    void append(const TopicRecord& record);
    TextArena& text() { return m_text; }
    NumberTextStore& numberTextStore() { return m_numberTexts; }

private:
    friend class ListCatalogue;

    TextArena m_text;
    NumberTextStore m_numberTexts;
    std::vector<TopicRecord> m_records;
    std::string m_categories;
};

using SharedTopicStore = std::shared_ptr<const TopicStore>;

// Every row's fields as text, in table order: what tools, tests and checks compare.
std::vector<TopicFields> fieldsOf(const TopicStore& store);

// A store of these rows, their texts copied into it: for rows that come from
// no list (a help file's, a test's).
std::shared_ptr<TopicStore> storeOfFields(const std::vector<TopicFields>& rows);

} // namespace tavo
