/*
 * Checks a TopicsGrid over a TopicViewModel by what it paints, which signals it emits and where
 * its current row and top row end up. A test builds a Fixture, which shows and activates a window
 * and gives the grid the focus, then acts through mouse events, keys or direct calls and compares
 * pixels, signal counts and rows. Spies are created after the fixture, so the row it sets at the
 * start isn't counted. Painting and focus depend on the event loop, which is why several checks
 * poll with the QTRY macros.
 */
#include "support/catalogue_records.h"

#include "view/pane_layout.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"
#include "view/topics_grid_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using tavo::TopicsGrid;

namespace {

// The fourth field grows by 10 from record to record and the fifth is always 10, so three
// identifiers get "0", "10" and "20". Equal identifiers are allowed and give rows that show the
// same text.
support::FieldsTable records(const std::vector<std::string>& identifiers)
{
    support::FieldsTable table;
    int offset = 0;
    for (const std::string& identifier : identifiers) {
        table.push_back({ identifier, "Title of " + identifier, "A", std::to_string(offset), "10" });
        offset += 10;
    }
    return table;
}

support::FieldsTable numbered(int count)
{
    std::vector<std::string> identifiers;
    for (int i = 0; i < count; ++i)
        identifiers.push_back("T" + std::to_string(i));
    return records(identifiers);
}

// A window with the grid above an edit that can take the focus away.
struct Fixture {
    // The window owns both the grid and the edit through Qt's parent relation, so the two raw
    // pointers need no delete and are valid as long as the fixture lives.
    QWidget window;
    tavo::TopicViewModel model;
    TopicsGrid* grid;
    QLineEdit* other;

    explicit Fixture(const support::FieldsTable& table, QSize size = { 400, 200 })
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = new TopicsGrid(&window);
        grid->setObjectName("TopicsStringGrid");
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        model.setRecords(table);
        grid->setModel(&model);
        grid->setCurrentRow(0);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A widget reports the focus only while its window is active, so the activation has to be
        // waited for before this call. Tests of the focused colours and of keys start from this
        // state.
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    QImage render() const { return grid->viewport()->grab().toImage(); }
    // The active palette group also fits the tests without focus: there the focus goes to the edit
    // in the same window, and the window stays active.
    QColor color(QPalette::ColorRole role) const { return grid->palette().color(QPalette::Active, role); }
    int rowHeight() const { return grid->rowHeight(0); }
    // The vertical centre uses the height of row 0 for whichever row is asked for, so it relies on
    // all rows being equally high. A row scrolled out of view gives a point outside the viewport.
    QPoint cellCentre(int row, int column) const
    {
        return { grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
            grid->rowViewportPosition(row) + rowHeight() / 2 };
    }
    // A point of the identifier cell that no text reaches.
    QPoint blankOfRow(int row) const { return { 125, grid->rowViewportPosition(row) + rowHeight() / 2 }; }
};

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// How many pixels of a row's cells differ from the background.
int ink(const QImage& image, int top, int height, const QColor& background)
{
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                ++count;
    return count;
}

// Sizes the window so that the grid's viewport is exactly that high.
void setViewportHeight(Fixture& f, int height)
{
    // The extra is what the window needs besides the viewport, such as the edit and the layout
    // spacing, and it stays the same while only the height changes. If a window of 200 has a
    // viewport of 150, the extra is 50, and a viewport of 170 needs a window of 220.
    const int extra = f.window.height() - f.grid->viewport()->height();
    f.window.resize(f.window.width(), height + extra);
    QTRY_COMPARE(f.grid->viewport()->height(), height);
}

// Delivers the event at once, with no timing involved, so a test decides itself whether a second
// press arrives as a press or as a double click. As Qt does, a release leaves its own button out
// of the held buttons, while a press or a move includes it.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row with a fixture of its own.
class TopicsGridTest : public QObject {
    Q_OBJECT
private slots:
    void selectedRowColours_data();
    void selectedRowColours();
    void focusFrameDots();
    void columnLine_data();
    void columnLine();
    void emptyView();
    void listInfoRowIsBold();
    void rowHeightFollowsFontSize_data();
    void rowHeightFollowsFontSize();
    void mouseSequences_data();
    void mouseSequences();
    void otherButtonsOnlyReportThePress();
    void draggingMovesTheRowAndClicksOnce();
    void draggingPastAnEdge_data();
    void draggingPastAnEdge();
    void programmaticRowChangeFiresNoClick();
    void keysGoToTheOwnerFirst();
    void typingDoesNotMoveTheRow();
    void copyKeyCopiesNothing();
    void pageKeysUseTheFullyVisibleRows_data();
    void pageKeysUseTheFullyVisibleRows();
    void rowEndingAtTheBottomEdge_data();
    void rowEndingAtTheBottomEdge();
    void aKeyPaintsOnceAndTheBarOnlyWhenItsHandleMoves();
    void noSidewaysScroll_data();
    void noSidewaysScroll();
    void columnsSurviveAModelReset();
    void headerSectionSizesTheIdentifierColumn();
};

void TopicsGridTest::selectedRowColours_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("findHit");
    QTest::addColumn<int>("background"); // a palette role, or -1 for the window's complement
    QTest::newRow("focused") << true << false << int(QPalette::Highlight);
    QTest::newRow("without focus") << false << false << int(QPalette::Button);
    QTest::newRow("find hit") << true << true << -1;
    QTest::newRow("find hit without focus") << false << true << -1;
}

