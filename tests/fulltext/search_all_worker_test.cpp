// The search's thread half: the hits it sends and the notes it ends with.

#include "fulltext/list_folder_search.h"
#include "fulltext/search_all_worker.h"
#include "support/list_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tavo;
using support::joinLines;
using support::separator;

// Runs the worker directly on the test's thread with two small lists and a varying cap, adding up
// the hits of each batch and keeping the closing notes. The signals are handled during run(), so
// the results can be compared as soon as it returns.
class SearchAllWorkerTest : public QObject {
    Q_OBJECT

private slots:
    void hitsAreCapped_data();
    void hitsAreCapped();
};

void SearchAllWorkerTest::hitsAreCapped_data()
{
    QTest::addColumn<int>("maxHits");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("notes");
    // The first list has four hits, two of them in its first line, and the second has one: five in
    // all, below the cap of six.
    QTest::newRow("fewer hits than the cap") << 6 << 5 << QStringList {};
    // Reaching the cap is not exceeding it: the fifth hit fills it and no sixth turns up, so no
    // note is due.
    QTest::newRow("as many as the cap") << 5 << 5 << QStringList {};
    // The second list is not searched any more.
    QTest::newRow("more") << 3 << 3 << QStringList { "More than 3 hits; narrow the search." };
}

// At most so many hits are kept; one more stops the search with a note.
void SearchAllWorkerTest::hitsAreCapped()
{
    QFETCH(int, maxHits);
    QFETCH(int, sent);
    QFETCH(QStringList, notes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string first = support::toPath(dir.path() + "/A.LST");
    const std::string second = support::toPath(dir.path() + "/B.LST");
    QVERIFY(support::writeBytes(first, joinLines({ separator('B', "1000"), "video video", "video", "a video" })));
    QVERIFY(support::writeBytes(second, joinLines({ separator('B', "2000"), "video" })));

    SearchAllRequest request;
    request.generation = 1;
    request.maxHits = std::size_t(maxHits);
    request.pattern = std::make_shared<const FulltextPattern>("video", FulltextOptions {});
    request.paths = { first, second };
    SearchAllWorker worker;
    int hits = 0;
    QStringList ended;
    // A direct connection calls the lambda inside the emit, so no event loop is needed and the
    // captured locals are still alive.
    connect(
        &worker, &SearchAllWorker::hitsFound, this,
        [&](quint64, std::shared_ptr<SearchAllBatch> batch) { hits += int(batch->hits.size()); }, Qt::DirectConnection);
    connect(
        &worker, &SearchAllWorker::searchEnded, this, [&](quint64, QStringList n, bool) { ended = n; }, Qt::DirectConnection);
    worker.run(request);
    // Hits may come in several batches, so their sum is compared, not the size of one.
    QCOMPARE(hits, sent);
    QCOMPARE(ended, notes);
}

QTEST_GUILESS_MAIN(SearchAllWorkerTest)
#include "search_all_worker_test.moc"
