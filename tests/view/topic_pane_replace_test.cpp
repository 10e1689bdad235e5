// One topic replacing another in the topic pane: large and small, formatted
// and not. Nothing of the old text or its formats may show through, and the
// pane's own settings stay as they were.

#include "view/topic_colours.h"
#include "view/topic_pane.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// A topic's bytes with what each of its lines should look like:
// B bold heading, U underlined label, . plain; upper case in the colour
// topicColours gives the heading or a label, lower case in another one.
struct Topic {
    // The input has CRLF line ends, while text holds the same lines with a bare line feed, as
    // toPlainText returns them. masks has one entry for each text block, the empty last one
    // included.
    QByteArray bytes;
    QString text;
    QStringList masks;
};

// Builds one line's mask from three run lengths, in this fixed order: mask(0, 4, 3) gives
// "UUUU...".
QString mask(int bold, int underline, int plain)
{
    return QString(bold, 'B') + QString(underline, 'U') + QString(plain, '.');
}

Topic topic(const QByteArrayList& lines, bool formatted)
{
    Topic t;
    t.bytes = lines.join("\r\n") + "\r\n";
    t.text = QString::fromLatin1(lines.join('\n') + '\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const int colon = int(line.indexOf(':'));
        const bool label = formatted && i > 0 && colon > 0 && !line.left(colon).contains(' ') && !line.left(colon).contains('\t');
        if (formatted && i == 0)
            t.masks << mask(int(line.size()), 0, 0);
        else if (label)
            t.masks << mask(0, colon, int(line.size()) - colon);
        else
            t.masks << mask(0, 0, int(line.size()));
    }
    t.masks << "";
    return t;
}

// About 200 KB in 6,000 lines, most of them with a label.
Topic largeTopic(bool formatted)
{
    QByteArrayList lines { "INT 2F - MULTIPLEX - A VERY LONG TOPIC" };
    for (int i = 1; i < 6000; ++i) {
        // The four kinds of line take turns. Remainders 1 and 3 give labels, "Field1" and "AX" for
        // example. The tab in case 0 and the space in case 2 stand before the colon, so those
        // lines stay plain.
        switch (i % 4) {
        case 0: lines << "\tindented line " + QByteArray::number(i) + ": no label here"; break;
        case 1: lines << "Field" + QByteArray::number(i) + ": value of the field, some words to fill it up"; break;
        case 2: lines << "Note " + QByteArray::number(i) + ": a space before the colon"; break;
        default: lines << "AX:BX = " + QByteArray::number(i * 7) + "h ; register pair"; break;
        }
    }
    return topic(lines, formatted);
}

Topic smallTopic(bool formatted)
{
    return topic({ "INT 10 - VIDEO - SET MODE", "\tAH = 00h", "Return: nothing", "Desc: sets the mode", "plain end" }, formatted);
}

} // namespace

class TopicPaneReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replaced_data();
    void replaced();
    void paneSettingsKept();
    void manyTopicsKeepOneDocument();

private:
    QStringList masks() const;
    bool drawnInPaneFont() const;
    bool unwrapped() const;
    void verifyShows(const Topic& expected);

    std::unique_ptr<tavo::TopicPane> m_pane;
};

void TopicPaneReplaceTest::init()
{
    // Set up as the main window sets up its pane.
    m_pane = std::make_unique<tavo::TopicPane>();
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(13);
    m_pane->setFont(font);
    m_pane->resize(400, 300);
    m_pane->show();
}

void TopicPaneReplaceTest::cleanup()
{
    m_pane.reset();
}

QStringList TopicPaneReplaceTest::masks() const
{
    const tavo::TopicColours colours = tavo::topicColours(m_pane->palette());
    const QColor text = m_pane->palette().color(QPalette::Active, QPalette::Text);
    QStringList masks;
    for (int piece = 0; piece < m_pane->pieceCount(); ++piece) {
        QString line;
        const int start = m_pane->pieceStart(piece);
        for (qsizetype i = 0; i < m_pane->pieceText(piece).size(); ++i) {
            const QTextCharFormat f = m_pane->formatAt(start + int(i));
            const bool bold = f.fontWeight() >= QFont::Bold;
            const bool underline = f.fontUnderline();
            const QColor colour = f.foreground().style() == Qt::NoBrush ? text : f.foreground().color();
            QChar c = bold && underline ? QChar('X') : bold ? QChar('B') : underline ? QChar('U') : QChar('.');
            if (c == '.' && colour != text)
                c = '?'; // plain text in a colour other than the text's
            else if (c != '.' && colour != (bold ? colours.title : colours.label))
                c = c.toLower();
            if (f.fontItalic() || f.fontStrikeOut() || f.hasProperty(QTextFormat::BackgroundBrush))
                c = '!';
            line += c;
        }
        masks << line;
    }
    return masks;
}

// The first line's characters stand as far apart as the pane's font sets them.
bool TopicPaneReplaceTest::drawnInPaneFont() const
{
    const QString line = m_pane->pieceText(0).left(20);
    const int start = m_pane->pieceStart(0);
    const int drawn = m_pane->caretRect(start + int(line.size())).left() - m_pane->caretRect(start).left();
    const qreal expected = QFontMetricsF(m_pane->font()).horizontalAdvance(line);
    return line.size() == 20 && qAbs(drawn - expected) <= 1.5;
}

