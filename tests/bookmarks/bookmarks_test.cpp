// Bookmarks without windows: their text forms, the settings section, and
// finding a bookmark's topic again in a list that changed.

#include "bookmarks/bookmark.h"
#include "bookmarks/bookmark_list.h"
#include "bookmarks/bookmark_place.h"
#include "shell/settings.h"

#include <QTest>

#include <map>

using namespace tavo;

namespace {

// A store that keeps values in memory and counts writes.
class MemoryStore : public SettingsStore {
public:
    // A name that was never written gives no value at all, while a slot that save() emptied gives
    // an empty text. Loading has to cope with both.
    std::optional<Value> read(const std::string& section, const std::string& name) override
    {
        const auto found = values.find(section + "/" + name);
        if (found == values.end())
            return std::nullopt;
        return Value { true, found->second };
    }
    bool write(const std::string& section, const std::string& name, const std::string& text) override
    {
        // Counts each call, even one that stores the same text again, so savedOnlyWhenChanged()
        // sees needless writes too.
        ++writes;
        values[section + "/" + name] = text;
        return true;
    }
    // Keyed by section and name with a slash between, as in "Bookmarks/bookmark1", which lets a
    // test fill in or look up a slot directly.
    std::map<std::string, std::string> values;
    int writes = 0;
};

const Bookmark kPlain { "/lists/INTERRUP.LST", "214C", "INT 21 - EXIT", 1200, 3 };
// Holds the characters that the two text forms use themselves: tab and backslash for the line, bar
// and percent sign for the value. The \xE9 bytes are not valid UTF-8 here, so they show that bytes
// pass through unchanged.
const Bookmark kAwkward { "/my lists/a|b%.LST", "id\twith tab", "back\\slash \xE9t\xE9, 100%", 0, 0 };

// A table row as text fields, with the offset written out as a decimal number.
TopicFields row(const char* id, const char* title, std::int32_t offset)
{
    return { id, title, "D", std::to_string(offset), "0" };
}

using FieldRows = std::vector<TopicFields>;

} // namespace

// Needed for the data columns of these types, and placed outside the unnamed namespace because the
// macro must stand at global scope.
Q_DECLARE_METATYPE(Bookmark)
Q_DECLARE_METATYPE(FieldRows)

class BookmarksTest : public QObject {
    Q_OBJECT
private slots:
    void textForms_data();
    void textForms();
    void linesThatAreNoBookmark_data();
    void linesThatAreNoBookmark();
    void newestFirstOnce();
    void savedOnlyWhenChanged();
    void iniText();
    void foundAgain_data();
    void foundAgain();
};

void BookmarksTest::textForms_data()
{
    QTest::addColumn<Bookmark>("bookmark");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("value");
    // clang-format off
    QTest::newRow("plain") << kPlain << QByteArray("/lists/INTERRUP.LST\t214C\tINT 21 - EXIT\t1200\t3")
                           << QByteArray("/lists/INTERRUP.LST|214C|INT%2021%20-%20EXIT|1200|3");
    // In the line a tab inside a field becomes \t and a backslash is doubled, while bar and
    // percent sign stay. In the value they become %09, %5C, %7C and %25, and the byte E9 becomes
    // %E9; slash, dot and hyphen stay readable.
    QTest::newRow("awkward") << kAwkward
                             << QByteArray("/my lists/a|b%.LST\tid\\twith tab\tback\\\\slash \xE9t\xE9, 100%\t0\t0")
                             << QByteArray("/my%20lists/a%7Cb%25.LST|id%09with%20tab|back%5Cslash%20%E9t%E9%2C%20100%25|0|0");
    // clang-format on
}

void BookmarksTest::textForms()
{
    QFETCH(Bookmark, bookmark);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, value);
    QCOMPARE(QByteArray::fromStdString(bookmarkLine(bookmark)), line);
    QCOMPARE(QByteArray::fromStdString(bookmarkValue(bookmark)), value);
    // The line is given with its ending, as it would be read from a file with DOS line ends. The
    // ending must not become part of the last number.
    QVERIFY(parseBookmarkLine(line.toStdString() + "\r\n") == bookmark);
    QVERIFY(parseBookmarkValue(value.toStdString()) == bookmark);
}

void BookmarksTest::linesThatAreNoBookmark_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("too few fields") << QByteArray("/a.lst\tid\ttitle\t12");
    QTest::newRow("too many fields") << QByteArray("/a.lst\tid\ttitle\t12\t0\tx");
    // Digits at the start are not enough: the whole field has to be a number.
    QTest::newRow("offset not a number") << QByteArray("/a.lst\tid\ttitle\t1x\t0");
    QTest::newRow("negative line") << QByteArray("/a.lst\tid\ttitle\t12\t-1");
    // An empty list path is refused although the number of fields is right.
    QTest::newRow("no list") << QByteArray("\tid\ttitle\t12\t0");
    // A backslash before a letter that stands for nothing makes the line invalid; it is not kept
    // as plain text.
    QTest::newRow("unknown escape") << QByteArray("/a.lst\ti\\d\ttitle\t12\t0");
}

