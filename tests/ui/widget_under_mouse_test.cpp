// The widget under the mouse as the crossing events leave it, without
// asking the window system where the mouse is.

#include "ui/widget_under_mouse.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

namespace {

// A window of 300x200 with "left" (0,0 100x100) holding "inner" (10,10
// 40x40), "right" (150,0 100x100), and "over" (200,50 100x100) over the
// right one's lower right.
struct Fixture {
    Fixture()
    {
        window.setObjectName("window");
        window.resize(300, 200);
        for (auto [widget, parent, geometry, name] : {
                 std::tuple { &left, &window, QRect(0, 0, 100, 100), "left" },
                 std::tuple { &inner, &left, QRect(10, 10, 40, 40), "inner" },
                 std::tuple { &right, &window, QRect(150, 0, 100, 100), "right" },
                 std::tuple { &over, &window, QRect(200, 50, 100, 100), "over" },
             }) {
            widget->setParent(parent);
            widget->setGeometry(geometry);
            widget->setObjectName(name);
        }
        // Shown away from where the last row left the mouse, which would
        // enter it at once.
        QCursor::setPos(-100, -100);
        window.move(50, 50);
        window.show();
    }
    QWidget window;
    QWidget left;
    QWidget inner;
    QWidget right;
    QWidget over;
};

QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

class WidgetUnderMouseTest : public QObject {
    Q_OBJECT

private slots:
    void under_data();
    void under();
    void hiddenUnderTheMouse();
    void leftTheWindow();
};

void WidgetUnderMouseTest::under_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a child") << QPoint(80, 80) << "left";
    QTest::newRow("a child's child") << QPoint(20, 20) << "inner";
    QTest::newRow("the window between children") << QPoint(120, 150) << "window";
    QTest::newRow("a sibling over another") << QPoint(220, 60) << "over";
    QTest::newRow("the sibling below, beside the other") << QPoint(160, 10) << "right";
}

void WidgetUnderMouseTest::under()
{
    QFETCH(QPoint, at);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // From a corner first, so that every row is a move across widgets.
    QTest::mouseMove(&f.window, QPoint(299, 199));
    QTest::mouseMove(&f.window, at);
    QTRY_COMPARE(nameOf(tavo::widgetUnderMouse()), expected);
}

void WidgetUnderMouseTest::hiddenUnderTheMouse()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTest::mouseMove(&f.window, QPoint(20, 20));
    QTRY_COMPARE(nameOf(tavo::widgetUnderMouse()), QString("inner"));
    f.inner.hide();
    QCOMPARE(nameOf(tavo::widgetUnderMouse()), QString("left"));
}

void WidgetUnderMouseTest::leftTheWindow()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTest::mouseMove(&f.window, QPoint(20, 20));
    QTRY_COMPARE(nameOf(tavo::widgetUnderMouse()), QString("inner"));
    QTest::mouseMove(&f.window, QPoint(400, 400));
    QTRY_COMPARE(nameOf(tavo::widgetUnderMouse()), QString("(none)"));
}

QTEST_MAIN(WidgetUnderMouseTest)
#include "widget_under_mouse_test.moc"
