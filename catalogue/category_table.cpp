/*
 * Maps category characters to fixed table rows and turns a set of marked rows into the selector's
 * entries. A character becomes a row number in categoryRowOf, PresenceMarks records that row, and
 * BuildCategorySelector reads the marks back in table order. The row arithmetic and the order of
 * the texts depend on each other and must change together.
 */
#include "catalogue/category_table.h"

namespace tavo {

namespace {

const std::array<std::string, kCategoryRowCount>& rows()
{
    // Built once on first use and kept until the program ends, so references handed out by
    // categoryRowText stay valid.
    static const std::array<std::string, kCategoryRowCount> table {
        "\xB7 All categories",
        "A Applications",
        "a Access software (screen readers, etc)",
        "B BIOS",
        "b Vendor-specific BIOS extensions",
        "C CPU-generated",
        "c Caches/spoolers",
        "D DOS kernel",
        "d Disk I/O enhancements",
        "E DOS extenders",
        "e Electronic mail",
        "F FAX",
        "f File manipulation",
        "G Debuggers/debugging tools",
        "g Games",
        "H Hardware",
        "h Vendor-specific hardware",
        "I IBM workstation/terminal emulators",
        "i System info/monitoring",
        "J Japanese",
        "j Joke programs",
        "K Keyboard enhancers",
        "k File/disk compression",
        "L Unknown",
        "l Shells/command interpreters",
        "M Mouse/pointing device",
        "m Memory management",
        "N Network",
        "n Non-traditional input devices",
        "O Other operating systems",
        "o Unknown",
        "P Printer enhancements",
        "p Power management",
        "Q DESQview/TopView and Quarterdeck programs",
        "q Unknown",
        "R Remote control/file access",
        "r Runtime support",
        "S Serial I/O",
        "s Sound/speech",
        "T DOS-based task switchers/multitaskers",
        "t TSR libraries",
        "U Resident utilities",
        "u Emulators",
        "V Video",
        "v Virus/antivirus",
        "W MS Windows",
        "w Unknown",
        "X Expansion bus BIOSes",
        "x Non-volatile config storage",
        "Y Unknown",
        "y Security",
        "Z Unknown",
        "z Unknown",
        "! Information",
        "* Not classified",
        "- Uncategorized",
    };
    return table;
}

} // namespace

const std::string& categoryRowText(int row)
{
    static const std::string none;
    if (row < 0 || row >= kCategoryRowCount)
        return none;
    return rows()[std::size_t(row)];
}

int categoryRowOf(char c)
{
    // Capitals take the odd rows and small letters the even ones: 'B' is 66, giving 2 * 2 - 1 = 3,
    // and 'b' is 98, giving 2 * 2 = 4.
    if (c >= 'A' && c <= 'Z')
        return 2 * (c - 64) - 1;
    if (c >= 'a' && c <= 'z')
        return 2 * (c - 96);
    switch (c) {
    case '!': return 53;
    case '*': return 54;
    case '-': return 55;
    default: return -1;
    }
}

void PresenceMarks::setRow(int row)
{
    // Drops the -1 of an unmapped character and also row 0, which BuildCategorySelector adds by
    // itself.
    if (row >= 1 && row < kCategoryRowCount)
        m_marks[std::size_t(row)] = true;
}

void PresenceMarks::markCategory(std::string_view category)
{
    if (!category.empty())
        setRow(categoryRowOf(category[0]));
}

void PresenceMarks::markCategory(char category)
{
    setRow(categoryRowOf(category));
}

std::vector<std::string> BuildCategorySelector(const PresenceMarks& marks)
{
    std::vector<std::string> entries;
    for (int row = 1; row < kCategoryRowCount; ++row) {
        if (marks.isSet(row))
            entries.push_back(categoryRowText(row));
    }
    // Row 0 is added only for two or more marked rows: marks on 3 and 4 give rows 0, 3 and 4, a
    // mark on 3 alone gives just row 3. With no marks a placeholder entry keeps the result from
    // being empty.
    if (entries.size() >= 2)
        entries.insert(entries.begin(), categoryRowText(0));
    else if (entries.empty())
        entries.push_back(std::string(1, kAllCategoriesChar) + " No categories available");
    return entries;
}

} // namespace tavo
