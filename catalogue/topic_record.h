#pragma once

#include <string>
#include <vector>

namespace tavo {

// One topic of a list, as text fields in the grid's column order. Offset and
// length are the decimal text of 32-bit signed byte counts into the list.
struct TopicRecord {
    std::string identifier; // column 0
    std::string title;      // column 1
    std::string category;   // column 2: one character (empty only from a damaged index)
    std::string offset;     // column 3
    std::string length;     // column 4

    bool operator==(const TopicRecord&) const = default;
};

// The master topic table: the records of the open list in file order.
using TopicTable = std::vector<TopicRecord>;

inline constexpr const char* kListInfoIdentifier = "[List Info]";

} // namespace tavo
