// The topic view from the keyboard and the mouse, against a read-only
// QPlainTextEdit given the same text where the pane is one today: keys,
// three clicks, the context menu, copying and zooming; and its links.

#include "text/list_text_qstring.h"
#include "view/topic_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using tavo::TopicRange;
using tavo::TopicTextView;

namespace {

// A hundred lines of twenty characters: line k starts at 20 * k.
QByteArray hundredLines()
{
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += "line " + QByteArray::number(i).rightJustified(2, '0') + " of the text" + (i < 99 ? "\r\n" : "");
    return bytes;
}

void show(TopicTextView& view, const QByteArray& bytes, bool format = false, std::vector<TopicRange> links = {})
{
    view.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), format, std::move(links));
}

QFont paneFont(int points)
{
    // The style hint lets Qt choose another monospaced font where Courier New is missing. The
    // width of a character and the height of a line may then differ, so tests measure them or ask
    // the view for points.
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(points);
    return font;
}

// A reference edit and the view under test in one window, with the same text, font and size, so
// that one mouse point or key can be tried on both and the results compared. The window is the
// parent of both and deletes them; the pointers are only borrowed.
struct Pair {
    QWidget window;
    QPlainTextEdit* edit;
    TopicTextView* view;

    explicit Pair(const QByteArray& bytes)
    {
        edit = new QPlainTextEdit(&window);
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(paneFont(10));
        // One character for each break, as in the view's own count, so that places in the two can
        // be compared directly.
        edit->setPlainText(
            tavo::fromListText(std::string_view(bytes.constData(), std::size_t(bytes.size()))).replace("\r\n", "\n"));
        view = new TopicTextView(&window);
        view->setFont(paneFont(10));
        show(*view, bytes);
        edit->resize(300, 200);
        view->resize(300, 200);
        // The view sits below the edit, not over it, so both are visible at once.
        view->move(0, 200);
        window.resize(300, 400);
        window.show();
    }
    std::vector<QAbstractScrollArea*> both() const { return { edit, view }; }
    // The view's anchor is worked out as the end of the selection where the caret isn't. With 40
    // to 60 selected and the caret at 40, it is 60; with nothing selected both ends are the caret,
    // and so is the anchor.
    int anchor(QAbstractScrollArea* w) const
    {
        return w == edit ? edit->textCursor().anchor()
                         : (view->caretPosition() == view->selectionStart() ? view->selectionEnd() : view->selectionStart());
    }
    int caret(QAbstractScrollArea* w) const { return w == edit ? edit->textCursor().position() : view->caretPosition(); }
};

} // namespace

// Each private slot is a test that Qt Test calls by itself, and a slot ending in _data fills the
// rows for its namesake. Most of the behaviour shared with a plain text edit is run on both
// widgets of a Pair, the edit first, so a wrong expectation shows on the reference before the view
// is blamed. The tests of links use a LinkedView.
class TopicTextViewInputTest : public QObject {
    Q_OBJECT
private slots:
    void init() { tavo::setListCodePage(tavo::CodePage::Dos437); }

    void keysAsAReadOnlyPlainTextEdit_data();
    void keysAsAReadOnlyPlainTextEdit();
    void threeClicksSelectTheLine_data();
    void threeClicksSelectTheLine();
    void pressInTheSelectionMayDragIt();
    void dragOutsideScrollsByATimer_data();
    void dragOutsideScrollsByATimer();
    void wheelAsAReadOnlyPlainTextEdit();
    void contextMenuAsAReadOnlyPlainTextEdit();
    void standardMenuAsAReadOnlyPlainTextEdit_data();
    void standardMenuAsAReadOnlyPlainTextEdit();
    void copyKeyCopiesTheSelection();
    void zoomKeepsTheTopLine();

    void tabMovesBetweenLinksAndEnterActivates();
    void clickWithoutADragActivates();
    void handOverALink();
    void linksLeftAloneUnlessAsked();
};

