// The colours of a formatted topic, from light and dark palettes: each reads
// on the pane's base colour, and a label is never drawn like a link.

#include "view/topic_colours.h"

#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// WCAG's relative luminance and contrast, worked out here on their own.
double channel(int c)
{
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double contrast(const QColor& a, const QColor& b)
{
    auto lum = [](const QColor& c) {
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette palette(QColor base, QColor text, QColor highlight, QColor link)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::Link, link);
    return p;
}

int hueApart(const QColor& a, const QColor& b)
{
    const int apart = std::abs(a.toHsv().hsvHue() - b.toHsv().hsvHue());
    return std::min(apart, 360 - apart);
}

} // namespace

class TopicColoursTest : public QObject {
    Q_OBJECT

private slots:
    void everyColourReadsOnTheBase_data();
    void everyColourReadsOnTheBase();
    void legibleColoursStayAsTheyAre();
    void aLabelIsUnlikeALink_data();
    void aLabelIsUnlikeALink();
};

void TopicColoursTest::everyColourReadsOnTheBase_data()
{
    QTest::addColumn<QPalette>("palette");
    // Fusion's light palette: its highlight is 3.7:1 on white.
    QTest::newRow("light") << palette(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), QColor(0x00, 0x00, 0xff));
    // A dark theme's blues on dark grey: 2:1 and 3:1 as they are.
    QTest::newRow("dark") << palette(QColor(0x2a, 0x2a, 0x2a), QColor(0xee, 0xee, 0xee), QColor(0x1e, 0x5a, 0xa0),
        QColor(0x2a, 0x82, 0xda));
    // clang-format off
    QTest::newRow("dark, blue highlight as the link") << palette(QColor(0x24, 0x24, 0x24), Qt::white,
        // clang-format on
        QColor(0x15, 0x53, 0x9e), QColor(0x15, 0x53, 0x9e));
    // Mid grey: only near black or white reads on it.
    // clang-format off
    QTest::newRow("mid grey") << palette(QColor(0x76, 0x76, 0x76), Qt::black, QColor(0x80, 0x80, 0x80),
        // clang-format on
        QColor(0x70, 0x70, 0xa0));
    QTest::newRow("highlight the base's own colour") << palette(Qt::white, Qt::black, Qt::white, Qt::white);
}

void TopicColoursTest::everyColourReadsOnTheBase()
{
    QFETCH(QPalette, palette);
    const QColor base = palette.color(QPalette::Base);
    const tavo::TopicColours colours = tavo::topicColours(palette);
    for (const QColor& c : { colours.title, colours.label, colours.link })
        QVERIFY2(contrast(c, base) >= 4.5, qPrintable(c.name() + " on " + base.name()));
}

void TopicColoursTest::legibleColoursStayAsTheyAre()
{
    // Navy and a red link on white read as they are: nothing is changed.
    const tavo::TopicColours colours = tavo::topicColours(
        palette(Qt::white, Qt::black, QColor(0x00, 0x00, 0x80), QColor(0xc0, 0x00, 0x00)));
    QCOMPARE(colours.title, QColor(0x00, 0x00, 0x80));
    QCOMPARE(colours.label, QColor(0x00, 0x00, 0x80));
    QCOMPARE(colours.link, QColor(0xc0, 0x00, 0x00));
}

void TopicColoursTest::aLabelIsUnlikeALink_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("label");
    // clang-format off
    QTest::newRow("light, both blue") << palette(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::blue)
                                      << QColor(Qt::black);
    QTest::newRow("dark, both blue") << palette(QColor(0x2a, 0x2a, 0x2a), QColor(0xee, 0xee, 0xee),
        // clang-format on
        QColor(0x1e, 0x5a, 0xa0), QColor(0x2a, 0x82, 0xda))
                                     << QColor(0xee, 0xee, 0xee);
    // clang-format off
    QTest::newRow("one colour for both") << palette(Qt::white, Qt::black, QColor(0x00, 0x00, 0x80),
        // clang-format on
        QColor(0x00, 0x00, 0x80)) << QColor(Qt::black);
    QTest::newRow("a green highlight, a blue link")
        << palette(Qt::white, Qt::black, QColor(0x00, 0x64, 0x00), QColor(0x00, 0x00, 0xee)) << QColor(0x00, 0x64, 0x00);
}

void TopicColoursTest::aLabelIsUnlikeALink()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, label);
    const tavo::TopicColours colours = tavo::topicColours(palette);
    QCOMPARE(colours.label, label);
    QVERIFY(colours.label != colours.link);
    QVERIFY(hueApart(colours.label, colours.link) >= 45 || colours.label.toHsv().hsvSaturation() < 64);
}

QTEST_MAIN(TopicColoursTest)
#include "topic_colours_test.moc"
