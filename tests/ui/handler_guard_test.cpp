// The guard every window handler runs through: what escapes a handler is
// shown as an error box, and the window goes on.

#include "support/scripted_dialogs.h"
#include "ui/guarded_handler.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <stdexcept>

namespace {

// Supplies handlers that throw a standard exception, throw something else or return normally, and
// connects them to action signals through the guard. The scripted dialogs record what the guard
// shows, while the counter and last value in the window prove that the handler really ran. Each
// test builds its own window, dialogs and guard, so no record carries over from one row to the
// next.
class Window : public QWidget {
public:
    int calls = 0;
    // Starts at a value no bool converts to, so a handler that never ran cannot pass for one that
    // received 0.
    int lastValue = -1;
    void throwStd()
    {
        ++calls;
        throw std::runtime_error("'x1' is not a valid integer value");
    }
    void throwOther()
    {
        ++calls;
        throw 42;
    }
    void fine() { ++calls; }
    void takeValue(int value)
    {
        ++calls;
        lastValue = value;
    }
};

} // namespace

class HandlerGuardTest : public QObject {
    Q_OBJECT

private slots:
    // The expected boxes carry this name as their title, so it must be set before any row runs.
    void initTestCase() { QApplication::setApplicationName("TAVO Viewer"); }
    void escapingExceptionIsShown_data();
    void escapingExceptionIsShown();
    void argumentsReachTheHandler();
};

void HandlerGuardTest::escapingExceptionIsShown_data()
{
    QTest::addColumn<int>("handler");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("standard exception") << 0 << QStringList { "Error|TAVO Viewer|'x1' is not a valid integer value" };
    // The thrown int has no what() text, so a fixed message is expected.
    QTest::newRow("anything else") << 1 << QStringList { "Error|TAVO Viewer|Unknown error" };
    QTest::newRow("nothing thrown") << 2 << QStringList();
}

void HandlerGuardTest::escapingExceptionIsShown()
{
    QFETCH(int, handler);
    QFETCH(QStringList, shown);

    Window window;
    ScriptedDialogs dialogs;
    const tavo::HandlerGuard guard(window, dialogs);
    QAction action(&window);
    // The order matches the handler column: 0 throws a standard exception, 1 throws an int, 2
    // returns normally.
    void (Window::*handlers[])() = { &Window::throwStd, &Window::throwOther, &Window::fine };
    guard.connect(&action, &QAction::triggered, &window, handlers[handler]);

    action.trigger();
    // Compared before the second trigger, which would add a second box.
    QCOMPARE(dialogs.shown(), shown);
    // The next signal is handled again.
    action.trigger();
    QCOMPARE(window.calls, 2);
    // Two triggers double the boxes: one expected box gives 2 calls, none gives 0.
    QCOMPARE(dialogs.calls.size(), shown.size() * 2);
}

void HandlerGuardTest::argumentsReachTheHandler()
{
    Window window;
    ScriptedDialogs dialogs;
    const tavo::HandlerGuard guard(window, dialogs);
    QAction action(&window);
    // Only a checkable action changes state on toggle() and emits toggled.
    action.setCheckable(true);
    guard.connect(&action, &QAction::toggled, &window, &Window::takeValue);
    action.toggle();
    // The signal carries a bool and the handler takes an int, so true arrives as 1 and false as 0.
    QCOMPARE(window.lastValue, 1);
    action.toggle();
    QCOMPARE(window.lastValue, 0);
    QCOMPARE(window.calls, 2);
}

QTEST_MAIN(HandlerGuardTest)
#include "handler_guard_test.moc"
