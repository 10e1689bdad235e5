#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The offset and length texts of a record whose numbers are not both in
// plain decimal form (only a damaged index holds such records): they are
// shown and reported as they stand. Views into the loaded index text.
struct NumberTexts {
    std::string_view offset;
    std::string_view length;
};
// Stable addresses: records point into it.
using NumberTextStore = std::deque<NumberTexts>;

// One topic's fields as views into text that their owner keeps: what an index
// line is cut into and written from, and how a topic store keeps the few rows
// its index text cannot give back as they are. Offset and length are 32-bit
// signed byte counts into the list.
struct TopicRecord {
    std::string_view identifier;              // column 0
    std::string_view title;                   // column 1
    std::int32_t offset = 0;                  // column 3
    std::int32_t length = 0;                  // column 4
    const NumberTexts* numberTexts = nullptr; // the texts of numbers not in plain form
    char category = 0;                        // column 2
    bool hasCategory = false;                 // false only in a record from a damaged index

    std::string_view categoryText() const { return { &category, hasCategory ? 1u : 0u }; }
    bool isCategory(char c) const { return hasCategory && category == c; }
    // The offset and length as the grid and the index show them.
    std::string offsetText() const;
    std::string lengthText() const;

    bool operator==(const TopicRecord& other) const;
};

// The master topic table: the records of the open list in file order.
using TopicTable = std::vector<TopicRecord>;

// A record over the given texts, which must outlive it. Numbers not in plain
// decimal form keep their texts in `store`.
TopicRecord recordOfTexts(std::string_view identifier, std::string_view title, std::string_view category, std::string_view offset,
    std::string_view length, NumberTextStore& store);

// A record's five fields as text, in the grid's column order: what tools,
// tests and checks compare, independent of where the record's text lives.
struct TopicFields {
    std::string identifier;
    std::string title;
    std::string category;
    std::string offset;
    std::string length;

    bool operator==(const TopicFields&) const = default;
};
TopicFields fieldsOf(const TopicRecord& record);
std::vector<TopicFields> fieldsOf(const TopicTable& table);

inline constexpr const char* kListInfoIdentifier = "[List Info]";

} // namespace tavo
