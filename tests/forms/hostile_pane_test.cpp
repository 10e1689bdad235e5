// The topic pane and the tool bar with contents they were not laid out for:
// tabs, a topic of one enormous line, a list of every category.

#include "support/main_window_fixture.h"

#include "catalogue/category_selector.h"
#include "view/display_lines.h"
#include "view/topic_export.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QListView>

using namespace forms;

// Each test has its own Session and starts the viewer itself, after it has written the settings
// and lists it needs.
class HostilePaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("TAVO Viewer"); }
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }

    void tabStopsEveryEightColumns_data();
    void tabStopsEveryEightColumns();
    void oneEnormousLine();
    void selectorShowsAtMost21Entries();
    void categoryLabelIsNotCovered();

private:
    std::unique_ptr<Session> s;
};

void HostilePaneTest::tabStopsEveryEightColumns_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
    QTest::newRow("14") << 14;
}

void HostilePaneTest::tabStopsEveryEightColumns()
{
    QFETCH(int, fontSize);
    s->writeIni("[Config]\naskexit=0\ntopicfontsize=" + QByteArray::number(fontSize) + "\n");
    TMainForm& form = s->start();
    tavo::TopicPane* topic = pane(form);
    // Worked out anew from the pane's present font at each call, so the comparison after setFont()
    // asks for the stops of the larger size and not the first one's.
    const auto eightSpaces = [&] { return QFontMetricsF(topic->font()).horizontalAdvance(' ') * 8; };
    QCOMPARE(topic->font().pointSize(), fontSize);
    QCOMPARE(topic->tabStopDistance(), eightSpaces());

    // A later change of size, as the configuration dialog makes it.
    QFont font = topic->font();
    font.setPointSize(fontSize + 7);
    topic->setFont(font);
    QCOMPARE(topic->tabStopDistance(), eightSpaces());
    // 80 is the distance Qt's text widgets begin with; a pane that left the stops alone would
    // still have it.
    QVERIFY(topic->tabStopDistance() != 80);
}

// Shown in pieces, saved and copied whole.
void HostilePaneTest::oneEnormousLine()
{
    QByteArray line;
    // Counting numbers make the text differ from place to place, so a piece that is lost or
    // repeated shows up. The loop ends at 3 pieces and 5 characters or slightly more; with "Desc:
    // " in front the line needs a fourth piece.
    for (int i = 0; line.size() < 3 * tavo::kDisplayPieceLength + 5; ++i)
        line += QByteArray::number(i) + ' ';
    const QByteArray title = "INT 99 - ONE LONG LINE";
    const QByteArray body = title + "\r\n" + "Desc: " + line + "\r\nlast line";
    const QString list = s->listPath("LONG.LST");
    writeFile(list, joinLines({ separator('B', "9900") }) + body);
    s->writeIni("[Config]\naskexit=0\n");

    TMainForm& form = s->start();
    QCOMPARE(form.OpenList(list), tavo::ListOpening::Scanned);
    clickRow(form, 1);
    QCOMPARE(form.currentTopicId(), QString("9900"));
    tavo::TopicPane* topic = pane(form);
    QCOMPARE(topic->pieceCount(), 1 + 4 + 1);
    for (int piece = 0; piece < topic->pieceCount(); ++piece)
        QVERIFY(topic->pieceText(piece).size() <= tavo::kDisplayPieceLength);
    QCOMPARE(formatMasks(*pane(form)).at(1).left(6), QString("UUUU.."));

    // Saving keeps the CR LF of the list, copying turns each into a line feed; neither may show
    // where the pieces meet.
    QCOMPARE(QByteArray::fromStdString(topic->savedBytes()), body);
    tavo::copyWholeTopic(*pane(form));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(QByteArray(body).replace("\r\n", "\n")));

    // A selection across two pieces has no line break where they meet.
    const int seam = topic->pieceStart(2);
    topic->selectCharacters(seam - 3, seam + 3);
    // Two characters before the seam, three after it, from the "Desc:" line.
    QCOMPARE(topic->selectedText(), QString::fromLatin1(body.mid(title.size() + 2 + tavo::kDisplayPieceLength - 2, 5)));
}

void HostilePaneTest::selectorShowsAtMost21Entries()
{
    QByteArrayList lines;
    for (char c : QByteArray("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOo"))
        if (c) {
            // The character code serves as the identifier, so 'A' with 65 and 'a' with 97 stay two
            // topics.
            lines << separator(c, QByteArray::number(int(c)));
            lines << "A title";
        }
    const QString list = s->listPath("MANY.LST");
    writeFile(list, joinLines(lines));
    s->writeIni("[Config]\naskexit=0\n");

    TMainForm& form = s->start();
    form.OpenList(list);
    auto* selector = control<tavo::CategorySelector>(form, "CategoryComboBox");
    QVERIFY(selector->count() > 21);
    selector->showPopup();
    QAbstractItemView* view = selector->view();
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 0);
    // The division counts whole rows: with rows of 17 pixels a viewport of 357 gives 21 and one of
    // 356 gives 20, which is why 20 is accepted too.
    const int visibleRows = view->viewport()->height() / rowHeight;
    QVERIFY2(visibleRows <= 21 && visibleRows >= 20, qPrintable(QString::number(visibleRows)));
    selector->hidePopup();
}

void HostilePaneTest::categoryLabelIsNotCovered()
{
    TMainForm& form = s->start();
    auto* label = control<QLabel>(form, "CategoryLabel");
    auto* selector = control<tavo::CategorySelector>(form, "CategoryComboBox");
    QVERIFY(label->sizeHint().width() <= label->width());
    // right() is the last column inside a rectangle, so a strict comparison means no shared
    // column. geometry() counts from the parent, so the controls must have the same one.
    QVERIFY(label->geometry().right() < selector->geometry().left());
    QVERIFY(selector->geometry().right() < control<QFrame>(form, "Bevel1")->geometry().left());
}

QTEST_MAIN(HostilePaneTest)
#include "hostile_pane_test.moc"
