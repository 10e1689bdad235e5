// The topic view as a screen reader reads it, against a read-only
// QPlainTextEdit given the same text: the same role, states, text,
// boundaries, caret and selection, and the same changes told.

#include "text/list_text_qstring.h"
#include "view/topic_text_view.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using tavo::TopicRange;
using tavo::TopicTextView;

namespace {

// Byte 0xFF is the no-break space of code page 437.
const QByteArray kTopic = "INT 10 - VIDEO\r\nAH = 00h the\xffword, more.\r\nlast line. Two sentences here.";
// Each CR LF of the bytes becomes one line feed here. The lines start at 0, 15 and 40 and the text
// is 70 characters long; the offsets in the tests below count on this.
const QString kText = QString("INT 10 - VIDEO\nAH = 00h the") + QChar(0xA0) + "word, more.\nlast line. Two sentences here.";

// Spares the tests the conversion from QByteArray to the view's std::string_view. The size is
// passed along, so the length does not hang on a terminating zero.
void show(TopicTextView& view, const QByteArray& bytes, bool format = false, std::vector<TopicRange> links = {})
{
    view.showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), format, std::move(links));
}

// The edit and the view side by side in one window, with the same text, size, name and
// description. Expectations are run against both, so the edit shows that an expected value is what
// Qt itself gives. The window is not shown here; tests that need it on the screen show it
// themselves.
struct Pair {
    QWidget window;
    QPlainTextEdit* edit;
    TopicTextView* view;

    Pair()
    {
        edit = new QPlainTextEdit(&window);
        edit->setReadOnly(true);
        // Unwrapped, so that a line of the screen is a line of the text, whatever the width.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setPlainText(kText);
        view = new TopicTextView(&window);
        show(*view, kTopic);
        // An initializer list needs one element type, hence the casts to QWidget*.
        for (QWidget* w : { static_cast<QWidget*>(edit), static_cast<QWidget*>(view) }) {
            w->resize(400, 200);
            w->setAccessibleName("Topic text");
            w->setAccessibleDescription("The text of the shown topic");
        }
        // Below the edit, so that neither widget covers the other.
        view->move(0, 200);
        window.resize(400, 400);
    }

    // The edit comes first, then the view. Qt's accessibility cache owns the interfaces, so
    // callers must not delete them.
    std::vector<QAccessibleInterface*> both() const
    {
        return { QAccessible::queryAccessibleInterface(edit), QAccessible::queryAccessibleInterface(view) };
    }
};

// Writes an event as a short string, so that a whole sequence can be compared with one QCOMPARE
// and a failure shows readable text. The event's type says which subclass it is, which is what
// makes the casts valid.
QString described(QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextSelectionChanged: {
        auto& s = static_cast<QAccessibleTextSelectionEvent&>(event);
        // These are anchor and caret rather than lower and higher offset: a selection made
        // backwards reads "selection 10 2".
        return QString("selection %1 %2").arg(s.selectionStart()).arg(s.selectionEnd());
    }
    case QAccessible::TextCaretMoved:
        return QString("caret %1").arg(static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition());
    case QAccessible::TextUpdated: {
        auto& u = static_cast<QAccessibleTextUpdateEvent&>(event);
        // Position, number of characters removed, then the inserted text itself. With nothing
        // inserted the string ends in a blank.
        return QString("text %1 %2 %3").arg(u.changePosition()).arg(u.textRemoved().size()).arg(u.textInserted());
    }
    case QAccessible::DescriptionChanged: return "description";
    // Kinds not expected are still written down, so that an extra event makes the comparison fail
    // instead of going unseen.
    default: return QString("event %1").arg(int(event.type()));
    }
}

// What the view tells a screen reader, while it lives.
struct Told {
    // In the order in which they were told; tests clear it between steps to look at one step at a
    // time.
    QStringList events;
    Told()
    {
        // The watcher belongs to the class, not to one view, and holds this object's address. A
        // Told must therefore stay where it was made, and two at once would replace each other's
        // watcher.
        TopicTextView::watchAccessibleEvents([this](QAccessibleEvent& event) { events << described(event); });
    }
    // Takes the watcher away before events is destroyed; a later event would otherwise write into
    // a dead object.
    ~Told() { TopicTextView::watchAccessibleEvents(nullptr); }
};

} // namespace

class TopicTextViewAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test and every data row. The code page decides what byte 0xFF
    // reads as, so it is set before any topic is shown.
    void init() { tavo::setListCodePage(tavo::CodePage::Dos437); }

    void readsAsAReadOnlyPlainTextEdit();
    void boundariesAsAReadOnlyPlainTextEdit_data();
    void boundariesAsAReadOnlyPlainTextEdit();
    void caretAndSelectionAsAReadOnlyPlainTextEdit();
    void tellsCaretAndSelectionAsAReadOnlyPlainTextEdit();
    void tellsANewTopic();
    void tellsTheLinkTabbedTo();
    void charactersWhereTheyAreDrawn();
    void attributesOfTheLook_data();
    void attributesOfTheLook();
};

void TopicTextViewAccessibleTest::readsAsAReadOnlyPlainTextEdit()
{
    Pair pair;
    for (QAccessibleInterface* item : pair.both()) {
        // Names the widget in the failure message, since the same check runs for both.
        const QString who = item->object()->metaObject()->className();
        QVERIFY2(item->textInterface(), qPrintable(who));
        QCOMPARE(item->role(), QAccessible::EditableText);
        QCOMPARE(item->text(QAccessible::Name), QString("Topic text"));
        QCOMPARE(item->text(QAccessible::Description), QString("The text of the shown topic"));
        QVERIFY(item->state().readOnly);
        QVERIFY(!item->state().editable);
        QVERIFY(item->state().multiLine);
        QVERIFY(item->state().selectableText);
        QVERIFY(item->state().focusable);
        // The value reads the no-break space as a blank; the text between offsets keeps it.
        QCOMPARE(item->text(QAccessible::Value),
            QString("INT 10 - VIDEO\nAH = 00h the word, more.\nlast line. Two sentences here."));
        QCOMPARE(item->textInterface()->characterCount(), 70);
        // The end offset is not included: characters 10 to 29, with the line break at 14 and the
        // no-break space at 27.
        QCOMPARE(item->textInterface()->text(10, 30), QString("IDEO\nAH = 00h the") + QChar(0xA0) + "wo");
        // A negative start reads from the beginning of the text.
        QCOMPARE(item->textInterface()->text(-1, 3), QString("INT"));
    }
    // Nothing to edit in a read-only view.
    QVERIFY(!QAccessible::queryAccessibleInterface(pair.view)->editableTextInterface());
}