// The longest line ends where it started: on one line of the screen.
bool TopicPaneReplaceTest::unwrapped() const
{
    int longest = 0;
    for (int piece = 1; piece < m_pane->pieceCount(); ++piece)
        if (m_pane->pieceText(piece).size() > m_pane->pieceText(longest).size())
            longest = piece;
    const int start = m_pane->pieceStart(longest);
    const int end = start + int(m_pane->pieceText(longest).size());
    return m_pane->caretRect(start).top() == m_pane->caretRect(end).top()
        && m_pane->caretRect(end).left() > m_pane->viewport()->width();
}

void TopicPaneReplaceTest::verifyShows(const Topic& expected)
{
    QCOMPARE(m_pane->shownText(), expected.text);
    QCOMPARE(masks(), expected.masks);
    QCOMPARE(m_pane->caretPosition(), 0);
    QVERIFY(!m_pane->hasSelection());
    // Nothing after the text inherits a format.
    const QTextCharFormat end = m_pane->formatAt(m_pane->textLength());
    QVERIFY(end.fontWeight() < QFont::Bold);
    QVERIFY(!end.fontUnderline());
}

void TopicPaneReplaceTest::replaced_data()
{
    QTest::addColumn<bool>("firstLarge");
    QTest::addColumn<bool>("firstFormatted");
    QTest::addColumn<bool>("secondLarge");
    QTest::addColumn<bool>("secondFormatted");

    // The rows change size in both directions, since a shorter text could leave old lines behind
    // and a longer one could take on old formats. Others switch the formatting off or on between
    // the two topics, where a leftover would show as a B or U in a mask that should be all dots.
    QTest::newRow("large by small") << true << true << false << true;
    QTest::newRow("small by large") << false << true << true << true;
    QTest::newRow("large by large") << true << true << true << true;
    QTest::newRow("large by small, formatting off") << true << true << false << false;
    QTest::newRow("large by large, formatting off") << true << true << true << false;
    QTest::newRow("unformatted large by formatted small") << true << false << false << true;
    QTest::newRow("small by unformatted large") << false << true << true << false;
}

void TopicPaneReplaceTest::replaced()
{
    QFETCH(bool, firstLarge);
    QFETCH(bool, firstFormatted);
    QFETCH(bool, secondLarge);
    QFETCH(bool, secondFormatted);

    const Topic first = firstLarge ? largeTopic(firstFormatted) : smallTopic(firstFormatted);
    const Topic second = secondLarge ? largeTopic(secondFormatted) : smallTopic(secondFormatted);
    m_pane->showTopic(std::string_view(first.bytes.constData(), std::size_t(first.bytes.size())), firstFormatted);
    verifyShows(first);
    // Scrolled away from the start, as a reader would leave a long topic.
    m_pane->verticalScrollBar()->setValue(m_pane->verticalScrollBar()->maximum());
    m_pane->horizontalScrollBar()->setValue(m_pane->horizontalScrollBar()->maximum());
    QTest::qWait(1);

    m_pane->showTopic(std::string_view(second.bytes.constData(), std::size_t(second.bytes.size())), secondFormatted);
    verifyShows(second);
    QCOMPARE(m_pane->verticalScrollBar()->value(), 0);
    QCOMPARE(m_pane->horizontalScrollBar()->value(), 0);
}

void TopicPaneReplaceTest::paneSettingsKept()
{
    m_pane->setTabStopDistance(48);
    const Topic large = largeTopic(true);
    const Topic small = smallTopic(true);
    for (const Topic* t : { &large, &small }) {
        m_pane->showTopic(std::string_view(t->bytes.constData(), std::size_t(t->bytes.size())), true);
        QVERIFY(drawnInPaneFont());
        QCOMPARE(m_pane->tabStopDistance(), 48.0);
        if (t == &large)
            QVERIFY(unwrapped());
        QVERIFY(m_pane->isReadOnly());
    }

    // A later change of the pane's font reaches the shown text.
    QFont bigger = m_pane->font();
    bigger.setPointSize(20);
    m_pane->setFont(bigger);
    QVERIFY(drawnInPaneFont());
    m_pane->showTopic(std::string_view(large.bytes.constData(), std::size_t(large.bytes.size())), true);
    QVERIFY(drawnInPaneFont());
}

void TopicPaneReplaceTest::manyTopicsKeepOneDocument()
{
    const Topic large = largeTopic(true);
    const Topic small = smallTopic(false);
    for (int i = 0; i < 6; ++i) {
        const Topic& t = i % 2 ? small : large;
        m_pane->showTopic(std::string_view(t.bytes.constData(), std::size_t(t.bytes.size())), i % 2 == 0);
    }
    // The old documents go once the event loop has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_pane->findChildren<QTextDocument*>().size() <= 1);
    verifyShows(small);

    // Emptying the pane, as closing a list does, leaves it usable.
    m_pane->clearTopic();
    QCOMPARE(m_pane->shownText(), QString());
    m_pane->showTopic(std::string_view(large.bytes.constData(), std::size_t(large.bytes.size())), true);
    verifyShows(large);
}

QTEST_MAIN(TopicPaneReplaceTest)
#include "topic_pane_replace_test.moc"
