// The category table: its rows, the character-to-row mapping, the selector entries.

#include "support/catalogue_records.h"
#include "support/list_files.h"

#include "catalogue/category_table.h"

#include <QTest>

using tavo::BuildCategorySelector;
using tavo::categoryRowOf;
using tavo::categoryRowText;
using tavo::PresenceMarks;

// Checks that category characters, table rows and selector entries agree with one another. Row 0
// stands for all categories, the letters run from A in row 1 to z in row 52 with each capital just
// before its small letter, and !, * and - close the table. A character is turned into a row, the
// rows are gathered as presence marks, and the selector entries are built from the marks in row
// order. The tests share no state, so they can run in any order.
class CategoryTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowTexts_data();
    void rowTexts();
    void rowCount();
    void mapping_data();
    void mapping();
    void mappingMatchesRowTexts();
    void presenceMarks();
    void selector_data();
    void selector();
};

void CategoryTableTest::rowTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");

    // A capital stands at row 1 + 2 * its place in the alphabet, counted from 0, and its small
    // letter one row further. Q has place 16 and so row 33; x has place 23 and so row 48.
    QTest::newRow("0") << 0 << QByteArray("\xB7 All categories");
    QTest::newRow("1") << 1 << QByteArray("A Applications");
    QTest::newRow("2") << 2 << QByteArray("a Access software (screen readers, etc)");
    QTest::newRow("3") << 3 << QByteArray("B BIOS");
    QTest::newRow("4") << 4 << QByteArray("b Vendor-specific BIOS extensions");
    QTest::newRow("8") << 8 << QByteArray("d Disk I/O enhancements");
    QTest::newRow("23") << 23 << QByteArray("L Unknown");
    QTest::newRow("28") << 28 << QByteArray("n Non-traditional input devices");
    QTest::newRow("33") << 33 << QByteArray("Q DESQview/TopView and Quarterdeck programs");
    QTest::newRow("39") << 39 << QByteArray("T DOS-based task switchers/multitaskers");
    QTest::newRow("48") << 48 << QByteArray("x Non-volatile config storage");
    QTest::newRow("52") << 52 << QByteArray("z Unknown");
    QTest::newRow("53") << 53 << QByteArray("! Information");
    QTest::newRow("54") << 54 << QByteArray("* Not classified");
    QTest::newRow("55") << 55 << QByteArray("- Uncategorized");
}

void CategoryTableTest::rowTexts()
{
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(categoryRowText(row)), text);
}

void CategoryTableTest::rowCount()
{
    // One row for all categories, 52 for the letters and 3 for the signs make 56, so the valid
    // rows are 0 to 55.
    QCOMPARE(tavo::kCategoryRowCount, 56);
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QVERIFY2(categoryRowText(row).size() > 2, qPrintable(QString::number(row)));
    // One past the end and one below the start both give an empty text, so the -1 of
    // categoryRowOf() can be passed on without a check.
    QVERIFY(categoryRowText(56).empty());
    QVERIFY(categoryRowText(-1).empty());
}

void CategoryTableTest::mapping_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<int>("row");

    QTest::newRow("A") << 'A' << 1;
    QTest::newRow("a") << 'a' << 2;
    QTest::newRow("B") << 'B' << 3;
    QTest::newRow("b") << 'b' << 4;
    QTest::newRow("M") << 'M' << 25;
    QTest::newRow("Z") << 'Z' << 51;
    QTest::newRow("z") << 'z' << 52;
    QTest::newRow("!") << '!' << 53;
    QTest::newRow("*") << '*' << 54;
    QTest::newRow("-") << '-' << 55;
    QTest::newRow("digit") << '5' << -1;
    QTest::newRow("#") << '#' << -1;
    // This row and the next three are the direct neighbours of the two letter ranges in ASCII,
    // where a range check that is off by one would show.
    QTest::newRow("@ before A") << '@' << -1;
    QTest::newRow("[ after Z") << '[' << -1;
    QTest::newRow("` before a") << '`' << -1;
    QTest::newRow("{ after z") << '{' << -1;
    QTest::newRow("blank") << ' ' << -1;
    QTest::newRow("NUL") << '\0' << -1;
    // This byte opens the text of row 0, yet no character leads to that row. Where char is signed,
    // it and \xE9 are negative, which would upset a lookup that used them directly as an index.
    QTest::newRow("all-categories character") << '\xB7' << -1;
    QTest::newRow("e acute") << '\xE9' << -1;
}