void TopicsGridTest::selectedRowColours()
{
    QFETCH(bool, focused);
    QFETCH(bool, findHit);
    QFETCH(int, background);
    Fixture f(records({ "A", "B", "C" }));
    f.grid->setCurrentRow(1);
    if (findHit)
        f.grid->topicsDelegate()->setFindHitRow(1);
    if (!focused) {
        f.other->setFocus();
        QTRY_VERIFY(!f.grid->hasFocus());
    }
    const QImage image = f.render();
    // The negative value stands apart from the palette roles because the colour of a find hit is
    // computed, not looked up. A find hit keeps that colour with or without the focus.
    const QColor expected = background < 0 ? tavo::complementColor(f.color(QPalette::Base))
                                           : f.color(QPalette::ColorRole(background));
    QCOMPARE(pixel(image, f.blankOfRow(1).x(), f.blankOfRow(1).y()), expected);
    // The selection has to fill the title cell too, so this probe lies 100 pixels right of that
    // cell's centre, beyond the short title. The next one makes sure that the row above keeps the
    // plain background.
    QCOMPARE(pixel(image, f.cellCentre(1, 1).x() + 100, f.blankOfRow(1).y()), expected);
    QCOMPARE(pixel(image, f.blankOfRow(0).x(), f.blankOfRow(0).y()), f.color(QPalette::Base));
    // The selected text is drawn in the window colour, the rest in the text
    // colour: the nearest pixel of the text comes close to its colour.
    const QColor text = focused || findHit ? f.color(QPalette::Base) : f.color(QPalette::Text);
    // The start value lies above the largest possible distance, 3 * 255 = 765, so the first pixel
    // replaces it. Smoothed glyph edges mix text and background, hence a limit on the closest
    // pixel instead of an exact match: 30 off in each channel adds up to 90 and already fails.
    int nearest = 1000;
    for (int x = 2; x < 40; ++x)
        for (int y = f.grid->rowViewportPosition(1); y < f.grid->rowViewportPosition(1) + f.rowHeight(); ++y) {
            const QColor c = pixel(image, x, y);
            nearest = std::min(nearest,
                std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()));
        }
    QVERIFY2(nearest < 90, qPrintable(QString::number(nearest)));
}

