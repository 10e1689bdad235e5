// The category selector tells a choice only when it differs from the
// category it showed as it took the focus.

#include "catalogue/category_selector.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

using tavo::CategorySelector;

class CategorySelectorTest : public QObject {
    Q_OBJECT
private slots:
    void choiceIsToldWhenItDiffers_data();
    void choiceIsToldWhenItDiffers();
};

void CategorySelectorTest::choiceIsToldWhenItDiffers_data()
{
    QTest::addColumn<int>("atFocus"); // the entry selected as the selector takes the focus
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QByteArray>("told"); // the categories told, in order

    // clang-format off
    QTest::newRow("another")               << 0 << QList<int> { 2 }       << QByteArray("D");
    QTest::newRow("the same")              << 2 << QList<int> { 2 }       << QByteArray();
    QTest::newRow("two others")            << 0 << QList<int> { 1, 2 }    << QByteArray("CD");
    // The remembered one stays until the focus comes again.
    QTest::newRow("back to the first")     << 0 << QList<int> { 1, 0 }    << QByteArray("C");
    QTest::newRow("nothing selected yet")  << -1 << QList<int> { 0 }      << QByteArray("*");
    // clang-format on
}

void CategorySelectorTest::choiceIsToldWhenItDiffers()
{
    QFETCH(int, atFocus);
    QFETCH(QList<int>, chosen);
    QFETCH(QByteArray, told);

    CategorySelector selector;
    selector.setEntries({ "* All categories", "C - CPU-generated", "D - DOS kernel" });
    selector.setCurrentIndex(atFocus);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&selector, &focus);
    QByteArray categories;
    connect(&selector, &CategorySelector::categoryChosen, this, [&](char category) { categories += category; });
    for (int entry : chosen) {
        selector.setCurrentIndex(entry);
        emit selector.activated(entry);
    }
    QCOMPARE(categories, told);
}

QTEST_MAIN(CategorySelectorTest)
#include "category_selector_test.moc"