void TopicTextViewInputTest::keysAsAReadOnlyPlainTextEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("top"); // the first line shown after the key; -1: the last page's
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");

    // Each from line 10 at the top, the caret at 205 (line 10, column 5).
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    // Arrow keys scroll by one line and leave the caret at 205: a read-only edit has no caret to
    // be moved by keys.
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 11 << 0 << 205 << 205;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 9 << 0 << 205 << 205;
    QTest::newRow("shift+down scrolls, selects nothing") << int(Qt::Key_Down) << shift << 11 << 0 << 205 << 205;
    QTest::newRow("shift+right") << int(Qt::Key_Right) << shift << 10 << 0 << 205 << 205;
    QTest::newRow("shift+left") << int(Qt::Key_Left) << shift << 10 << 0 << 205 << 205;
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << 0 << 0 << 205 << 205;
    // The last page's top line depends on the height of the font, so the row gives -1 and the test
    // takes the scroll bar's maximum instead.
    QTest::newRow("end") << int(Qt::Key_End) << 0 << -1 << 0 << 205 << 205;
    QTest::newRow("shift+home") << int(Qt::Key_Home) << shift << 10 << 0 << 205 << 205;
    QTest::newRow("shift+end") << int(Qt::Key_End) << shift << 10 << 0 << 205 << 205;
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << ctrl << 10 << 0 << 205 << 205;
    QTest::newRow("ctrl+shift+end") << int(Qt::Key_End) << (ctrl | shift) << 10 << 0 << 205 << 205;
    QTest::newRow("shift+page down") << int(Qt::Key_PageDown) << shift << 10 << 0 << 205 << 205;
    QTest::newRow("shift+page up") << int(Qt::Key_PageUp) << shift << 10 << 0 << 205 << 205;
    // A hundred lines of 20 places, less the break the last line doesn't have, make 1999. The view
    // is selected to its end but must not scroll there.
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << ctrl << 10 << 0 << 0 << 1999;
}

void TopicTextViewInputTest::keysAsAReadOnlyPlainTextEdit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    QTextCursor at(pair.edit->document());
    // Both carets start at 205 with nothing selected, so a key that wrongly moves or extends the
    // selection changes the anchor or the caret.
    at.setPosition(205);
    pair.edit->setTextCursor(at);
    pair.view->select(205, 205);
    for (QAbstractScrollArea* w : pair.both()) {
        w->verticalScrollBar()->setValue(10);
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The class name goes into each failure message, as the same checks run for both widgets.
        const QByteArray who = w->metaObject()->className();
        QVERIFY2(w->verticalScrollBar()->value() == (top < 0 ? w->verticalScrollBar()->maximum() : top),
            who + ": " + QByteArray::number(w->verticalScrollBar()->value()));
        QVERIFY2(w->horizontalScrollBar()->value() == left, who + ": " + QByteArray::number(w->horizontalScrollBar()->value()));
        QVERIFY2(pair.anchor(w) == anchor && pair.caret(w) == caret,
            who + ": " + QByteArray::number(pair.anchor(w)) + " " + QByteArray::number(pair.caret(w)));
    }
    // The row for End compares each widget with its own maximum, which would pass if the two
    // maximums differed. This ties them together.
    QCOMPARE(pair.view->verticalScrollBar()->maximum(), pair.edit->verticalScrollBar()->maximum());
}

void TopicTextViewInputTest::threeClicksSelectTheLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("dragTo"); // a line; -1: no drag
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");

    // A line is taken with the break after it, the last without one.
    QTest::newRow("a line") << 2 << -1 << 40 << 60;
    QTest::newRow("the first") << 0 << -1 << 0 << 20;
    QTest::newRow("dragged down") << 2 << 4 << 40 << 100;
    QTest::newRow("dragged up") << 3 << 1 << 80 << 20;
}

