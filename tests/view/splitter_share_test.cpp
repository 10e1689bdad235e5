/*
 * Checks how a percentage share is turned into the grid's height in a splitter, and how the share
 * is read back from heights set by hand. The splitter is sized from a client height, less the
 * fixed panes, so that the expected pixels can be worked out from the window's height. The grid
 * and the topic pane divide what remains, and neither goes below its minimum height.
 */
#include "view/pane_layout.h"
#include "view/splitter_share.h"
#include "view/topic_pane.h"

#include <QSplitter>
#include <QTest>

namespace {

// A splitter whose shared height is that of a client height of the
// designed window's kind.
struct Panes {
    QSplitter splitter { Qt::Vertical };
    // Made without a parent; addWidget hands both widgets to the splitter, which deletes them.
    QWidget* grid = new QWidget;
    tavo::TopicPane* pane = new tavo::TopicPane;

    explicit Panes(int clientHeight)
    {
        splitter.setHandleWidth(3);
        // Without this a size of 0 would collapse a pane, where share 0 must leave its minimum.
        splitter.setChildrenCollapsible(false);
        grid->setMinimumHeight(tavo::kMinimumPaneHeight);
        pane->setMinimumHeight(tavo::kMinimumPaneHeight);
        splitter.addWidget(grid);
        splitter.addWidget(pane);
        // The 3 added pixels are the handle's, so the two panes together get exactly clientHeight
        // - kFixedPanesHeight: 290 for a client height of 362.
        splitter.resize(300, clientHeight - tavo::kFixedPanesHeight + 3);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    }
};

} // namespace

class SplitterShareTest : public QObject {
    Q_OBJECT
private slots:
    void shareGivesTheGridHeight_data();
    void shareGivesTheGridHeight();
    void draggedHeightGivesTheShare();
    void draggedProportionSurvivesAResize();
};

void SplitterShareTest::shareGivesTheGridHeight_data()
{
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("gridHeight");
    // 70 % of 290 is 203.
    QTest::newRow("designed window") << 362 << 70 << 203;
    // 50 % of 291 is 145.5, which goes to the even 146.
    QTest::newRow("half rounded to even") << 363 << 50 << 146;
    // 70 % of 48 would be 34 and leave 14 for the topic pane; keeping its 21 leaves the grid 27.
    QTest::newRow("topic pane keeps 21") << 120 << 70 << 27;
    QTest::newRow("share 100") << 362 << 100 << 269;
    QTest::newRow("share 0") << 362 << 0 << 21;
}

void SplitterShareTest::shareGivesTheGridHeight()
{
    QFETCH(int, clientHeight);
    QFETCH(int, share);
    QFETCH(int, gridHeight);
    Panes p(clientHeight);
    QCOMPARE(tavo::sizeRuleClientHeight(p.splitter), clientHeight);
    tavo::applyTopicsHeightShare(p.splitter, share);
    QCOMPARE(p.grid->height(), gridHeight);
    QCOMPARE(p.pane->height(), clientHeight - tavo::kFixedPanesHeight - gridHeight);
}

void SplitterShareTest::draggedHeightGivesTheShare()
{
    Panes p(362);
    p.splitter.setSizes({ 145, 145 });
    // 255 lies outside the percentages, so an empty share cannot pass for a real one.
    QCOMPARE(tavo::currentTopicsHeightShare(p.splitter).value_or(255), 50);
}

void SplitterShareTest::draggedProportionSurvivesAResize()
{
    Panes p(362);
    p.splitter.setSizes({ 87, 203 });
    // Taken before the resize, since the splitter then divides the new height itself. 87 of 290 is
    // 30 %.
    const auto share = tavo::currentTopicsHeightShare(p.splitter);
    QCOMPARE(share.value_or(255), 30);
    p.splitter.resize(300, 500 - tavo::kFixedPanesHeight + 3);
    // Reached only with a share: an empty one has already failed the comparison with 30.
    tavo::applyTopicsHeightShare(p.splitter, *share);
    QCOMPARE(p.grid->height(), 128); // 30 % of 428, rounded
}

QTEST_MAIN(SplitterShareTest)
#include "splitter_share_test.moc"
