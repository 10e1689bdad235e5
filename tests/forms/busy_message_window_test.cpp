// The busy window on its own: the hourglass at once, the window only once
// the work has run for the show delay, and nothing left behind at the end.

#include "forms/busy_message_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWidget>

class BusyMessageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void quickWorkShowsOnlyTheHourglass();
    void longWorkShowsTheWindowPainted();
    void aSecondPhaseOfLongWorkShowsItToo();
};

namespace {

class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

bool hourglass()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Work that runs past the delay, without an event loop.
void workFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() <= ms)
        QTest::qSleep(5);
}

} // namespace

namespace {
// The time as the test sets it.
qint64 g_nowMs = 0;
qint64 testClock()
{
    return g_nowMs;
}
} // namespace

void BusyMessageWindowTest::quickWorkShowsOnlyTheHourglass()
{
    QWidget main;
    main.show();
    TMessageForm busy(&main);
    busy.setClock(&testClock);
    PaintSpy spy(&busy);
    g_nowMs = 1000;
    busy.showBusy("LIST.LST", "Loading topic titles...");
    QVERIFY(hourglass());
    QVERIFY(!busy.isVisible());
    // Work of 100 ms would only flash the window.
    for (int percent = 0; percent <= 100; percent += 10) {
        g_nowMs += 10;
        busy.setProgress(percent);
    }
    QVERIFY(!busy.isVisible());
    busy.closeBusy();
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(!busy.isVisible());
    QCOMPARE(spy.paints, 0);
}

void BusyMessageWindowTest::longWorkShowsTheWindowPainted()
{
    QWidget main;
    main.show();
    TMessageForm busy(&main);
    PaintSpy spy(&busy);
    busy.showBusy("LIST.LST", "Creating new indexfile for list...");
    busy.setProgress(10);
    QVERIFY(!busy.isVisible());
    workFor(160);
    busy.setProgress(40);
    QVERIFY(busy.isVisible());
    QVERIFY(spy.paints > 0);
    QCOMPARE(busy.windowTitle(), QString("LIST.LST"));
    QCOMPARE(busy.ActionLabel->text(), QString("Creating new indexfile for list..."));
    QCOMPARE(busy.ProgressBar->value(), 40);
    QVERIFY(hourglass());
    busy.closeBusy();
    QVERIFY(!busy.isVisible());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The delay counts from the start of the busy state, so a phase that begins
// after it has passed is shown at once.
void BusyMessageWindowTest::aSecondPhaseOfLongWorkShowsItToo()
{
    QWidget main;
    main.show();
    TMessageForm busy(&main);
    busy.showBusy("LIST.LST", "Loading topic titles...");
    workFor(160);
    busy.showBusy("LIST.LST", "Getting topics of current category...");
    QVERIFY(busy.isVisible());
    QCOMPARE(busy.ActionLabel->text(), QString("Getting topics of current category..."));
    busy.closeBusy();
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(BusyMessageWindowTest)
#include "busy_message_window_test.moc"