void TopicTextViewInputTest::threeClicksSelectTheLine()
{
    QFETCH(int, line);
    QFETCH(int, dragTo);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    // Points are worked out from the line height of the font, since the same point size has
    // another height on another screen.
    const int pitch = QFontMetrics(paneFont(10)).lineSpacing();
    for (QAbstractScrollArea* w : pair.both()) {
        // The 4 is the default margin of a text document, and half a pitch more lands in the
        // middle of the line, away from its edges.
        const QPoint point(30, 4 + line * pitch + pitch / 2);
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, point);
        // A press at the same point right after a double click is the third click. The button
        // stays down so that a drag can follow.
        QTest::mousePress(w->viewport(), Qt::LeftButton, {}, point);
        if (dragTo >= 0) {
            // The event is built by hand to say that the left button is held during the move,
            // which makes it a drag and not a hover.
            QMouseEvent move(QEvent::MouseMove, QPointF(30, 4 + dragTo * pitch + pitch / 2),
                w->viewport()->mapToGlobal(QPointF(30, 4 + dragTo * pitch + pitch / 2)), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(w->viewport(), &move);
        }
        // The release is at the point first clicked, even after a drag. The lines selected by the
        // last move must stand all the same.
        QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, point);
        const QByteArray who = w->metaObject()->className();
        QVERIFY2(pair.anchor(w) == anchor && pair.caret(w) == caret,
            who + ": " + QByteArray::number(pair.anchor(w)) + " " + QByteArray::number(pair.caret(w)));
    }
    // The last line has no break after it.
    pair.view->verticalScrollBar()->setValue(pair.view->verticalScrollBar()->maximum());
    // Place 1983 is in the last line. It is asked for only after scrolling to the end, because the
    // point depends on what is scrolled into view.
    const QPoint last = pair.view->pointOf(99 * 20 + 3) + QPoint(2, pitch / 2);
    QTest::mouseDClick(pair.view->viewport(), Qt::LeftButton, {}, last);
    QTest::mouseClick(pair.view->viewport(), Qt::LeftButton, {}, last);
    QCOMPARE(pair.view->selectionStart(), 1980);
    QCOMPARE(pair.view->selectionEnd(), 1999);
}

// A press inside the selection keeps it, to be dragged out; released
// without a drag it places the caret.
void TopicTextViewInputTest::pressInTheSelectionMayDragIt()
{
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    QTextCursor selection(pair.edit->document());
    selection.setPosition(3);
    // KeepAnchor leaves the anchor at 3 and moves only the caret, to give the same selection as
    // the view gets from select(3, 15).
    selection.setPosition(15, QTextCursor::KeepAnchor);
    pair.edit->setTextCursor(selection);
    pair.view->select(3, 15);
    // The view's point for place 7 serves for the edit as well, as both have the same font, size
    // and scroll position.
    const QPoint inside = pair.view->pointOf(7) + QPoint(1, 4);
    for (QAbstractScrollArea* w : pair.both()) {
        QTest::mousePress(w->viewport(), Qt::LeftButton, {}, inside);
        // After the press alone nothing may change yet, since it could still be the start of a
        // drag. Only the release decides, and then both ends go to 7.
        QCOMPARE(pair.anchor(w), 3);
        QCOMPARE(pair.caret(w), 15);
        QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(pair.anchor(w), 7);
        QCOMPARE(pair.caret(w), 7);
    }

    // Takes the place of the view's own dragging, so no real drag and drop starts in the test. It
    // counts the calls and keeps the text that would have been dragged.
    struct Dragged : TopicTextView {
        int drags = 0;
        QString text;
        void dragSelection() override
        {
            ++drags;
            text = copiedSelection()->text();
        }
    } view;
    show(view, hundredLines());
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // From column 3 of the first line to column 5 of the second, so the text dragged holds a
    // break, which must come out as a single line feed.
    view.select(3, 25);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, inside);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(30, 0)),
        view.viewport()->mapToGlobal(QPointF(inside + QPoint(30, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, inside + QPoint(30, 0));
    // The one move starts one drag, and the release after it must not place the caret as a release
    // without a drag does.
    QCOMPARE(view.drags, 1);
    QCOMPARE(view.text, QString("e 00 of the text\nline "));
    QCOMPARE(view.selectionStart(), 3);
    QCOMPARE(view.selectionEnd(), 25);
}

void TopicTextViewInputTest::dragOutsideScrollsByATimer_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("outsideY");

    // The view is 200 high, so 220 is 20 pixels below it and -20 as far above. Each row starts
    // where there are lines left to scroll to in its direction.
    QTest::newRow("below") << 0 << 220;
    QTest::newRow("above") << 80 << -20;
}

