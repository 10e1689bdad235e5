/*
 * Checks when the status panel takes over a new text and how often it paints for it. Each test
 * installs a PaintCounter once the window is exposed, so the first paints are not counted, then
 * changes the text and compares the count. A text given to showLater() waits for the event loop,
 * while one given to showNow() has to be painted before the call returns.
 */
#include "forms/status_panel.h"

#include <QApplication>
#include <QTest>

using tavo::StatusPanel;

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints while it is counted.
        return false;
    }
    int paints = 0;
};

} // namespace

class StatusPanelTest : public QObject {
    Q_OBJECT
private slots:
    void textGivenBackBeforeThePaintPaintsNothing();
    void changedTextIsPaintedOnce();
    void shownNowIsPaintedAtOnce();
};

void StatusPanelTest::textGivenBackBeforeThePaintPaintsNothing()
{
    QWidget window;
    QWidget other(&window);
    other.setGeometry(0, 0, 50, 20);
    auto* panel = new StatusPanel(&window);
    panel->setGeometry(0, 20, 200, 20);
    panel->showNow("ready");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintCounter counter(*panel);
    PaintCounter otherCounter(other);

    // A key: another control asks to be painted, the panel says it loads...
    other.update();
    panel->showLater("Loading topic...");
    QCOMPARE(panel->panelText(), QString("Loading topic..."));
    // ...and the idle step that gives the hint back runs before the paint.
    QMetaObject::invokeMethod(
        panel, [&] { panel->showLater("ready"); }, Qt::QueuedConnection);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    // One paint of the neighbour proves that the loop did deliver paint events; without it, a zero
    // for the panel would mean nothing.
    QCOMPARE(otherCounter.paints, 1);
    QCOMPARE(panel->panelText(), QString("ready"));
    QCOMPARE(panel->text(), QString("ready"));
    QCOMPARE(counter.paints, 0);
}

void StatusPanelTest::changedTextIsPaintedOnce()
{
    StatusPanel panel;
    panel.showNow("ready");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    PaintCounter counter(panel);

    panel.showLater("one");
    panel.showLater("two");
    QCOMPARE(panel.text(), QString("ready"));
    QTRY_COMPARE(panel.text(), QString("two"));
    QTRY_COMPARE(counter.paints, 1);
    // The extra wait gives an unwanted second paint time to turn up.
    QTest::qWait(20);
    QCOMPARE(counter.paints, 1);
}

void StatusPanelTest::shownNowIsPaintedAtOnce()
{
    StatusPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    PaintCounter counter(panel);

    panel.showNow("Loading topic...");
    // No event loop runs between the call and these checks, so a paint that was merely posted
    // would leave the count at 0.
    QCOMPARE(panel.text(), QString("Loading topic..."));
    QCOMPARE(counter.paints, 1);
}

QTEST_MAIN(StatusPanelTest)
#include "status_panel_test.moc"