// Each row gives a boundary type, the direction to look in, an offset, and the text expected with
// its start and end, where the end is one past the last character. The expected values hold for
// the edit as well, including those that look odd.
void TopicTextViewAccessibleTest::boundariesAsAReadOnlyPlainTextEdit_data()
{
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("where"); // at, before, after
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const int chars = QAccessible::CharBoundary;
    const int words = QAccessible::WordBoundary;
    const int sentences = QAccessible::SentenceBoundary;
    const int paragraphs = QAccessible::ParagraphBoundary;
    const int lines = QAccessible::LineBoundary;
    QTest::newRow("character") << chars << "at" << 0 << "I" << 0 << 1;
    // A line break is a character of its own, at the end of the line it closes.
    QTest::newRow("the line's break") << chars << "at" << 14 << "\n" << 14 << 15;
    QTest::newRow("character before a line") << chars << "before" << 15 << "\n" << 14 << 15;
    QTest::newRow("character after") << chars << "after" << 3 << "1" << 4 << 5;
    // 70 is the character count: a valid offset with no character behind it, hence an empty range.
    QTest::newRow("character at the end") << chars << "at" << 70 << "" << 70 << 70;
    // -2 is Qt's special offset for the caret, which stands at 0 in a text just shown.
    QTest::newRow("the caret's character") << chars << "at" << -2 << "I" << 0 << 1;
    QTest::newRow("past the end: the caret") << chars << "at" << 80 << "I" << 0 << 1;
    // Offset 3 is the blank after INT; a word still counts at the offset where it ends.
    QTest::newRow("word") << words << "at" << 3 << "INT" << 0 << 3;
    QTest::newRow("word at a line's end") << words << "at" << 14 << "VIDEO" << 9 << 14;
    // Offset 14 belongs to VIDEO, 9 to 14. The word before it is the dash: punctuation counts as a
    // word, the blanks around it do not.
    QTest::newRow("word before a dash") << words << "before" << 14 << "-" << 7 << 8;
    // Offset 44 still belongs to "last", the first word of its line. Before it comes the end of
    // the line above, an empty range at 39, and not the full stop there.
    QTest::newRow("word before after a line") << words << "before" << 44 << "" << 39 << 39;
    // One offset further on the word is "line", so the one before it is "last".
    QTest::newRow("word before") << words << "before" << 45 << "last" << 40 << 44;
    // "line" ends at 49, and the full stop right after it is the next word.
    QTest::newRow("word after") << words << "after" << 45 << "." << 49 << 50;
    QTest::newRow("word in a sentence") << words << "at" << 60 << "sentences" << 55 << 64;
    // A sentence takes the blank after its full stop along, so it ends at 51, where the next one
    // starts.
    QTest::newRow("sentence") << sentences << "at" << 44 << "last line. " << 40 << 51;
    QTest::newRow("sentence after") << sentences << "after" << 44 << "Two sentences here." << 51 << 70;
    QTest::newRow("sentence before") << sentences << "before" << 60 << "last line. " << 40 << 51;
    // The line break ends a sentence too and is left out of it: the heading has no full stop and
    // ends at 14.
    QTest::newRow("sentence before a line") << sentences << "before" << 15 << "INT 10 - VIDEO" << 0 << 14;
    const QString second = QString("AH = 00h the") + QChar(0xA0) + "word, more.";
    QTest::newRow("paragraph") << paragraphs << "at" << 20 << second << 15 << 39;
    // Offset 44 is in the third paragraph. The second one ends at 39, without its line break.
    QTest::newRow("paragraph before") << paragraphs << "before" << 44 << second << 15 << 39;
    // After a paragraph's end is still that paragraph.
    QTest::newRow("paragraph after") << paragraphs << "after" << 20 << second << 15 << 39;
    // Offset 39 is the break itself, which counts as part of the paragraph it closes.
    QTest::newRow("paragraph after a line's break") << paragraphs << "after" << 39 << second << 15 << 39;
    QTest::newRow("line") << lines << "at" << 20 << second << 15 << 39;
    QTest::newRow("line before") << lines << "before" << 20 << "INT 10 - VIDEO" << 0 << 14;
    // No line follows the last one, so the answer is that line itself.
    QTest::newRow("line after the last") << lines << "after" << 60 << "last line. Two sentences here." << 40 << 70;
    // Without a boundary the answer is the whole text, whatever the offset.
    QTest::newRow("all") << int(QAccessible::NoBoundary) << "at" << 20 << kText << 0 << 70;
}

void TopicTextViewAccessibleTest::boundariesAsAReadOnlyPlainTextEdit()
{
    QFETCH(int, boundary);
    QFETCH(QString, where);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    Pair pair;
    pair.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    for (QAccessibleInterface* item : pair.both()) {
        QAccessibleTextInterface* t = item->textInterface();
        const auto type = QAccessible::TextBoundaryType(boundary);
        // No row expects -9, so an offset that the call leaves unset fails the test.
        int s = -9;
        int e = -9;
        const QString found = where == "at" ? t->textAtOffset(offset, type, &s, &e)
            : where == "before"             ? t->textBeforeOffset(offset, type, &s, &e)
                                            : t->textAfterOffset(offset, type, &s, &e);
        const QByteArray who = item->object()->metaObject()->className();
        // The message gives the class name and the text found, since the row's name does not say
        // which of the two widgets failed.
        QVERIFY2(found == text, who + ": " + found.toUtf8());
        QVERIFY2(s == start && e == end, who + QByteArray(": ") + QByteArray::number(s) + " " + QByteArray::number(e));
    }
}

