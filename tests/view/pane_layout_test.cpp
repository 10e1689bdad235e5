/*
 * Checks the arithmetic that splits a window's client height between the topics grid and the topic
 * pane, and finds the width left for the title column. topicsGridHeight goes from a percentage to
 * pixels and topicsHeightShare goes back, so both tables pair 203 with 70 at a client height of
 * 362. Only plain numbers are involved, so the tests run without an application object.
 */
#include "view/pane_layout.h"

#include <QTest>

class PaneLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void roundHalfToEven_data();
    void roundHalfToEven();
    void topicsGridHeight_data();
    void topicsGridHeight();
    void topicsHeightShare_data();
    void topicsHeightShare();
    void titleColumnWidth_data();
    void titleColumnWidth();
};

void PaneLayoutTest::roundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("expected");
    // A tie goes to the even neighbour, so 144.5 falls to 144 while 145.5 rises to 146.
    QTest::newRow("half down to even") << 144.5 << 144LL;
    QTest::newRow("half up to even") << 145.5 << 146LL;
    QTest::newRow("below half") << 33.4 << 33LL;
    QTest::newRow("above half") << 33.6 << 34LL;
    QTest::newRow("negative half") << -2.5 << -2LL;
    QTest::newRow("negative") << -2.6 << -3LL;
}

void PaneLayoutTest::roundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(qlonglong, expected);
    QCOMPARE(tavo::roundHalfToEven(value), expected);
}

void PaneLayoutTest::topicsGridHeight_data()
{
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("expected");
    // 72 pixels are not shared: 362 - 72 = 290, and 70 % of that is 203.
    QTest::newRow("designed window") << 362 << 70 << 203;
    QTest::newRow("half rounds up to even") << 363 << 50 << 146;
    QTest::newRow("half rounds down to even") << 361 << 50 << 144;
    // 70 % of the 48 shared pixels rounds to 34, but the pane needs 21, so the grid gets 48 - 21 =
    // 27.
    QTest::newRow("topic pane keeps 21") << 120 << 70 << 27;
    QTest::newRow("share 100") << 362 << 100 << 269;
    QTest::newRow("share 0") << 362 << 0 << 21;
    // Of 28 shared pixels the pane's 21 would leave 7, so the grid's own minimum of 21 wins.
    QTest::newRow("too low for both") << 100 << 70 << 21;
    QTest::newRow("no shared height") << 50 << 70 << 21;
}

void PaneLayoutTest::topicsGridHeight()
{
    QFETCH(int, clientHeight);
    QFETCH(int, share);
    QFETCH(int, expected);
    QCOMPARE(tavo::topicsGridHeight(clientHeight, share), expected);
}

void PaneLayoutTest::topicsHeightShare_data()
{
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<int>("expected"); // -1: none
    QTest::newRow("dragged to half") << 145 << 362 << 50;
    QTest::newRow("designed share") << 203 << 362 << 70;
    QTest::newRow("smallest grid") << 21 << 362 << 7;
    QTest::newRow("largest grid") << 269 << 362 << 93;
    // 400 of 290 is about 138 %, cut to 100.
    QTest::newRow("never above 100") << 400 << 362 << 100;
    // 72 - 72 leaves nothing to divide by, so there is no share.
    QTest::newRow("no shared height") << 21 << 72 << -1;
}

void PaneLayoutTest::topicsHeightShare()
{
    QFETCH(int, gridHeight);
    QFETCH(int, clientHeight);
    QFETCH(int, expected);
    const auto share = tavo::topicsHeightShare(gridHeight, clientHeight);
    QCOMPARE(share ? int(*share) : -1, expected);
}

void PaneLayoutTest::titleColumnWidth_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("identifierWidth");
    QTest::addColumn<int>("expected");
    // 608 - 130 = 478, and 6 less than that is 472.
    QTest::newRow("designed window") << 608 << 130 << 472;
    QTest::newRow("dragged header section 100") << 608 << 98 << 504;
    QTest::newRow("narrower than the identifier") << 100 << 130 << 0;
}

void PaneLayoutTest::titleColumnWidth()
{
    QFETCH(int, gridWidth);
    QFETCH(int, identifierWidth);
    QFETCH(int, expected);
    QCOMPARE(tavo::titleColumnWidth(gridWidth, identifierWidth), expected);
}

QTEST_APPLESS_MAIN(PaneLayoutTest)
#include "pane_layout_test.moc"