// A drag taken outside the text goes on scrolling towards the mouse while it
// stays there, the selection following; inside again, or released, it stops.
void TopicTextViewInputTest::dragOutsideScrollsByATimer()
{
    QFETCH(int, top);
    QFETCH(int, outsideY);
    TopicTextView view;
    view.setFont(paneFont(10));
    show(view, hundredLines());
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.verticalScrollBar()->setValue(top);
    QWidget* viewport = view.viewport();
    const auto moveTo = [viewport](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(30, 60));
    // The press puts the caret where the drag begins, and this is the anchor that all the
    // scrolling must leave in place.
    const int anchor = view.caretPosition();
    moveTo(QPoint(30, outsideY));
    // No further mouse events come while this waits, so any scrolling past the first step must
    // come from the timer. At least three lines are asked for, not an exact count, as timers are
    // not exact.
    QTest::qWait(600);
    const int scrolled = view.verticalScrollBar()->value();
    QVERIFY2(outsideY > 0 ? scrolled >= top + 3 : scrolled <= top - 3, qPrintable(QString::number(scrolled)));
    QCOMPARE(view.selectionAnchor(), anchor);
    // Each of these lines is short enough to be one piece, so the number of the piece is the
    // number of the line. The caret must have followed the scrolling: well down the page when
    // below, before the top line when above.
    const int caretLine = view.pieceOf(view.caretPosition());
    QVERIFY2(outsideY > 0 ? caretLine > scrolled + 5 : caretLine < scrolled, qPrintable(QString::number(caretLine)));

    moveTo(QPoint(30, 100));
    // The value is read after the move back inside, so a step made by that move itself isn't
    // counted against the view.
    const int inside = view.verticalScrollBar()->value();
    QTest::qWait(300);
    QCOMPARE(view.verticalScrollBar()->value(), inside);

    moveTo(QPoint(30, outsideY));
    // Released while still outside, where only the release can stop the timer.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(30, outsideY));
    const int released = view.verticalScrollBar()->value();
    QTest::qWait(300);
    QCOMPARE(view.verticalScrollBar()->value(), released);
}

// The wheel scrolls three lines a notch; with Ctrl it sizes the text a point a notch.
void TopicTextViewInputTest::wheelAsAReadOnlyPlainTextEdit()
{
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    for (QAbstractScrollArea* w : pair.both()) {
        // An angle of 120 is one notch of a usual wheel, and a negative one turns it towards the
        // user, which scrolls down.
        QWheelEvent down(QPointF(50, 50), w->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->viewport(), &down);
        QCOMPARE(w->verticalScrollBar()->value(), 3);
        QWheelEvent larger(QPointF(50, 50), w->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->viewport(), &larger);
        QCOMPARE(w->font().pointSize(), 11);
        QCOMPARE(w->verticalScrollBar()->value(), 3);
    }
}

void TopicTextViewInputTest::contextMenuAsAReadOnlyPlainTextEdit()
{
    // The window asks for its own menu: the point is the viewport's, by
    // the mouse or the keyboard.
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    for (QAbstractScrollArea* w : pair.both()) {
        // With this policy Qt sends a signal with the point instead of opening a menu, so the test
        // isn't held up by an open one.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(w, &QWidget::customContextMenuRequested);
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(20, 30), w->viewport()->mapToGlobal(QPoint(20, 30)));
        QApplication::sendEvent(w->viewport(), &mouse);
        // By the keyboard the menu comes at the caret, brought into view.
        w->verticalScrollBar()->setValue(50);
        // Sent to the widget and not to its viewport, as the keyboard focus is on the widget. Its
        // point, 5 and 6, must not be the one reported.
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 6), w->mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(w, &keyboard);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).at(0).toPoint(), QPoint(20, 30));
        QCOMPARE(w->verticalScrollBar()->value(), 0);
        QCOMPARE(asked.at(1).at(0).toPoint(), QPoint(4, 11));
    }
}

