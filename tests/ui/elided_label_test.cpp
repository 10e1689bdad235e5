// A label whose long lines are cut in the middle rather than widen their window.

#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

// Sets texts on a real label and compares what it was given with what it shows. One test fixes the
// width at 300 pixels and checks the cut line by line, then the tool tip; the other puts a huge
// text in a layout and checks the size hints. The widths come from the label's own font metrics,
// so the checks do not depend on one font.
class ElidedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void shown_data();
    void shown();
    void longTextWidensNothing();
};

void ElidedLabelTest::shown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");

    QTest::newRow("short") << "3 hits in 3 topics" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("long") << "\"/lists/" + QString(2000, 'a') + "/INTERRUP.LST\" changed on disk" << true;
    QTest::newRow("a long second line") << "No hits.\nSearched the lists of /" + QString(2000, 'b') + "/end/" << true;
}

// The start and the end of a line stay, the middle goes; the tip has it all.
void ElidedLabelTest::shown()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);

    tavo::ElidedLabel label;
    label.setText(text);
    // The width is fixed here because the cut depends on it; the height follows the label's own
    // hint.
    label.resize(300, label.sizeHint().height());
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(label.text(), text);
    const QString shown = label.shownText();
    QCOMPARE(shown != text, cut);
    QCOMPARE(shown.count('\n'), text.count('\n'));
    if (cut) {
        const QStringList lines = text.split('\n');
        const QStringList shownLines = shown.split('\n');
        // In both cut rows the long line is the last one. With a single line, first and last are
        // the same.
        const QString& longest = lines.last();
        QVERIFY2(shownLines.last().contains(QChar(0x2026)), qPrintable(shownLines.last()));
        // For the long single line this wants the start "/li with its quote, and the end "isk".
        QVERIFY(shownLines.last().startsWith(longest.left(4)));
        QVERIFY(shownLines.last().endsWith(longest.right(3)));
        QVERIFY(label.fontMetrics().horizontalAdvance(shownLines.last()) <= 300);
        QCOMPARE(shownLines.first().isEmpty(), lines.first().isEmpty());
    }

    // The event is sent directly, so the test needs neither a mouse nor the hover delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &tip);
    // An uncut text must bring up no tip at all, which both sides express as an empty string.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? text : QString());
    QToolTip::hideText();
}

// In a layout, a text of 100,000 characters asks for no more room than a
// short line's worth.
void ElidedLabelTest::longTextWidensNothing()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* label = new tavo::ElidedLabel(&window);
    layout->addWidget(label);
    label->setText(QString(100000, 'x'));
    // The upper bound is a count of characters times the average width, so it does not grow with
    // the text.
    const int widest = label->fontMetrics().averageCharWidth() * tavo::ElidedLabel::kWidestChars;
    QVERIFY2(label->sizeHint().width() <= widest, qPrintable(QString::number(label->sizeHint().width())));
    QVERIFY(label->minimumSizeHint().width() < label->fontMetrics().averageCharWidth() * 10);
    QVERIFY(window.minimumSizeHint().width() < 100);
}

QTEST_MAIN(ElidedLabelTest)
#include "elided_label_test.moc"