void TopicsGridTest::focusFrameDots()
{
    Fixture f(records({ "A", "B", "C" }));
    f.grid->setCurrentRow(1);
    const QImage image = f.render();
    // The frame alternates two colours by the parity of the viewport coordinate, not by the
    // distance from the row's corner. With rows of 17 pixels, row 1 spans y 17 to 33, so its side
    // edges begin and end with the odd colour.
    const QColor odd = tavo::complementColor(f.color(QPalette::Highlight));
    const QColor even = tavo::complementColor(f.color(QPalette::Base));
    const int top = f.grid->rowViewportPosition(1);
    const int bottom = top + f.rowHeight() - 1;
    // The horizontal edges are probed from x = 1 to lastColumn - 1 only, because the corners go by
    // y. At y = 17 the left corner has the odd colour, although its x of 0 is even.
    const int lastColumn = f.grid->viewport()->width() - 1;
    // The corners take the colours of the side edges.
    for (int x : { 1, 2, 3, 60, 61, 129, 131, 200, 201, lastColumn - 1 }) {
        QCOMPARE(pixel(image, x, top), x % 2 ? odd : even);
        QCOMPARE(pixel(image, x, bottom), x % 2 ? odd : even);
    }
    for (int y = top; y <= bottom; ++y) {
        QCOMPARE(pixel(image, 0, y), y % 2 ? odd : even);
        QCOMPARE(pixel(image, lastColumn, y), y % 2 ? odd : even);
    }
    // Without the focus the row has no frame.
    QSignalSpy exitSpy(f.grid, &TopicsGrid::exit);
    f.other->setFocus();
    QTRY_VERIFY(!f.grid->hasFocus());
    // The corner pixel now shows the same background as the rest of an unfocused selection. Losing
    // the focus must also have emitted exit exactly once.
    QCOMPARE(pixel(f.render(), 0, top), f.color(QPalette::Button));
    QCOMPARE(exitSpy.count(), 1);
}

void TopicsGridTest::columnLine_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("unselected row") << 0;
    QTest::newRow("selected row") << 1;
}

void TopicsGridTest::columnLine()
{
    QFETCH(int, row);
    Fixture f(records({ "A", "B", "C" }));
    f.grid->setCurrentRow(1);
    const QImage image = f.render();
    // Pixels count from 0, so the x equal to the column's width is the first one past the
    // identifier cell. In the selected row the loop also covers the top and bottom pixel rows,
    // where the line has to win over the dots of the focus frame.
    const int line = f.grid->identifierColumnWidth();
    for (int y = f.grid->rowViewportPosition(row); y < f.grid->rowViewportPosition(row) + f.rowHeight(); ++y)
        QCOMPARE(pixel(image, line, y), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(pixel(image, line - 1, f.grid->rowViewportPosition(0) + 1) != QColor(0xC0, 0xC0, 0xC0));
}

void TopicsGridTest::emptyView()
{
    Fixture f({});
    // Without records the grid still reports one row, and that row is current. The painting check
    // below is about this placeholder row.
    QCOMPARE(f.grid->rowCount(), 1);
    QCOMPARE(f.grid->currentRow(), 0);
    const QImage image = f.render();
    const QColor window = f.color(QPalette::Base);
    // Selected and focused, yet window colours, no frame and no column line.
    QCOMPARE(ink(image, 0, f.rowHeight(), window), 0);
}

void TopicsGridTest::listInfoRowIsBold()
{
    // The first two rows carry the same text, so a difference in ink between them can come only
    // from the font. Row 3 is made current to keep the selection colours out of the rows that are
    // counted.
    Fixture f(records({ "[List Info]", "[List Info]", "[List info]", "Other" }));
    f.grid->setCurrentRow(3);
    const QImage image = f.render();
    const QColor window = f.color(QPalette::Base);
    const int h = f.rowHeight();
    const QFont first = f.grid->topicsDelegate()->cellFont(f.model.index(0, 1));
    QVERIFY(first.bold());
    // QFontInfo gives the family that is really used, so the comparison also holds on a machine
    // where Courier New is replaced by another font.
    QCOMPARE(QFontInfo(first).family(), QFontInfo(QFont("Courier New")).family());
    QVERIFY(!f.grid->topicsDelegate()->cellFont(f.model.index(1, 0)).bold());
    // Both cells of the first row carry more ink than the same text below.
    QVERIFY(ink(image, 0, h, window) > ink(image, h, h, window) + 20);
    // Only the exact identifier makes the first row bold.
    f.model.setRecords(records({ "[List info]", "X" }));
    // The match is case sensitive: "[List info]" differs from the bold identifier only in its
    // small i, and it gets the normal font even in row 0.
    QVERIFY(!f.grid->topicsDelegate()->cellFont(f.model.index(0, 0)).bold());
}

void TopicsGridTest::rowHeightFollowsFontSize_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("rowHeight");
    // In these rows the height is the font size plus 9: 8 gives 17, 14 gives 23 and 6 gives 15.
    // Other tests count on the 17 of the default size.
    QTest::newRow("default") << 8 << 17;
    QTest::newRow("14 points") << 14 << 23;
    QTest::newRow("6 points") << 6 << 15;
}

