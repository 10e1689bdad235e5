// The go-to box's history: newest first, each text once, nineteen at most.

#include "links/go_to_box.h"

#include <QTest>

// Calls the free function withGoToText() with plain string lists; no widget is built, and the
// history passed in is compared only through the list returned.
class GoToHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void withGoToText_data();
    void withGoToText();
};

void GoToHistoryTest::withGoToText_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("the first") << QStringList() << "21/4C" << QStringList { "21/4C" };
    QTest::newRow("a new one goes on top") << QStringList { "21/4C" } << "#00602" << QStringList { "#00602", "21/4C" };
    QTest::newRow("the newest again") << QStringList { "21/4C", "#00602" } << "21/4C" << QStringList { "21/4C", "#00602" };
    // "c" goes from place 2 to place 0 while "a" and "b" keep their order and move down by one.
    QTest::newRow("an older one moves up") << QStringList { "a", "b", "c" } << "c" << QStringList { "c", "a", "b" };
    // Case counts: the targets are looked up as typed.
    // clang-format off
    QTest::newRow("another case is another text") << QStringList { "port 60h" } << "PORT 60h"
                                                  << QStringList { "PORT 60h", "port 60h" };
    // clang-format on
    QStringList full;
    for (int i = 1; i <= 19; ++i)
        full << QString::number(i);
    // The full history is "1" to "19", newest first. Adding "new" leaves it in front of "1" to
    // "18", so "19" drops out and the length stays at nineteen.
    QStringList shifted = full.mid(0, 18);
    shifted.prepend("new");
    QTest::newRow("the oldest drops out") << full << "new" << shifted;
    QStringList moved = full;
    // Index 18 holds "19", the oldest. Typing it again moves it to the front and nothing is lost,
    // since the history does not grow.
    moved.move(18, 0);
    QTest::newRow("a full history, the oldest again") << full << "19" << moved;
}

void GoToHistoryTest::withGoToText()
{
    QFETCH(QStringList, history);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QCOMPARE(tavo::withGoToText(history, text), after);
}

QTEST_APPLESS_MAIN(GoToHistoryTest)
#include "go_to_history_test.moc"
