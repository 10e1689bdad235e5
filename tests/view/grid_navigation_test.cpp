/*
 * Runs tavo::navigatedRow over a table of keys, current rows, row counts and shown rows, and
 * compares the row it answers. The answer is optional, so the table writes -1 for an empty one,
 * which no real row can equal. Qt Test calls the _data method first and then the test once per
 * table row.
 */
#include "view/grid_navigation.h"

#include <QTest>

using tavo::NavigationKey;

// QTest::addColumn and QFETCH carry values by metatype, so the enum has to be declared as one.
Q_DECLARE_METATYPE(NavigationKey)

class GridNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void navigatedRow_data();
    void navigatedRow();
};

void GridNavigationTest::navigatedRow_data()
{
    QTest::addColumn<NavigationKey>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("expected"); // -1: the row stays

    // clang-format off
    QTest::newRow("up") << NavigationKey::Up << 5 << 100 << 20 << 4;
    QTest::newRow("up on the first row stays") << NavigationKey::Up << 0 << 100 << 20 << -1;
    QTest::newRow("down") << NavigationKey::Down << 5 << 100 << 20 << 6;
    QTest::newRow("down on the last row stays") << NavigationKey::Down << 99 << 100 << 20 << -1;
    QTest::newRow("page down moves one row less than shown") << NavigationKey::PageDown << 0 << 100 << 20 << 19;
    // 40 - (20 + 1) = 19, where page down from 0 makes 20 - 1 = 19.
    QTest::newRow("page up moves one row more than shown") << NavigationKey::PageUp << 40 << 100 << 20 << 19;
    QTest::newRow("page up past the top lands on the first row") << NavigationKey::PageUp << 5 << 100 << 20 << 0;
    QTest::newRow("page down past the end lands on the last row") << NavigationKey::PageDown << 97 << 100 << 20 << 99;
    QTest::newRow("page up on the first row stays") << NavigationKey::PageUp << 0 << 100 << 20 << -1;
    QTest::newRow("page down on the last row stays") << NavigationKey::PageDown << 99 << 100 << 20 << -1;
    // The step is 1 - 1 = 0 rows, so there is no move.
    QTest::newRow("page down with one row shown stays") << NavigationKey::PageDown << 3 << 100 << 1 << -1;
    QTest::newRow("page down with no row shown in full never moves up") << NavigationKey::PageDown << 3 << 100 << 0 << -1;
    // No shown row counts as one: 3 - (1 + 1) = 1. Taken as it is, 0 would give 2 here and a step
    // of -1 for page down.
    QTest::newRow("page up with no row shown in full") << NavigationKey::PageUp << 3 << 100 << 0 << 1;
    QTest::newRow("home") << NavigationKey::Home << 50 << 100 << 20 << 0;
    QTest::newRow("home on the first row stays") << NavigationKey::Home << 0 << 100 << 20 << -1;
    QTest::newRow("end") << NavigationKey::End << 50 << 100 << 20 << 99;
    QTest::newRow("one row") << NavigationKey::Down << 0 << 1 << 20 << -1;
    QTest::newRow("no rows") << NavigationKey::End << 0 << 0 << 20 << -1;
    QTest::newRow("no current row, down") << NavigationKey::Down << -1 << 10 << 5 << 0;
    // The plain sum of current row and step does not fit an int; the answer is still the last row,
    // rows - 1.
    QTest::newRow("no overflow near the largest row") << NavigationKey::PageDown << 2147483640 << 2147483647 << 2147483647 << 2147483646;
    // clang-format on
}

void GridNavigationTest::navigatedRow()
{
    QFETCH(NavigationKey, key);
    QFETCH(int, current);
    QFETCH(int, rows);
    QFETCH(int, visible);
    QFETCH(int, expected);
    QCOMPARE(tavo::navigatedRow(key, current, rows, visible).value_or(-1), expected);
}

QTEST_APPLESS_MAIN(GridNavigationTest)
#include "grid_navigation_test.moc"