void BookmarksTest::linesThatAreNoBookmark()
{
    QFETCH(QByteArray, line);
    QVERIFY(!parseBookmarkLine(line.toStdString()));
}

void BookmarksTest::newestFirstOnce()
{
    BookmarkList list;
    list.add(kPlain);
    list.add(kAwkward);
    Bookmark again = kPlain;
    again.line = 9;
    list.add(again);
    QCOMPARE(list.items().size(), std::size_t(2));
    QVERIFY(list.items()[0] == again);
    QVERIFY(list.items()[1] == kAwkward);
    // With true the item at index 1 moves up by one place and changes places with the first.
    list.move(1, true);
    QVERIFY(list.items()[0] == kAwkward);
    QCOMPARE(list.merge({ kPlain, Bookmark { "/b.lst", "x", "y", 1, 0 } }), 1);
    QCOMPARE(list.items().size(), std::size_t(3));
}

void BookmarksTest::savedOnlyWhenChanged()
{
    MemoryStore store;
    store.values["Bookmarks/bookmark1"] = bookmarkValue(kPlain);
    store.values["Bookmarks/bookmark2"] = bookmarkValue(kAwkward);
    store.values["Bookmarks/bookmark3"] = "not one";
    BookmarkList list;
    list.load(store);
    // The text in the third slot can't be read and is passed over, without spoiling the two before
    // it.
    QCOMPARE(list.items().size(), std::size_t(2));
    QVERIFY(list.save(store));
    // Nothing changed since loading, so saving succeeds without a write and even the unreadable
    // slot is left alone.
    QCOMPARE(store.writes, 0);

    list.remove(0);
    QVERIFY(list.save(store));
    // The remaining bookmark moves up into the first slot, so the numbers have no gap.
    QCOMPARE(store.values["Bookmarks/bookmark1"], bookmarkValue(kAwkward));
    // The slots beyond are emptied, the unreadable one too: none is left behind.
    QCOMPARE(store.values["Bookmarks/bookmark2"], std::string());
    QCOMPARE(store.values["Bookmarks/bookmark3"], std::string());
    BookmarkList again;
    again.load(store);
    QCOMPARE(again.items().size(), std::size_t(1));
}

void BookmarksTest::iniText()
{
    // Only the [Bookmarks] section counts, so bookmark1 under [Config] is passed over. The empty
    // bookmark3 and bookmarkx, which has no number, are skipped too. Line ends of both kinds are
    // mixed in.
    const std::string ini = "[Config]\nbookmark1=/x|a|b|1|0\n[Bookmarks]\nbookmark2=" + bookmarkValue(kAwkward)
        + "\r\nbookmark1=" + bookmarkValue(kPlain) + "\nbookmark3=\nbookmarkx=/a|b|c|1|1\n[Recent]\nlist1=/y\n";
    const std::vector<Bookmark> read = bookmarksOfIniText(ini);
    QCOMPARE(read.size(), std::size_t(2));
    // The number in the name sets the order: bookmark1 comes first although it stands after
    // bookmark2 in the text.
    QVERIFY(read[0] == kPlain);
    QVERIFY(read[1] == kAwkward);
}

void BookmarksTest::foundAgain_data()
{
    QTest::addColumn<FieldRows>("table");
    QTest::addColumn<int>("row"); // -1: gone
    const Bookmark b { "/l.lst", "214C", "EXIT", 100, 0 };
    // clang-format off
    QTest::newRow("where it was") << FieldRows { row("2100", "QUIT", 0), row("214C", "EXIT", 100) } << 1;
    QTest::newRow("moved down") << FieldRows { row("2100", "QUIT", 0), row("2101", "NEW", 100), row("214C", "EXIT", 160) }
                                << 2;
    // Seen from the kept offset 100, the first match is 90 away and the last only 50, so row 2 is
    // chosen. The row at exactly 100 is a different topic and does not count.
    QTest::newRow("nearest of two") << FieldRows { row("214C", "EXIT", 10), row("2101", "X", 100), row("214C", "EXIT", 150) }
                                    << 2;
    QTest::newRow("another topic at its offset")
        << FieldRows { row("2100", "QUIT", 0), row("2101", "NEW", 100) } << -1;
    // The identifier and the offset agree, but the title has to as well.
    QTest::newRow("same identifier, other title")
        << FieldRows { row("2100", "QUIT", 0), row("214C", "EXIT WITH CODE", 100) } << -1;
    QTest::newRow("empty list") << FieldRows {} << -1;
    // clang-format on
}

void BookmarksTest::foundAgain()
{
    QFETCH(FieldRows, table);
    QFETCH(int, row);
    // The answer is an index and not a reference into the store, so it stays usable when the store
    // made for this call is gone.
    const std::optional<std::size_t> found = findBookmarkedTopic(*storeOfFields(table),
        Bookmark { "/l.lst", "214C", "EXIT", 100, 0 });
    // No result is shown as -1, which can't be mistaken for a row.
    QCOMPARE(found ? int(*found) : -1, row);
}

QTEST_GUILESS_MAIN(BookmarksTest)
#include "bookmarks_test.moc"