// Drives caret and selection through the accessible interface alone, then asks the view itself, to
// show that the calls reach the widget.
void TopicTextViewAccessibleTest::caretAndSelectionAsAReadOnlyPlainTextEdit()
{
    Pair pair;
    pair.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    for (QAccessibleInterface* item : pair.both()) {
        QAccessibleTextInterface* t = item->textInterface();
        QCOMPARE(t->cursorPosition(), 0);
        QCOMPARE(t->selectionCount(), 0);
        // Given backwards: selection() answers the sorted 16 and 20, while the caret goes to the
        // end argument, 16.
        t->setSelection(0, 20, 16);
        int s = 0;
        int e = 0;
        t->selection(0, &s, &e);
        QCOMPARE(t->selectionCount(), 1);
        QCOMPARE(s, 16);
        QCOMPARE(e, 20);
        QCOMPARE(t->cursorPosition(), 16);
        // Placing the caret drops the selection.
        t->setCursorPosition(6);
        QCOMPARE(t->selectionCount(), 0);
        QCOMPARE(t->cursorPosition(), 6);
        // The first number is the start here, not a selection's index. The caret lands on the end,
        // 4.
        t->addSelection(1, 4);
        t->selection(0, &s, &e);
        QCOMPARE(s, 1);
        QCOMPARE(e, 4);
        // Only the selection goes; the caret stays at 4.
        t->removeSelection(0);
        QCOMPARE(t->selectionCount(), 0);
        QCOMPARE(t->cursorPosition(), 4);
    }
    QVERIFY(!pair.view->hasSelection());
    QCOMPARE(pair.view->caretPosition(), 4);
}