void TopicsGridTest::rowHeightFollowsFontSize()
{
    QFETCH(int, fontSize);
    QFETCH(int, rowHeight);
    Fixture f(numbered(5));
    f.grid->setTopicFontSize(fontSize);
    QCOMPARE(f.grid->rowHeight(0), rowHeight);
    QCOMPARE(f.grid->rowHeight(4), rowHeight);
    QCOMPARE(f.grid->topicsDelegate()->cellFont(f.model.index(2, 0)).pointSize(), fontSize);
    // New records must not bring back the default height, so the last of the three new rows is
    // measured after the model was refilled.
    f.model.setRecords(numbered(3));
    QCOMPARE(f.grid->rowHeight(2), rowHeight);
}

void TopicsGridTest::mouseSequences_data()
{
    // Events: P press, R release, D double click, as row:column pairs.
    QTest::addColumn<QString>("events");
    // The list holds one row number for each letter of the events. "PRPDR" therefore needs five.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("currentRow");

    // clang-format off
    QTest::newRow("click") << "PR" << QList<int>{ 2, 2 } << 1 << 0 << 2;
    QTest::newRow("click on the current row") << "PR" << QList<int>{ 0, 0 } << 1 << 0 << 0;
    QTest::newRow("press alone moves without a click") << "P" << QList<int>{ 3 } << 0 << 0 << 3;
    QTest::newRow("two clicks") << "PRPR" << QList<int>{ 1, 1, 4, 4 } << 2 << 0 << 4;
    QTest::newRow("double click") << "PRDR" << QList<int>{ 1, 1, 1, 1 } << 1 << 1 << 1;
    QTest::newRow("double click with its second press") << "PRPDR" << QList<int>{ 1, 1, 1, 1, 1 } << 1 << 1 << 1;
    // The row is read only once the double click has been handled, so this pins the outcome and
    // not what the second press did in between. The case of two clicks shows that a second press
    // and release without a double click does move the row.
    QTest::newRow("second press on the next row moves nothing") << "PRPDR" << QList<int>{ 1, 1, 2, 2, 2 } << 1 << 1 << 1;
    QTest::newRow("double click on another row moves nothing") << "PRDR" << QList<int>{ 1, 1, 2, 2 } << 1 << 1 << 1;
    // clang-format on
}

