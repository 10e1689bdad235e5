/*
 * Checks the tables of lists that are read without the user opening them. list() loads the file at
 * a path and hands out the same table again until the file changes or forget() drops it. Where
 * there is no list to load, the result has no table but a note that says why.
 */
#include "catalogue/folder_lists.h"

#include "support/list_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tavo;

namespace {

QByteArray twoTopics()
{
    // The text starts with a separator, yet it loads as three records: [List Info] is there even
    // with nothing before the first topic.
    return support::joinLines({ support::separator('A', "2100"), "INT 21 - first", "text", support::separator('A', "2101"),
        "INT 21 - second", "text" });
}

} // namespace

class FolderListsTest : public QObject {
    Q_OBJECT
private slots:
    void keptWhileUnchanged();
    void loadedAgainWhenChanged();
    void nothingThatIsNoList_data();
    void nothingThatIsNoList();
};

void FolderListsTest::keptWhileUnchanged()
{
    QTemporaryDir dir;
    const std::string path = support::toPath(dir.filePath("PORTS.LST"));
    QVERIFY(support::writeBytes(path, twoTopics()));
    FolderLists lists;
    const UnopenedList first = lists.list(path);
    QVERIFY(first.store);
    // "[List Info]" and the two topics.
    QCOMPARE(first.store->size(), std::size_t(3));
    QVERIFY(first.note.empty());
    // The same table, not a second load of it, for the next reader.
    QCOMPARE(lists.list(path).store.get(), first.store.get());
    // A list the user has not opened gets no index.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "PORTS.LST" });
    lists.forget(path);
    const UnopenedList again = lists.list(path);
    QVERIFY(again.store);
    // The two results above had the same table, so it is shared, and `first` still keeps it alive.
    // A new load therefore cannot land at the old address by chance.
    QVERIFY(again.store.get() != first.store.get());
}

void FolderListsTest::loadedAgainWhenChanged()
{
    QTemporaryDir dir;
    const std::string path = support::toPath(dir.filePath("PORTS.LST"));
    QVERIFY(support::writeBytes(path, twoTopics()));
    // Set after the write, which would itself put the current time on the file. The later time is
    // 100 seconds on, so the change shows even where file times are coarse.
    QVERIFY(support::setMtime(path, 1'000'000'000));
    FolderLists lists;
    const UnopenedList first = lists.list(path);
    QVERIFY(first.store);
    QVERIFY(support::writeBytes(path, twoTopics() + support::joinLines({ support::separator('A', "2102"), "INT 21 - third" })));
    QVERIFY(support::setMtime(path, 1'000'000'100));
    const UnopenedList changed = lists.list(path);
    QVERIFY(changed.store);
    // The three records from before and the added topic, which has a title but no text below it.
    QCOMPARE(changed.store->size(), std::size_t(4));
}

void FolderListsTest::nothingThatIsNoList_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("missing");
    // The test fills in %1 with the path, as the temporary folder has no name until then.
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("nothing there") << false << true << "Unable to find \"%1\" !" << "";
    QTest::newRow("a folder") << true << false << "Unable to open \"%1\": it is a folder, not a list file !"
                              << "it is a folder, not a list file";
    // clang-format on
}

void FolderListsTest::nothingThatIsNoList()
{
    QFETCH(bool, folder);
    QFETCH(bool, missing);
    QFETCH(QString, note);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString at = dir.filePath("MEMORY.LST");
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir("MEMORY.LST"));
    FolderLists lists;
    const UnopenedList list = lists.list(support::toPath(at));
    QVERIFY(!list.store);
    // A folder in the place of the list does exist, so it is not missing, and only then does `why`
    // hold a reason.
    QCOMPARE(list.missing, missing);
    QCOMPARE(QString::fromStdString(list.note), note.arg(at));
    QCOMPARE(QString::fromStdString(list.why), why);
}

QTEST_GUILESS_MAIN(FolderListsTest)
#include "folder_lists_test.moc"
