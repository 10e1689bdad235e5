/*
 * Checks RecentLists, which keeps the most recently opened paths, newest first and at most eight,
 * and stores them as Recent/list1, Recent/list2 and so on. MemoryStore takes the place of the
 * settings file, so a test can plant values of a foreign type, count the writes or make them fail.
 * Most tests open paths or load them from the store, save, and compare either the store or a
 * second RecentLists loaded from it.
 */
#include "shell/recent_lists.h"
#include "shell/settings.h"

#include <QTest>

#include <map>

using tavo::RecentLists;

namespace {

// A store of plain strings; a value may be marked as of another type.
class MemoryStore : public tavo::SettingsStore {
public:
    std::map<std::string, Value> values; // "section/name"
    // Counts accepted writes from 0: with 1 the first write goes through and the second is
    // refused. A negative number refuses nothing.
    int refuseFrom = -1;                 // the write of this number on is refused
    // Refused writes aren't counted, so once the limit is reached it stays reached.
    int writes = 0;

    std::optional<Value> read(const std::string& section, const std::string& name) override
    {
        auto it = values.find(section + '/' + name);
        return it == values.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    bool write(const std::string& section, const std::string& name, const std::string& text) override
    {
        if (refuseFrom >= 0 && writes >= refuseFrom)
            return false;
        ++writes;
        values[section + '/' + name] = Value { true, text };
        return true;
    }
};

// Turns the paths into a QStringList in their own order, so that QCOMPARE can print both sides
// when a test fails.
QStringList shown(const RecentLists& recent)
{
    QStringList out;
    for (const std::string& path : recent.paths())
        out << QString::fromStdString(path);
    return out;
}

} // namespace

class RecentListsTest : public QObject {
    Q_OBJECT

private slots:
    void opened_data();
    void opened();
    void roundTrip();
    void loadStopsAtAGapAndPassesOverTheUnreadable();
    void shorterListEmptiesOldSlots();
    void untouchedStoreStaysUntouched();
    void refusedWrite();
};

void RecentListsTest::opened_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("recent");

    // clang-format off
    QTest::newRow("newest first") << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
    QTest::newRow("again goes to the top once") << QStringList{"/a", "/b", "/a"} << QStringList{"/a", "/b"};
    QTest::newRow("same list twice") << QStringList{"/a", "/a"} << QStringList{"/a"};
    QTest::newRow("empty path ignored") << QStringList{"/a", ""} << QStringList{"/a"};
    // clang-format on
    // Paths are bytes: names that differ in case are two lists.
    // clang-format off
    QTest::newRow("case counts") << QStringList{"/A.LST", "/a.lst"} << QStringList{"/a.lst", "/A.LST"};
    // clang-format on
    QStringList ten, newestEight;
    // Ten paths are opened, /l0 to /l9. Counting down from 9 to 2 gives the eight that remain, so
    // /l0 and /l1 have dropped out.
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("/l%1").arg(i);
    for (int i = 9; i >= 2; --i)
        newestEight << QStringLiteral("/l%1").arg(i);
    QTest::newRow("oldest drop out") << ten << newestEight;
}

void RecentListsTest::opened()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, recent);
    RecentLists lists;
    for (const QString& path : opened)
        lists.opened(path.toStdString());
    QCOMPARE(shown(lists), recent);
}

void RecentListsTest::roundTrip()
{
    MemoryStore store;
    RecentLists saved;
    for (const char* path : { "/x/A.LST", "/y/B\xff.LST", "/z/C.LST" })
        saved.opened(path);
    QVERIFY(saved.save(store));
    // Three paths make three keys: slots that were never used aren't written as empty values.
    QCOMPARE(store.values.size(), std::size_t(3));
    RecentLists loaded;
    loaded.load(store);
    QCOMPARE(shown(loaded), shown(saved));
}

void RecentListsTest::loadStopsAtAGapAndPassesOverTheUnreadable()
{
    MemoryStore store;
    // One case per slot: list2 is of another type and is passed over, list3 repeats a path and
    // adds nothing, and list5 is missing, which ends the reading before list6. That leaves /a and
    // /c.
    store.values["Recent/list1"] = { true, "/a" };
    store.values["Recent/list2"] = { false, "" };
    store.values["Recent/list3"] = { true, "/a" };
    store.values["Recent/list4"] = { true, "/c" };
    store.values["Recent/list6"] = { true, "/after-gap" };
    RecentLists lists;
    lists.load(store);
    QCOMPARE(shown(lists), QStringList({ "/a", "/c" }));
}

void RecentListsTest::shorterListEmptiesOldSlots()
{
    MemoryStore store;
    for (int i = 1; i <= 5; ++i)
        store.values["Recent/list" + std::to_string(i)] = { true, "/old" + std::to_string(i) };
    RecentLists lists;
    lists.load(store);
    // Drops the five loaded paths, so the save has one path for five slots that are in use.
    lists.clear();
    lists.opened("/new");
    QVERIFY(lists.save(store));
    QCOMPARE(QString::fromStdString(store.values["Recent/list1"].text), QString("/new"));
    // Old slots are overwritten with an empty text and stay in the store. Loading therefore has to
    // leave empty slots out, as the second RecentLists shows.
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(QString::fromStdString(store.values["Recent/list" + std::to_string(i)].text), QString());
    RecentLists again;
    again.load(store);
    QCOMPARE(shown(again), QStringList({ "/new" }));
}

void RecentListsTest::untouchedStoreStaysUntouched()
{
    MemoryStore store;
    RecentLists lists;
    lists.load(store);
    QVERIFY(lists.save(store));
    // An empty list saved to an empty store must not leave blank slots behind.
    QCOMPARE(store.writes, 0);
}

void RecentListsTest::refusedWrite()
{
    MemoryStore store;
    // The first of the two paths is stored and the second refused, so save() has to report a
    // failure that comes midway.
    store.refuseFrom = 1;
    RecentLists lists;
    lists.opened("/a");
    lists.opened("/b");
    QVERIFY(!lists.save(store));
}

QTEST_APPLESS_MAIN(RecentListsTest)
#include "recent_lists_test.moc"