void TopicTextViewInputTest::standardMenuAsAReadOnlyPlainTextEdit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("items"); // text, then + or - for enabled; "|" a separator

    // clang-format off
    QTest::newRow("a selection") << QByteArray("some text") << true << QStringList { "&Copy\tCtrl+C+", "|", "Select All\tCtrl+A+" };
    QTest::newRow("none") << QByteArray("some text") << false << QStringList { "&Copy\tCtrl+C-", "|", "Select All\tCtrl+A+" };
    QTest::newRow("no text") << QByteArray() << false << QStringList { "&Copy\tCtrl+C-", "|", "Select All\tCtrl+A-" };
    // clang-format on
}

void TopicTextViewInputTest::standardMenuAsAReadOnlyPlainTextEdit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, selected);
    QFETCH(QStringList, items);
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setPlainText(QString::fromLatin1(bytes));
    TopicTextView view;
    show(view, bytes);
    if (selected) {
        edit.selectAll();
        view.selectAll();
    }
    // Turns a menu into the list of strings used in the rows. It deletes the menu, because
    // createStandardContextMenu leaves that to the caller.
    auto said = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QString("|") : action->text() + (action->isEnabled() ? "+" : "-"));
        delete menu;
        return texts;
    };
    QCOMPARE(said(edit.createStandardContextMenu()), items);
    QCOMPARE(said(view.createStandardContextMenu()), items);
    // Select All selects all.
    view.clearTopic();
    show(view, "two\r\nlines");
    QMenu* menu = view.createStandardContextMenu();
    // Found by its object name, so the test doesn't depend on the words or the order of the menu.
    QAction* all = menu->findChild<QAction*>("select-all");
    QVERIFY(all);
    all->trigger();
    delete menu;
    QCOMPARE(view.selectedText(), QString("two\nlines"));
}