void TopicsGridTest::mouseSequences()
{
    QFETCH(QString, events);
    QFETCH(QList<int>, rows);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    QFETCH(int, currentRow);
    Fixture f(numbered(6));
    QSignalSpy clickSpy(f.grid, &TopicsGrid::click);
    QSignalSpy doubleSpy(f.grid, &TopicsGrid::doubleClick);
    QSignalSpy downSpy(f.grid, &TopicsGrid::mouseDown);
    QWidget* viewport = f.grid->viewport();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QPoint at = f.cellCentre(rows[i], 1);
        const QEvent::Type type = events[i] == 'P' ? QEvent::MouseButtonPress
            : events[i] == 'R'                     ? QEvent::MouseButtonRelease
                                                   : QEvent::MouseButtonDblClick;
        sendMouse(viewport, type, at, Qt::LeftButton);
        // Row and click count must have their final values as soon as the double click is handled.
        // The release that follows may not add another click, which the same comparison after the
        // loop confirms.
        if (events[i] == 'D') {
            QCOMPARE(f.grid->currentRow(), currentRow);
            QCOMPARE(clickSpy.count(), clicks);
        }
    }
    QCOMPARE(clickSpy.count(), clicks);
    QCOMPARE(doubleSpy.count(), doubleClicks);
    QCOMPARE(f.grid->currentRow(), currentRow);
    QVERIFY(f.grid->selectionModel()->isRowSelected(currentRow, {}));
    // A physical press must be reported once, whether or not a press event comes before the double
    // click event. "PRDR" gives 1 + 1 = 2, and "PRPDR" gives 2 + 0 = 2, since its D belongs to the
    // press just before it.
    QCOMPARE(downSpy.count(), int(events.count('P') + (events.contains("PD") ? 0 : events.count('D'))));
}

void TopicsGridTest::otherButtonsOnlyReportThePress()
{
    Fixture f(numbered(6));
    // The focus is moved away first so that the left click further down can be seen to bring it
    // back. The right click in between must emit mouseDown with its button, but no click, and
    // leave the row alone.
    f.other->setFocus();
    QTRY_VERIFY(!f.grid->hasFocus());
    QSignalSpy clickSpy(f.grid, &TopicsGrid::click);
    QSignalSpy downSpy(f.grid, &TopicsGrid::mouseDown);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.cellCentre(3, 0));
    QCOMPARE(downSpy.count(), 1);
    QCOMPARE(downSpy.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(clickSpy.count(), 0);
    QCOMPARE(f.grid->currentRow(), 0);

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.cellCentre(3, 0));
    QVERIFY(f.grid->hasFocus());
    QCOMPARE(clickSpy.count(), 1);
}

