// The real message boxes of the dialog seam: centred on the screen, not
// over their parent's corner.

#include "ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Opens a real message box over a parent in the screen's corner and measures where it lands.
// Showing the box blocks until it is closed, so a timer started beforehand finds it, records its
// frame and its screen, and closes it; the test then compares the two centres.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void centredOnTheScreen_data();
    void centredOnTheScreen();
};

void MessageBoxTest::centredOnTheScreen_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("message") << false;
    QTest::newRow("question") << true;
}

void MessageBoxTest::centredOnTheScreen()
{
    QFETCH(bool, question);
    // A parent in the screen's top left corner, far from its centre.
    QWidget parent;
    parent.setGeometry(10, 10, 300, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // Stays invalid until the timer has measured a box, so the isValid check below fails if none
    // was seen.
    QRect shown;
    QRect area;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An early tick may come before the box is on screen, when its position is not settled
        // yet; the timer then simply tries again.
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = box->frameGeometry();
        area = box->screen()->geometry();
        // Ends the box's own event loop, which lets the blocking call below return.
        box->done(QMessageBox::No);
    });
    poll.start();
    tavo::QtDialogs dialogs;
    if (question)
        dialogs.askYesNo(&parent, "Confirm", "Exit TAVO Viewer ?");
    else
        dialogs.showMessage(&parent, tavo::Dialogs::MessageKind::Information, "Information", "Search string 'x' not found");
    QVERIFY(shown.isValid());
    // One pixel is allowed because QRect::center rounds to whole pixels, so odd and even sizes can
    // differ by one.
    QVERIFY2(qAbs(shown.center().x() - area.center().x()) <= 1 && qAbs(shown.center().y() - area.center().y()) <= 1,
        qPrintable(QString("box at %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