void TopicTextViewInputTest::copyKeyCopiesTheSelection()
{
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    QTextCursor selection(pair.edit->document());
    selection.setPosition(15);
    selection.setPosition(27, QTextCursor::KeepAnchor);
    pair.edit->setTextCursor(selection);
    pair.view->select(15, 27);
    for (QAbstractScrollArea* w : pair.both()) {
        // Cleared for each widget, so the view can't pass on the text that the edit has just
        // copied.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("text\nline 01"));
    }
    // Nothing selected, nothing copied.
    pair.view->select(3, 3);
    // With nothing selected the key must leave the clipboard alone and not empty it.
    QGuiApplication::clipboard()->setText("kept");
    QTest::keyClick(pair.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
}

// A new size lays the text out again and keeps the line at the top, as
// the pane does; it then looks as a view first shown at that size.
void TopicTextViewInputTest::zoomKeepsTheTopLine()
{
    Pair pair(hundredLines());
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    for (QAbstractScrollArea* w : pair.both()) {
        w->verticalScrollBar()->setValue(30);
        w->setFont(paneFont(14));
        // Lets the events posted by the change of font run before the scroll position is read.
        QCoreApplication::processEvents();
        QCOMPARE(w->verticalScrollBar()->value(), 30);
    }
    // The last page shows whole lines of the new size, as an edit first
    // shown at that size has it; the zoomed edit keeps its old page until
    // it is resized, and cannot reach the last lines meanwhile.
    QPlainTextEdit fresh(&pair.window);
    // This edit and the second view below live on the stack with the window as parent. They are
    // declared after the pair, so they are destroyed first and take themselves off the window,
    // which would otherwise delete them too.
    fresh.setReadOnly(true);
    fresh.setLineWrapMode(QPlainTextEdit::NoWrap);
    fresh.setFont(paneFont(14));
    fresh.setPlainText(pair.edit->toPlainText());
    fresh.setGeometry(pair.edit->geometry());
    fresh.show();
    QCoreApplication::processEvents();
    QCOMPARE(pair.view->verticalScrollBar()->maximum(), fresh.verticalScrollBar()->maximum());
    QCOMPARE(pair.view->verticalScrollBar()->pageStep(), fresh.verticalScrollBar()->pageStep());
    QVERIFY(pair.view->laidOutPieces() > 0);
    TopicTextView freshView(&pair.window);
    freshView.setFont(paneFont(14));
    show(freshView, hundredLines());
    freshView.setGeometry(pair.view->geometry());
    freshView.show();
    QCoreApplication::processEvents();
    // Scrolled only after the view has been shown and laid out, when the scroll bar has its range;
    // a value set earlier would be cut to the range of that moment.
    freshView.verticalScrollBar()->setValue(30);
    QCoreApplication::processEvents();
    // A comparison of the pictures shows any line still laid out for the old size, which equal
    // scroll bars would not.
    QCOMPARE(pair.view->grab().toImage(), freshView.grab().toImage());
}

namespace {

// A view with three links in two lines and a line edit after it. The edit is there to take the
// focus when Tab leaves the view, which it does as the next widget made in the window. The window
// owns both.
struct LinkedView {
    QWidget window;
    TopicTextView* view;
    QLineEdit* after;

    LinkedView()
    {
        view = new TopicTextView(&window);
        view->setFont(paneFont(10));
        // Sets a known cursor, so that the tests can tell when the hand comes and that the arrow
        // is back afterwards.
        view->viewport()->setCursor(Qt::ArrowCursor);
        view->setLinksInteractive(true);
        // A link is given as line, column and length. The second, 1, 16, 15, is the 15 characters
        // of INT 10/AX=4F02h, which follow the comma at column 15 of the second line.
        show(*view, "INT 21\r\nSeeAlso: AH=0Fh,INT 10/AX=4F02h\r\n(Table 01234)", false,
            { { 1, 9, 6 }, { 1, 16, 15 }, { 2, 1, 11 } });
        view->resize(400, 150);
        after = new QLineEdit(&window);
        after->move(0, 160);
        window.resize(400, 200);
        window.show();
    }
};

} // namespace

void TopicTextViewInputTest::tabMovesBetweenLinksAndEnterActivates()
{
    LinkedView linked;
    TopicTextView& view = *linked.view;
    QVERIFY(QTest::qWaitForWindowExposed(&linked.window));
    // The keys go through the view's focus, and Tab can pass to the line edit only from a view
    // that has it.
    view.setFocus();
    QSignalSpy focused(&view, &TopicTextView::linkFocused);
    QSignalSpy activated(&view, &TopicTextView::linkActivated);
    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.focusedLink(), 0);
    // The focused link is also the selection, so its text can be read back as selected.
    QCOMPARE(view.selectedText(), QString("AH=0Fh"));
    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.selectedText(), QString("INT 10/AX=4F02h"));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QTest::keyClick(&view, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(view.selectedText(), QString("AH=0Fh"));
    // Any other key leaves the links; Tab then starts again at the first.
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.focusedLink(), -1);
    // No link is focused after the Down key, so Enter, tried here beside Return above, must leave
    // the count at 1.
    QTest::keyClick(&view, Qt::Key_Enter);
    QCOMPARE(activated.count(), 1);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.selectedText(), QString("Table 01234"));
    // Past the last link the focus moves on.
    QTest::keyClick(&view, Qt::Key_Tab);
    QVERIFY(linked.after->hasFocus());
    QCOMPARE(view.focusedLink(), -1);
    QList<int> told;
    for (const QList<QVariant>& signal : focused)
        told << signal.at(0).toInt();
    // One signal for each change, with -1 when no link is left: Tab, Tab and Shift+Tab give 0, 1,
    // 0, Down gives -1, three Tabs give 0, 1, 2, and the Tab out gives -1. Return and Enter add
    // nothing.
    QCOMPARE(told, QList<int>({ 0, 1, 0, -1, 0, 1, 2, -1 }));
    // Shift+Tab comes back to the last.
    QTest::keyClick(linked.after, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(view.focusedLink(), 2);
    // A new topic has no link focused.
    show(view, "INT 10\r\nSeeAlso: AH=0Fh", false, { { 1, 9, 6 } });
    QCOMPARE(view.focusedLink(), -1);
}

