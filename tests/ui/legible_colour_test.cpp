// A colour chosen for meaning, made legible on light and dark backgrounds.

#include "ui/legible_colour.h"

#include <QTest>

// Checks the contrast measure against known pairs first, then uses that same measure to judge the
// colours legibleOn() returns. A returned colour must reach 4.5:1 against its background, must be
// the original whenever the row says that one is kept, and must otherwise hold its hue. The second
// test therefore means something only while the first passes.
class LegibleColourTest : public QObject {
    Q_OBJECT

private slots:
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void madeLegible_data();
    void madeLegible();
};

void LegibleColourTest::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // Equal colours have the lowest possible ratio, 1; black on white, above, has the highest, 21.
    QTest::newRow("one colour") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    // #777777 on white: the usual example of a grey just below 4.5:1.
    QTest::newRow("grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
}

void LegibleColourTest::contrastOfKnownPairs()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The tolerance allows for expected values rounded to two places, such as 4.48.
    QVERIFY2(qAbs(tavo::contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(tavo::contrastRatio(a, b))));
    // The ratio must not depend on which colour is the text and which the background.
    QVERIFY(qAbs(tavo::contrastRatio(b, a) - ratio) < 0.01);
}

void LegibleColourTest::madeLegible_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("base");
    // True if the colour already has enough contrast and must come back unchanged.
    QTest::addColumn<bool>("kept");
    QTest::newRow("the error red on a light window") << QColor(0xb0, 0x00, 0x00) << QColor(0xef, 0xef, 0xef) << true;
    QTest::newRow("the error red on a dark window") << QColor(0xb0, 0x00, 0x00) << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("a dark blue on dark grey") << QColor(0x1e, 0x5a, 0xa0) << QColor(0x2a, 0x2a, 0x2a) << false;
    QTest::newRow("a light blue on white") << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::white) << false;
    // Colour and background are nearly the same mid grey, so the result has to move far from both.
    QTest::newRow("grey on mid grey") << QColor(0x80, 0x80, 0x80) << QColor(0x76, 0x76, 0x76) << false;
    // White cannot get any lighter, so only darkening can reach the ratio.
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << false;
}

void LegibleColourTest::madeLegible()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, base);
    QFETCH(bool, kept);
    const QColor shown = tavo::legibleOn(colour, base);
    QVERIFY2(tavo::contrastRatio(shown, base) >= 4.5, qPrintable(shown.name()));
    // Compared in both directions: a legible colour must not be touched, and an illegible one must
    // change.
    QCOMPARE(shown == colour, kept);
    // A red stays a red, a blue a blue: only lighter or darker.
    if (colour.toHsv().hsvSaturation() > 64 && shown != QColor(Qt::white) && shown != QColor(Qt::black))
        QVERIFY2(qAbs(shown.toHsv().hsvHue() - colour.toHsv().hsvHue()) <= 4, qPrintable(shown.name()));
}

QTEST_MAIN(LegibleColourTest)
#include "legible_colour_test.moc"
