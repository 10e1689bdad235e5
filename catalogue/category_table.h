#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The 56 categories the program knows, in their fixed order. Row 0 stands for
// all categories and begins with the all-categories character.
inline constexpr int kCategoryRowCount = 56;
inline constexpr char kAllCategoriesChar = '\xB7'; // middle dot in Windows-1252

const std::string& categoryRowText(int row);

// The row of a category character (1 to 55), or -1 when it has none.
int categoryRowOf(char c);

// One presence mark per row of the category table.
class PresenceMarks {
public:
    void clear() { m_marks.fill(false); }
    void setRow(int row);
    void markCategory(std::string_view category); // a character outside the mapping marks nothing
    void markCategory(char category);
    bool isSet(int row) const { return row >= 0 && row < kCategoryRowCount && m_marks[std::size_t(row)]; }

private:
    std::array<bool, kCategoryRowCount> m_marks {};
};

// The entries of the category selector for the marked rows.
std::vector<std::string> BuildCategorySelector(const PresenceMarks& marks);

} // namespace tavo