void TopicsGridTest::draggingMovesTheRowAndClicksOnce()
{
    Fixture f(numbered(6));
    QSignalSpy clickSpy(f.grid, &TopicsGrid::click);
    QWidget* viewport = f.grid->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, f.cellCentre(1, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, f.cellCentre(2, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, f.cellCentre(4, 1), Qt::LeftButton);
    // The row follows the moves while the button is held, but the click waits for the release.
    // Only one row is selected at the end, so dragging moves the selection and doesn't extend it.
    QCOMPARE(f.grid->currentRow(), 4);
    QCOMPARE(clickSpy.count(), 0);
    sendMouse(viewport, QEvent::MouseButtonRelease, f.cellCentre(4, 1), Qt::LeftButton);
    QCOMPARE(clickSpy.count(), 1);
    QCOMPARE(f.grid->selectionModel()->selectedRows().size(), 1);
}

void TopicsGridTest::draggingPastAnEdge_data()
{
    QTest::addColumn<int>("top");   // the top row before the drag
    QTest::addColumn<int>("moveY"); // where the drag goes, in viewport pixels
    QTest::addColumn<int>("row");   // the current row after it
    QTest::addColumn<int>("topAfter");

    // Ten rows of the hundred fit the viewport exactly.
    QTest::newRow("just above, scrolled down") << 10 << -1 << 9 << 9;
    QTest::newRow("far above, still one row") << 10 << -500 << 9 << 9;
    QTest::newRow("above the first row") << 0 << -1 << 0 << 0;
    QTest::newRow("onto the top row") << 10 << 0 << 10 << 10;
    // Ten rows of 17 pixels cover y 0 to 169, so 170 is the first pixel below the viewport. With
    // row 0 on top, rows 0 to 9 are in view, and the drag makes row 10 current and row 1 the top
    // row.
    QTest::newRow("just below") << 0 << 10 * 17 << 10 << 1;
    QTest::newRow("far below, still one row") << 0 << 10 * 17 + 500 << 10 << 1;
    QTest::newRow("below the last row") << 90 << 10 * 17 << 99 << 90;
}

void TopicsGridTest::draggingPastAnEdge()
{
    QFETCH(int, top);
    QFETCH(int, moveY);
    QFETCH(int, row);
    QFETCH(int, topAfter);

    Fixture f(numbered(100));
    // The y values in the table are multiples of 17, so a different row height would make them
    // meaningless. This stops the test before that happens.
    QCOMPARE(f.rowHeight(), 17);
    setViewportHeight(f, 10 * f.rowHeight());
    // The drag starts two rows below the top, which shows that the step counts from the edge and
    // not from the pressed row: with row 10 on top, a press on row 12 and a move to y = -1 lead to
    // row 9.
    f.grid->setCurrentRow(top + 2);
    f.grid->scrollToTopRow(top);
    QCOMPARE(f.grid->rowAt(0), top);

    QWidget* viewport = f.grid->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, f.cellCentre(top + 2, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, { 20, moveY }, Qt::LeftButton);
    QCOMPARE(f.grid->currentRow(), row);
    QCOMPARE(f.grid->rowAt(0), topAfter);
    sendMouse(viewport, QEvent::MouseButtonRelease, { 20, moveY }, Qt::LeftButton);
}

void TopicsGridTest::programmaticRowChangeFiresNoClick()
{
    Fixture f(numbered(6));
    QSignalSpy clickSpy(f.grid, &TopicsGrid::click);
    QSignalSpy selectSpy(f.grid, &TopicsGrid::selectCell);
    f.grid->setCurrentRow(3);
    f.grid->navigate(tavo::NavigationKey::Down);
    // There are six rows, so row 99 doesn't exist and the call must change nothing. The row stays
    // at 4, where the Down key left it, and selectCell has fired for the two real changes only.
    f.grid->setCurrentRow(99);
    QCOMPARE(f.grid->currentRow(), 4);
    QCOMPARE(clickSpy.count(), 0);
    QCOMPARE(selectSpy.count(), 2);
}

void TopicsGridTest::keysGoToTheOwnerFirst()
{
    Fixture f(numbered(6));
    // The owner's answer decides what happens to a key: true consumes it, false lets the grid go
    // on. This owner takes only Down, so the grid stays on row 0 and emits keyPress just for
    // Return and Enter, both as character 13.
    struct Owner : tavo::TopicsGridKeys {
        QList<int> seen;
        bool topicsGridKeyDown(int key, Qt::KeyboardModifiers) override
        {
            seen << key;
            return key == Qt::Key_Down;
        }
    } owner;
    QList<int>& seen = owner.seen;
    f.grid->setKeyOwner(&owner);
    QSignalSpy pressSpy(f.grid, &TopicsGrid::keyPress);
    QTest::keyClick(f.grid, Qt::Key_Down);
    QCOMPARE(f.grid->currentRow(), 0); // consumed: the grid did not move
    QTest::keyClick(f.grid, Qt::Key_Return);
    QTest::keyClick(f.grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(seen, (QList<int> { Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter }));
    QCOMPARE(pressSpy.count(), 2);
    QCOMPARE(pressSpy.at(0).at(0).value<QChar>(), QChar(13));
    QCOMPARE(pressSpy.at(1).at(0).value<QChar>(), QChar(13));
}

// Ctrl+C in the grid leaves the clipboard as it was.
void TopicsGridTest::copyKeyCopiesNothing()
{
    Fixture f(numbered(6));
    f.grid->setCurrentRow(2);
    // The text is set before the spy exists, so that the test's own change isn't counted. The spy
    // would also notice a copy that puts the very same text back.
    QApplication::clipboard()->setText("kept");
    QSignalSpy changed(QApplication::clipboard(), &QClipboard::dataChanged);
    QTest::keySequence(f.grid, QKeySequence::Copy);
    // Ctrl+Insert is a second copy key on some platforms, and the sequence sent above covers only
    // one binding.
    QTest::keyClick(f.grid, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(f.grid->currentRow(), 2);
}

void TopicsGridTest::typingDoesNotMoveTheRow()
{
    Fixture f(numbered(6));
    // Qt's item views jump to a row whose text starts with the typed characters, and "T3" is the
    // identifier of row 3. Ctrl+Space normally toggles the selection of the current row. Both must
    // have no effect here.
    QTest::keyClicks(f.grid, "T3");
    QTest::keyClick(f.grid, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.grid->currentRow(), 0);
    QVERIFY(f.grid->selectionModel()->isRowSelected(0, {}));
}

void TopicsGridTest::pageKeysUseTheFullyVisibleRows_data()
{
    QTest::addColumn<int>("windowHeight");
    // With rows of 17 pixels these heights leave three different remainders, so the bottom row is
    // cut at a different place each time.
    for (int height : { 300, 307, 313 })
        QTest::newRow(qPrintable(QString::number(height))) << height;
}

void TopicsGridTest::pageKeysUseTheFullyVisibleRows()
{
    QFETCH(int, windowHeight);
    Fixture f(numbered(100), { 400, windowHeight });
    const int shown = f.grid->viewport()->height() / f.rowHeight();
    QCOMPARE(f.grid->VisibleRowCount(), shown);
    f.grid->navigate(tavo::NavigationKey::PageDown);
    // Page Down from the first row stops at the last row wholly in view. With 15 rows shown that
    // is row 14.
    QCOMPARE(f.grid->currentRow(), shown - 1);
    f.grid->navigate(tavo::NavigationKey::End);
    QCOMPARE(f.grid->currentRow(), 99);
    // Scrolled to the bottom, the top row may be cut: it is not one of
    // the rows shown.
    QCOMPARE(f.grid->VisibleRowCount(), shown);
    f.grid->navigate(tavo::NavigationKey::PageUp);
    // Page Up from the last row goes back by one more than the rows shown: with 15 shown, from row
    // 99 to row 83.
    QCOMPARE(f.grid->currentRow(), 99 - shown - 1);
}

void TopicsGridTest::rowEndingAtTheBottomEdge_data()
{
    QTest::addColumn<int>("spare"); // pixels of the viewport past ten whole rows
    QTest::addColumn<int>("visible");

    QTest::newRow("tenth row ends at the edge") << 0 << 10;
    QTest::newRow("a pixel to spare") << 1 << 10;
    // At 169 pixels the tenth row would need y 153 to 169, but the last pixel is 168. It doesn't
    // count as visible, and Page Down stops at row 8.
    QTest::newRow("tenth row a pixel short of room") << -1 << 9;
}

// Page Down goes to the last row wholly in view, also one that ends exactly
// at the viewport's bottom edge.
void TopicsGridTest::rowEndingAtTheBottomEdge()
{
    QFETCH(int, spare);
    QFETCH(int, visible);

    Fixture f(numbered(100));
    setViewportHeight(f, 10 * f.rowHeight() + spare);
    QCOMPARE(f.grid->VisibleRowCount(), visible);
    f.grid->navigate(tavo::NavigationKey::PageDown);
    QCOMPARE(f.grid->currentRow(), visible - 1);
    f.grid->navigate(tavo::NavigationKey::PageDown);
    // A further Page Down again moves by one less than the visible rows, so the old bottom row
    // stays in view. With 10 visible it goes from 9 to 18, with 9 visible from 8 to 16.
    QCOMPARE(f.grid->currentRow(), 2 * visible - 2);
}

namespace {

// Counts the paint events of one widget from the moment of construction, so it has to be created
// after earlier paints are done. Returning false passes the event on, and the widget still paints.
// Qt drops the filter when the object is destroyed.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

// A key is painted on the next pass of the event loop, once; on a long
// grid scrolled by a row the scroll bar's handle stays where it is, and
// the bar is not painted again until it moves.
void TopicsGridTest::aKeyPaintsOnceAndTheBarOnlyWhenItsHandleMoves()
{
    // So many rows make a step of one row far smaller than a pixel of the bar: at most 200 pixels
    // for about 50000 positions is 0.004 pixels a row.
    Fixture f(numbered(50000), { 400, 200 });
    QScrollBar* bar = f.grid->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const int shown = f.grid->VisibleRowCount();
    // Going three rows past the first screenful makes sure that the view has begun to scroll, so
    // that the single Down measured later scrolls by exactly one row.
    for (int i = 0; i < shown + 3; ++i)
        f.grid->navigate(tavo::NavigationKey::Down);
    QTRY_VERIFY(bar->value() > 0);
    // Paints still pending from the loop have to be delivered before the counters are installed,
    // or they would be counted for the next key.
    QTest::qWait(0);

    PaintCount rows(f.grid->viewport());
    PaintCount barPaints(bar);
    const int before = bar->value();
    f.grid->navigate(tavo::NavigationKey::Down);
    QCOMPARE(rows.paints, 0); // nothing painted within the key
    // The bar's value changes within the call, while the painting is left to the event loop. The
    // further processEvents below gives a second, unwanted paint the chance to show up.
    QCOMPARE(bar->value(), before + 1);
    QTRY_COMPARE(rows.paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(rows.paints, 1);
    QCOMPARE(barPaints.paints, 0);

    // Far down the handle moves: the bar is painted.
    f.grid->navigate(tavo::NavigationKey::End);
    QTRY_VERIFY(barPaints.paints > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TopicsGridTest::noSidewaysScroll_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("without the scroll bar") << 3;
    QTest::newRow("with the scroll bar") << 200;
}

void TopicsGridTest::noSidewaysScroll()
{
    QFETCH(int, rows);
    Fixture f(numbered(rows), { 300, 200 });
    // The limit of 10 only separates the two table rows: a window 200 pixels high has no room for
    // 200 rows of 17 pixels, but has room for 3.
    QCOMPARE(f.grid->verticalScrollBar()->isVisible(), rows > 10);
    // The title column ends exactly at the visible edge.
    QCOMPARE(f.grid->columnWidth(0) + f.grid->columnWidth(1), f.grid->viewport()->width());
    // A click close to the right edge would make the view scroll sideways if the title column
    // reached past it. The column has to stay at x = 0.
    const QPoint title(f.grid->viewport()->width() - 3, f.cellCentre(1, 1).y());
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(f.grid->currentRow(), 1);
    QCOMPARE(f.grid->horizontalScrollBar()->value(), 0);
    QCOMPARE(f.grid->columnViewportPosition(0), 0);
    // Narrower than the identifier column: still no sideways scroll.
    f.window.resize(100, 200);
    QTRY_COMPARE(f.grid->width(), 100);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, { 90, f.cellCentre(2, 0).y() });
    QCOMPARE(f.grid->columnViewportPosition(0), 0);
}

void TopicsGridTest::columnsSurviveAModelReset()
{
    Fixture f(numbered(3));
    f.grid->setIdentifierColumnWidth(90);
    f.model.setRecords(numbered(5));
    // A record has five fields, but only the identifier and the title are shown. A model reset
    // must not bring the other three columns back.
    for (int column = 2; column < 5; ++column)
        QVERIFY(f.grid->isColumnHidden(column));
    QCOMPARE(f.grid->identifierColumnWidth(), 90);
    QCOMPARE(f.grid->columnWidth(0) + f.grid->columnWidth(1), f.grid->viewport()->width());
}

void TopicsGridTest::headerSectionSizesTheIdentifierColumn()
{
    Fixture f(numbered(3));
    f.grid->followHeaderSection(0, 100);
    // The identifier column is two pixels narrower than the header section, so 100 gives 98. A
    // change of section 1 is ignored, and the title column fills what is left of the viewport.
    QCOMPARE(f.grid->identifierColumnWidth(), 98);
    f.grid->followHeaderSection(1, 40);
    QCOMPARE(f.grid->identifierColumnWidth(), 98);
    QCOMPARE(f.grid->columnWidth(0) + f.grid->columnWidth(1), f.grid->viewport()->width());
}

// The test class is defined in a source file, so its moc output has to be included here, after the
// class definition.
QTEST_MAIN(TopicsGridTest)
#include "topics_grid_test.moc"