void TopicTextViewInputTest::clickWithoutADragActivates()
{
    LinkedView linked;
    TopicTextView& view = *linked.view;
    QVERIFY(QTest::qWaitForWindowExposed(&linked.window));
    QSignalSpy activated(&view, &TopicTextView::linkActivated);
    QWidget* viewport = view.viewport();
    // Column 18 is the T of INT in the second link. spanOf turns line and column into a place in
    // the text, and pointOf turns that into a point to click.
    const QPoint onSecond = view.pointOf(view.spanOf({ 1, 18, 1 })->first) + QPoint(2, 5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onSecond);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    // A drag from a link selects and follows nothing.
    QTest::mousePress(viewport, Qt::LeftButton, {}, onSecond);
    // Forty pixels with the button held make this a drag, so the release must not count as a click
    // even though the press was on a link.
    QMouseEvent move(QEvent::MouseMove, QPointF(onSecond + QPoint(40, 0)),
        viewport->mapToGlobal(QPointF(onSecond + QPoint(40, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onSecond + QPoint(40, 0));
    QCOMPARE(activated.count(), 1);
    QVERIFY(view.hasSelection());
    // Off the links, or with another button: nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, view.pointOf(2) + QPoint(2, 5));
    QTest::mouseClick(viewport, Qt::RightButton, {}, onSecond);
    QCOMPARE(activated.count(), 1);
}

void TopicTextViewInputTest::handOverALink()
{
    LinkedView linked;
    TopicTextView& view = *linked.view;
    QVERIFY(QTest::qWaitForWindowExposed(&linked.window));
    QSignalSpy hovered(&view, &TopicTextView::linkHovered);
    QWidget* viewport = view.viewport();
    const QPoint onFirst = view.pointOf(view.spanOf({ 1, 10, 1 })->first) + QPoint(2, 5);
    QTest::mouseMove(viewport, onFirst);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(viewport, view.pointOf(1) + QPoint(2, 5));
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(viewport, onFirst);
    // The mouse isn't really moved off the viewport, so the event is sent by hand. The cursor and
    // the hover must both be taken back, or the hand would stay after the mouse is gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    QList<int> told;
    for (const QList<QVariant>& signal : hovered)
        told << signal.at(0).toInt();
    // Every entry to the link tells its number and every way out -1, whether to plain text or out
    // of the viewport.
    QCOMPARE(told, QList<int>({ 0, -1, 0, -1 }));
}

// An owner that watches the viewport itself gets no second answer.
void TopicTextViewInputTest::linksLeftAloneUnlessAsked()
{
    LinkedView linked;
    TopicTextView& view = *linked.view;
    // LinkedView turns the links on, so they are turned off here before any key or mouse event.
    // The links themselves are still in the topic.
    view.setLinksInteractive(false);
    QVERIFY(QTest::qWaitForWindowExposed(&linked.window));
    view.setFocus();
    QSignalSpy activated(&view, &TopicTextView::linkActivated);
    QTest::keyClick(&view, Qt::Key_Tab);
    // The first Tab goes straight to the line edit, past all three links, as in a view without
    // any.
    QVERIFY(linked.after->hasFocus());
    QCOMPARE(view.focusedLink(), -1);
    const QPoint onFirst = view.pointOf(view.spanOf({ 1, 10, 1 })->first) + QPoint(2, 5);
    QTest::mouseMove(view.viewport(), onFirst);
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onFirst);
    QCOMPARE(activated.count(), 0);
}

// Makes the application object and runs the tests. The include after it brings in the code moc
// writes for the Q_OBJECT class, which is needed here because the class is declared in a source
// file and not in a header.
QTEST_MAIN(TopicTextViewInputTest)
#include "topic_text_view_input_test.moc"
