/*
 * Tests the list of visited topics by itself, without a window or an application object. Entries
 * go in through shown(), go() and drop() move or shorten the list, and labels() turns the result
 * into text with a star on the current entry. No state is shared, so each test builds its own
 * history.
 */
#include "links/navigation_history.h"

#include <QTest>

using tavo::NavigationHistory;

namespace {

NavigationHistory::Entry entry(const char* list, std::int32_t offset)
{
    NavigationHistory::Entry e;
    e.listPath = list;
    e.offset = offset;
    e.label = std::string(list) + ":" + std::to_string(offset);
    return e;
}

QStringList labels(const NavigationHistory& h)
{
    QStringList out;
    // The star shows the position along with the contents, so one comparison covers both.
    for (std::size_t i = 0; i < h.entries().size(); ++i)
        out << QString::fromStdString(h.entries()[i].label) + (int(i) == h.current() ? "*" : "");
    return out;
}

} // namespace

class NavigationHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void showingTheSameTopicAddsNothing();
    void newTopicAfterGoingBackDropsWhatLayAhead();
    void scrollStaysWithItsEntry();
    void droppingKeepsTheCurrentEntry_data();
    void droppingKeepsTheCurrentEntry();
    void keepsTheLatestEntries();
};

void NavigationHistoryTest::showingTheSameTopicAddsNothing()
{
    NavigationHistory h;
    h.shown(entry("A", 1));
    h.shown(entry("A", 1));
    h.shown(entry("B", 1));
    QCOMPARE(labels(h), QStringList({ "A:1", "B:1*" }));
    QVERIFY(h.canGoBack());
    QVERIFY(!h.canGoForward());
}

void NavigationHistoryTest::newTopicAfterGoingBackDropsWhatLayAhead()
{
    NavigationHistory h;
    for (int i = 1; i <= 4; ++i)
        h.shown(entry("A", i));
    // From A:4 two back is A:2, then one forward is A:3. A step of 5 gives nothing and does not
    // move, so B:9 replaces just A:4.
    QCOMPARE(h.go(-2)->offset, 2);
    QVERIFY(h.canGoForward());
    QCOMPARE(h.go(1)->offset, 3);
    QVERIFY(!h.go(5));
    h.shown(entry("B", 9));
    QCOMPARE(labels(h), QStringList({ "A:1", "A:2", "A:3", "B:9*" }));
}

void NavigationHistoryTest::scrollStaysWithItsEntry()
{
    NavigationHistory h;
    h.shown(entry("A", 1));
    // The position is stored in the current entry, so it has to be set before the next topic is
    // shown.
    h.setScroll(40);
    h.shown(entry("A", 2));
    h.setScroll(7);
    QCOMPARE(h.go(-1)->scroll, 40);
    QCOMPARE(h.go(1)->scroll, 7);
}

void NavigationHistoryTest::droppingKeepsTheCurrentEntry_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("before the current") << 0 << QStringList({ "A:2", "A:3*", "A:4" });
    QTest::newRow("the current") << 2 << QStringList({ "A:1", "A:2*", "A:4" });
    QTest::newRow("after the current") << 3 << QStringList({ "A:1", "A:2", "A:3*" });
    QTest::newRow("out of range") << 9 << QStringList({ "A:1", "A:2", "A:3*", "A:4" });
}

void NavigationHistoryTest::droppingKeepsTheCurrentEntry()
{
    QFETCH(int, dropped);
    QFETCH(QStringList, after);
    NavigationHistory h;
    for (int i = 1; i <= 4; ++i)
        h.shown(entry("A", i));
    // Makes A:3, index 2, the current entry. Dropping it hands the star to A:2 before it; dropping
    // index 0 moves the star's index down but keeps it on A:3.
    h.go(-1);
    h.drop(dropped);
    QCOMPARE(labels(h), after);
}

void NavigationHistoryTest::keepsTheLatestEntries()
{
    NavigationHistory h;
    for (int i = 0; i < int(NavigationHistory::kMaxEntries) + 10; ++i)
        h.shown(entry("A", i));
    QCOMPARE(h.entries().size(), NavigationHistory::kMaxEntries);
    // Ten entries too many were added, so offsets 0 to 9 fell off the front.
    QCOMPARE(h.entries().front().offset, 10);
    QCOMPARE(h.current(), int(NavigationHistory::kMaxEntries) - 1);
}

QTEST_APPLESS_MAIN(NavigationHistoryTest)
#include "navigation_history_test.moc"
