// The field labels a topic's lines are underlined at.

#include "view/topic_format.h"

#include <QTest>

class TopicFormatTest : public QObject {
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
};

void TopicFormatTest::labels_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("length"); // -1: no label
    QTest::newRow("plain") << QByteArray("Return: CF clear") << 6;
    // The blanks that pad the name to the colon are not part of the label's length.
    QTest::newRow("lined up") << QByteArray("Opcode  : 37") << 6;
    QTest::newRow("two words lined up") << QByteArray("Bug in  : 8086") << 6;
    QTest::newRow("no padding") << QByteArray("Mnemonic: AAA") << 8;
    QTest::newRow("running text") << QByteArray("Format of the table:") << -1;
    // A name with a blank in it counts only when padding stands before the colon; otherwise
    // running text such as the row above would be underlined.
    QTest::newRow("two words, no padding") << QByteArray("Bug in: 8086") << -1;
    QTest::newRow("three words lined up") << QByteArray("a b c  : x") << -1;
    QTest::newRow("indented") << QByteArray("  Opcode : 37") << -1;
    // Padding alone is not enough: this name of 13 characters is too long for a label.
    QTest::newRow("long name lined up") << QByteArray("Abcdefghijklm : x") << -1;
    QTest::newRow("a tab in the name") << QByteArray("Op\tcode : x") << -1;
}

void TopicFormatTest::labels()
{
    QFETCH(QByteArray, line);
    QFETCH(int, length);
    // The heading takes index 0, so the tested line is index 1. The view points into line's bytes,
    // which stay alive through the test.
    const std::vector<std::string_view> lines { "heading", std::string_view(line.constData(), std::size_t(line.size())) };
    const std::vector<tavo::TopicLabel> labels = tavo::topicLabels(lines);
    if (length < 0) {
        QVERIFY(labels.empty());
        // Leaves before labels[0] is read, which an empty vector does not have.
        return;
    }
    QCOMPARE(labels.size(), std::size_t(1));
    QCOMPARE(labels[0].line, 1);
    QCOMPARE(labels[0].length, length);
}

QTEST_GUILESS_MAIN(TopicFormatTest)
#include "topic_format_test.moc"