void CategoryTableTest::mapping()
{
    QFETCH(char, character);
    QFETCH(int, row);
    QCOMPARE(categoryRowOf(character), row);
}

// Every character that maps to a row is the first character of that row's
// text, and no two characters share a row.
void CategoryTableTest::mappingMatchesRowTexts()
{
    std::vector<int> seen(tavo::kCategoryRowCount, 0);
    // The counter is an int because a char cannot reach 256, and the loop would never end.
    for (int code = 0; code < 256; ++code) {
        const char c = char(code);
        const int row = categoryRowOf(c);
        if (row == -1)
            continue;
        // Has to come before the lines below: a failed check leaves the function, and a row
        // outside the table would make seen[] reach past its end.
        QVERIFY2(row >= 1 && row < tavo::kCategoryRowCount, qPrintable(QString::number(code)));
        QCOMPARE(categoryRowText(row)[0], c);
        QCOMPARE(categoryRowText(row)[1], ' ');
        ++seen[std::size_t(row)];
    }
    QCOMPARE(seen[0], 0);
    // Exactly one hit for each of the rows 1 to 55 also shows that no row is out of reach.
    for (int row = 1; row < tavo::kCategoryRowCount; ++row)
        QCOMPARE(seen[std::size_t(row)], 1);
}

void CategoryTableTest::presenceMarks()
{
    PresenceMarks marks;
    // None of these four calls may leave a mark: row 0 is no category, an empty category has no
    // first character, 5 has no row, and 56 is one past the last.
    marks.setRow(0);
    marks.markCategory("");
    marks.markCategory("5");
    marks.setRow(56);
    for (int row = 0; row < tavo::kCategoryRowCount; ++row)
        QVERIFY(!marks.isSet(row));
    // Only the first character of a category counts.
    marks.markCategory("Bx");
    QVERIFY(marks.isSet(3));
    marks.clear();
    QVERIFY(!marks.isSet(3));
}

void CategoryTableTest::selector_data()
{
    QTest::addColumn<QByteArray>("categories");
    QTest::addColumn<QByteArrayList>("entries");

    // This entry comes first only when at least two different categories are marked. A single
    // category stands alone, and with none a single line says so.
    const QByteArray all = "\xB7 All categories";
    // clang-format off
    QTest::newRow("B, D and !, marked out of order")
        << QByteArray("!DB") << QByteArrayList { all, "B BIOS", "D DOS kernel", "! Information" };
    QTest::newRow("only !") << QByteArray("!") << QByteArrayList { "! Information" };
    QTest::newRow("only -") << QByteArray("-") << QByteArrayList { "- Uncategorized" };
    QTest::newRow("none") << QByteArray() << QByteArrayList { "\xB7 No categories available" };
    QTest::newRow("outside the mapping only") << QByteArray("59#") << QByteArrayList { "\xB7 No categories available" };
    QTest::newRow("B and b differ")
        << QByteArray("bB") << QByteArrayList { all, "B BIOS", "b Vendor-specific BIOS extensions" };
    // The marks are set exactly back to front, so the entries come out right only if they are read
    // in row order. By character code the three signs would come before the letters, and Z before
    // a.
    QTest::newRow("table order, not alphabetical")
        << QByteArray("-*!zZaA") << QByteArrayList { all, "A Applications", "a Access software (screen readers, etc)",
               // clang-format on
               "Z Unknown", "z Unknown", "! Information", "* Not classified", "- Uncategorized" };
    // The second V neither adds an entry nor counts as a second category, so the entry for all
    // categories stays away.
    QTest::newRow("one category marked twice") << QByteArray("VV") << QByteArrayList { "V Video" };
}

void CategoryTableTest::selector()
{
    QFETCH(QByteArray, categories);
    QFETCH(QByteArrayList, entries);

    PresenceMarks marks;
    // Each character is marked as a category of its own; the string "bB" passed whole would mark
    // only b.
    for (char c : categories)
        marks.markCategory(std::string(1, c));
    QCOMPARE(support::toList(BuildCategorySelector(marks)), entries);
}

QTEST_GUILESS_MAIN(CategoryTableTest)
#include "category_table_test.moc"