// The events a screen reader follows the caret by, against the signals the
// edit sends them with: the selection as anchor and caret whenever there is
// or was one, then the caret when it moved.
void TopicTextViewAccessibleTest::tellsCaretAndSelectionAsAReadOnlyPlainTextEdit()
{
    Pair pair;
    pair.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    QStringList edit;
    // Writes the edit's signals in the same words as described(), so that both lists can be held
    // against one expected list.
    connect(pair.edit, &QPlainTextEdit::selectionChanged, this, [&] {
        edit << QString("selection %1 %2").arg(pair.edit->textCursor().anchor()).arg(pair.edit->textCursor().position());
    });
    connect(pair.edit, &QPlainTextEdit::cursorPositionChanged, this,
        [&] { edit << QString("caret %1").arg(pair.edit->textCursor().position()); });
    Told told;
    // Makes the same move in both widgets. The edit's cursor is built apart and set in one call,
    // so that the step between anchor and position sends no signals.
    auto both = [&](int anchor, int position) {
        QTextCursor cursor(pair.edit->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        pair.edit->setTextCursor(cursor);
        pair.view->select(anchor, position);
    };
    // The caret starts at 0 with nothing selected, so this tells both the selection 3 to 8 and the
    // caret at 8.
    both(3, 8);
    both(10, 2);
    // Selects nothing, but 10 to 2 was selected before, so its end is told as "selection 5 5"
    // ahead of the caret.
    both(5, 5);
    // Same place and no selection before or after: nothing is told.
    both(5, 5);
    // No selection before or after, so the caret's move to 7 is told alone.
    both(7, 7);
    both(7, 9);
    const QStringList expected { "selection 3 8", "caret 8", "selection 10 2", "caret 2", "selection 5 5", "caret 5", "caret 7",
        "selection 7 9", "caret 9" };
    QCOMPARE(edit, expected);
    QCOMPARE(told.events, expected);

    edit.clear();
    told.events.clear();
    // The caret goes from 9 to 70 here, but neither widget tells that separately.
    QTest::keyClick(pair.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pair.view, Qt::Key_A, Qt::ControlModifier);
    // Selecting everything tells the selection alone.
    QCOMPARE(edit, QStringList({ "selection 0 70" }));
    QCOMPARE(told.events, QStringList({ "selection 0 70" }));
}

void TopicTextViewAccessibleTest::tellsANewTopic()
{
    TopicTextView view;
    show(view, "one\r\ntwo");
    // Gives the new topic a selection to drop and a caret to move, so that both changes have to be
    // told.
    view.select(1, 5);
    Told told;
    show(view, "three");
    // The text comes first, so a reader has the new text before the offsets that refer to it. The
    // 7 removed characters are "one", one line break and "two".
    QCOMPARE(told.events, QStringList({ "text 0 7 three", "selection 0 0", "caret 0" }));
    told.events.clear();
    view.clearTopic();
    // The caret is already at 0 with nothing selected, so only the text's removal is told.
    QCOMPARE(told.events, QStringList({ "text 0 5 " }));
    told.events.clear();
    view.clearTopic();
    // An empty view has nothing to remove, so clearing it again is silent.
    QCOMPARE(told.events, QStringList());
}

void TopicTextViewAccessibleTest::tellsTheLinkTabbedTo()
{
    QWidget window;
    auto* view = new TopicTextView(&window);
    view->setAccessibleDescription("The text of the shown topic");
    view->setLinksInteractive(true);
    // The last two numbers of a link are its start and length: 9 and 6 cover "AH=0Fh", 16 and 15
    // cover "INT 10/AX=4F02h".
    show(*view, "SeeAlso: AH=0Fh,INT 10/AX=4F02h", false, { { 0, 9, 6 }, { 0, 16, 15 } });
    // In the order of the links above, which is also the order in which Tab reaches them.
    view->setLinkDescriptions({ "Link AH=0Fh, to INT 10/AH=0Fh", "Link INT 10/AX=4F02h, to VESA" });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setFocus();
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(item->text(QAccessible::Description), QString("The text of the shown topic"));
    // Made after the focus is set, so that the list starts with the first Tab.
    Told told;
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(item->text(QAccessible::Description), QString("Link AH=0Fh, to INT 10/AH=0Fh"));
    // Tab selects the link, 9 to 15, with the caret at its end. The description is told last, when
    // the link is already the selection.
    QCOMPARE(told.events, QStringList({ "selection 9 15", "caret 15", "description" }));
    told.events.clear();
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(item->text(QAccessible::Description), QString("Link INT 10/AX=4F02h, to VESA"));
    QCOMPARE(told.events, QStringList({ "selection 16 31", "caret 31", "description" }));
    told.events.clear();
    // Any other key leaves the links: the view's own description comes back.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(item->text(QAccessible::Description), QString("The text of the shown topic"));
    // The topic has a single line, and the key tells neither a caret move nor a change of
    // selection.
    QCOMPARE(told.events, QStringList({ "description" }));
}

void TopicTextViewAccessibleTest::charactersWhereTheyAreDrawn()
{
    QWidget window;
    auto* view = new TopicTextView(&window);
    QByteArray bytes;
    // The numbers are padded to two digits, so each line has 19 characters and a break: line n
    // starts at offset 20 * n.
    for (int i = 0; i < 40; ++i)
        bytes += "line " + QByteArray::number(i).rightJustified(2, '0') + " of the text\r\n";
    show(*view, bytes);
    view->resize(300, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(view)->textInterface();
    // Accessible rectangles and points are in screen coordinates, so the viewport's corner is
    // added to each expected place.
    const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
    // The first character stands inside the margin of four pixels.
    const QRect first = t->characterRect(0);
    QCOMPARE(first.topLeft(), origin + QPoint(4, 4));
    QVERIFY(first.width() > 0);
    // Line 1 ("line 01 of the text" starts at 20) stands right below line 0.
    const QRect below = t->characterRect(20);
    QCOMPARE(below.left(), first.left());
    // The lines follow each other without a gap, each as high as its characters' rectangle.
    QCOMPARE(below.top(), first.top() + first.height());
    // There and back again: a character's centre must lead to its own offset. The centre keeps
    // clear of the edge shared with a neighbour.
    for (const int position : { 0, 3, 20, 25 })
        QCOMPARE(t->offsetAtPoint(t->characterRect(position).center()), position);
    // Beside a line's end, below the text, outside the view: on no character.
    QCOMPARE(t->offsetAtPoint(origin + QPoint(290, first.center().y() - origin.y())), -1);
    QCOMPARE(t->offsetAtPoint(origin + QPoint(-5, 10)), -1);
    // The text has 800 characters; an offset beyond them has no rectangle.
    QCOMPARE(t->characterRect(99999), QRect());
    // Scrolled by three lines, line 3 is the first one seen.
    view->verticalScrollBar()->setValue(3);
    const int line3 = 3 * 20;
    // The top margin scrolls away with the lines above, so the line stands at 0 and not at 4. The
    // left margin stays.
    QCOMPARE(t->characterRect(line3).topLeft(), origin + QPoint(4, 0));
    QCOMPARE(t->offsetAtPoint(t->characterRect(line3 + 2).center()), line3 + 2);
    // Bringing a far substring into view scrolls to it.
    t->scrollToSubstring(35 * 20, 35 * 20 + 4);
    // Mapped back from the screen to the viewport, where the character's centre must now lie.
    QVERIFY(view->viewport()->rect().contains(view->viewport()->mapFromGlobal(t->characterRect(35 * 20).center())));
}

// The text is "abc def", a break at 7 and "Return: x" from 8 to 17. Start and end are those of the
// whole run of characters that look alike, not of the character asked for, and a run does not go
// past a line's break.
void TopicTextViewAccessibleTest::attributesOfTheLook_data()
{
    QTest::addColumn<bool>("format");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Font and colour are those that the test sets on the view, so the string does not depend on
    // the desktop's settings.
    const QString plain = "font-family:\"Courier New\";font-size:12pt;font-weight:normal;font-style:normal;"
                          "text-position:baseline;color:rgb(1,2,3);text-align:left;";
    // clang-format off
    QTest::newRow("plain") << false << 2 << plain << 0 << 7;
    // The break is a run of its own, apart from the line before it.
    QTest::newRow("a line's break") << false << 7 << plain << 7 << 8;
    // 17 is the character count. Unlike the text calls above, which find nothing at the end, this
    // one falls back to the last character.
    QTest::newRow("the end: the last character") << false << 17 << plain << 8 << 17;
    QTest::newRow("no offset: the last character") << false << -1 << plain << 8 << 17;
    // One past the end there is no character to fall back to: no attributes, and -1 for both
    // offsets.
    QTest::newRow("past the end") << false << 18 << QString() << -1 << -1;
    QTest::newRow("a label") << true << 9 << "font-family:\"Courier New\";font-size:12pt;font-weight:normal;font-style:normal;"
                                // clang-format on
                                "text-underline-style:solid;text-underline-type:single;text-position:baseline;"
                                "color:rgb(0,0,200);text-align:left;"
                             << 8 << 14;
    // The label ends before its colon, so the colon starts the plain run, 14 to 17.
    QTest::newRow("after the label") << true << 15 << plain << 14 << 17;
}

void TopicTextViewAccessibleTest::attributesOfTheLook()
{
    QFETCH(bool, format);
    QFETCH(int, offset);
    QFETCH(QString, attributes);
    QFETCH(int, start);
    QFETCH(int, end);
    TopicTextView view;
    QFont font("Courier New");
    font.setPointSize(12);
    view.setFont(font);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, Qt::white);
    // Dark blue reads on white and is far in hue from the red link, so the label takes this colour
    // unchanged, as the expected rgb(0,0,200) needs.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    palette.setColor(QPalette::Link, QColor(200, 0, 0));
    view.setPalette(palette);
    show(view, "abc def\r\nReturn: x", format);
    // Not -1, which one row expects: a call that wrote nothing could otherwise pass that row.
    int s = -9;
    int e = -9;
    QCOMPARE(QAccessible::queryAccessibleInterface(&view)->textInterface()->attributes(offset, &s, &e), attributes);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

QTEST_MAIN(TopicTextViewAccessibleTest)
#include "topic_text_view_accessible_test.moc"
