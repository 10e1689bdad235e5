/*
 * Presents a TopicTextView to assistive tools through Qt's accessibility interfaces. Once the
 * factory is installed, Qt obtains an interface from it for such a view, and the answers are read
 * from the view at each call, since no copy of its text, caret or selection is kept here. The text
 * and selection methods first replace an offset outside the text by the caret or by the range's
 * other end. Words, sentences and lines are looked up inside one piece of the text and then
 * shifted to offsets in the whole text.
 */
#include "view/topic_text_view_accessible.h"

#include "view/text_cursor_words.h"
#include "view/topic_text_view.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace tavo {

namespace {

// The sentence holding `at`, as start and end within `text`. In "One. Two." position 6 steps back
// to 5 and then forward to 9, giving {5, 9}.
std::pair<int, int> sentenceAround(const QString& text, int at)
{
    std::pair<int, int> result { 0, int(text.size()) };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.setPosition(at);
    qsizetype previous = at;
    // At the first character of a sentence a step back would land in the sentence before, so the
    // finder stays: position 5 of "One. Two." also gives {5, 9}.
    if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        previous = finder.toPreviousBoundary();
    const qsizetype next = finder.toNextBoundary();
    // The finder answers -1 where it has no further boundary, as in an empty text; that side then
    // keeps the limit of the whole text.
    if (next != -1)
        result.second = int(next);
    if (previous != -1)
        result.first = int(previous);
    return result;
}

QAccessibleInterface* topicTextViewInterface(const QString& className, QObject* object)
{
    // Qt offers class names to every installed factory, so a null answer leaves other objects to
    // the others. The name must match the meta-object's, namespace included, for the cast below to
    // hold.
    if (className != QLatin1String("tavo::TopicTextView") || !object || !object->isWidgetType())
        return nullptr;
    return new TopicTextViewAccessible(static_cast<TopicTextView*>(object));
}

} // namespace

void installTopicTextViewAccessible()
{
    // The static's initialiser runs at the first call only, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(topicTextViewInterface);
        return true;
    }();
    (void)installed;
}

TopicTextViewAccessible::TopicTextViewAccessible(TopicTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

TopicTextView* TopicTextViewAccessible::view() const
{
    return static_cast<TopicTextView*>(widget());
}

QString TopicTextViewAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) {
        // As a plain text edit's plain text: no-break spaces read as blanks.
        return view()->textBetween(0).replace(QChar::Nbsp, QLatin1Char(' '));
    }
    if (type == QAccessible::Description) {
        const QString said = view()->spokenDescription();
        return said.isEmpty() ? QAccessibleWidget::text(type) : said;
    }
    return QAccessibleWidget::text(type);
}

QAccessible::State TopicTextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    state.readOnly = true;
    return state;
}

void* TopicTextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void pointer, so it must already point at the text interface's part
    // of this object, which with two base classes need not be at the address of `this`.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TopicTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    *startOffset = view()->selectionStart();
    *endOffset = view()->selectionEnd();
}

int TopicTextViewAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

void TopicTextViewAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TopicTextViewAccessible::removeSelection(int selectionIndex)
{
    // Both ends at the caret leave an empty selection without moving the caret.
    if (selectionIndex == 0)
        view()->select(view()->caretPosition(), view()->caretPosition());
}

void TopicTextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // With 10 characters and the caret at 4, the range (-1, 7) selects 4 to 7, while (2, 99)
    // becomes the empty range 2 to 2. The end 10 itself is valid, being the position after the
    // last character.
    const int anchor = validOrCaret(startOffset);
    const int end = endOffset >= 0 && endOffset <= characterCount() ? endOffset : anchor;
    view()->select(anchor, end);
    view()->ensureCaretVisible();
}

int TopicTextViewAccessible::cursorPosition() const
{
    return view()->caretPosition();
}

void TopicTextViewAccessible::setCursorPosition(int position)
{
    // A position outside the text keeps the caret where it is, but the selection is still dropped
    // and the caret scrolled into view.
    position = validOrCaret(position);
    view()->select(position, position);
    view()->ensureCaretVisible();
}

int TopicTextViewAccessible::validOrCaret(int offset) const
{
    return offset >= 0 && offset <= characterCount() ? offset : view()->caretPosition();
}

QString TopicTextViewAccessible::text(int startOffset, int endOffset) const
{
    // Ends in reverse order are swapped, so (7, 3) reads 3 to 7; an end outside the text gives an
    // empty range. No-break spaces are not replaced here, unlike in the value.
    const int start = validOrCaret(startOffset);
    const int end = endOffset >= 0 && endOffset <= characterCount() ? endOffset : start;
    return view()->textBetween(std::min(start, end), std::max(start, end));
}

int TopicTextViewAccessible::characterCount() const
{
    return view()->textLength();
}

// The unit of the given type around `position`, which callers pass through validOrCaret first.
// Word and sentence searches see only the piece's own text, so neither reaches past its edges. In
// a piece starting at 20, position 23 is looked up as 3, and a word found at {2, 6} is returned as
// {22, 26}.
std::pair<int, int> TopicTextViewAccessible::boundaryAt(int position, QAccessible::TextBoundaryType type) const
{
    const TopicTextView& v = *view();
    const int piece = v.pieceOf(position);
    const int start = v.pieceStartOf(piece);
    switch (type) {
    // At the end of the text the range is empty instead of running one past it.
    case QAccessible::CharBoundary: return { position, std::min(position + 1, characterCount()) };
    case QAccessible::WordBoundary: {
        const auto word = textCursorWordAt(v.pieceText(piece), position - start);
        return { start + word.first, start + word.second };
    }
    case QAccessible::SentenceBoundary: {
        const auto sentence = sentenceAround(v.pieceText(piece), position - start);
        return { start + sentence.first, start + sentence.second };
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // Lines are never wrapped: a line on the screen is a piece.
        return { start, start + int(v.pieceText(piece).size()) };
    case QAccessible::NoBoundary: break;
    }
    return { 0, characterCount() };
}

QString TopicTextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
    int* endOffset) const
{
    const auto at = boundaryAt(validOrCaret(offset), boundaryType);
    *startOffset = at.first;
    *endOffset = at.second;
    return text(at.first, at.second);
}

QString TopicTextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
    int* endOffset) const
{
    const auto at = boundaryAt(validOrCaret(offset), boundaryType);
    // The position just before the current unit lies in the previous one: for characters, offset 5
    // gives {5, 6}, then 4 gives {4, 5}. At the start of the text, -1 is replaced by the caret's
    // position.
    const auto before = boundaryAt(validOrCaret(at.first - 1), boundaryType);
    *startOffset = before.first;
    *endOffset = before.second;
    return text(before.first, before.second);
}

QString TopicTextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
    int* endOffset) const
{
    const auto at = boundaryAt(validOrCaret(offset), boundaryType);
    // A unit's end is exclusive, so it serves as the position to look up next: for characters, {5,
    // 6} leads to {6, 7}.
    const auto after = boundaryAt(validOrCaret(at.second), boundaryType);
    *startOffset = after.first;
    *endOffset = after.second;
    return text(after.first, after.second);
}

QRect TopicTextViewAccessible::characterRect(int offset) const
{
    const QRect rect = view()->characterRect(offset);
    if (rect.isNull())
        return rect;
    // The view answers in viewport coordinates, while accessibility clients expect screen
    // coordinates; offsetAtPoint converts the other way.
    return rect.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TopicTextViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint at = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(at))
        return -1;
    return view()->characterAt(at);
}

void TopicTextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // This check also keeps the clamp below valid, as its lower bound must not exceed its upper
    // one. With 100 characters, 40 to 200 shows 100 and then 40.
    if (startIndex < 0 || startIndex > characterCount())
        return;
    // The end first, then the start: a substring taller than the view shows its start.
    view()->ensureVisible(std::clamp(endIndex, startIndex, characterCount()));
    view()->ensureVisible(startIndex);
}

QString TopicTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // As Qt's text widgets answer it (the IAccessible2 text attributes).
    const int count = characterCount();
    // The caret is resolved first, so that a caret at the end of the text is then taken back to
    // the last character by the next test.
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1 || offset == count)
        offset = count - 1;
    // An empty text ends here too: offset 0 equals the count and has become -1.
    if (offset < 0 || offset > count) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    const QTextCharFormat format = view()->characterFormat(offset, startOffset, endOffset);
    QFont font = view()->font();
    // Properties the character format sets win; those it leaves unset come from the view's font.
    font = format.font().resolve(font);
    QString result;
    auto add = [&](const char* name, const QString& value) {
        result += QLatin1String(name) + QLatin1Char(':') + value + QLatin1Char(';');
    };
    QString family = font.family();
    if (!family.isEmpty()) {
        // The backslash must come first, or it would double the ones added for the other
        // characters. A family A:B becomes A\:B.
        for (const char* special : { "\\", ":", ",", "=", ";", "\"" })
            family.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
        add("font-family", QLatin1Char('"') + family + QLatin1Char('"'));
    }
    // A font sized in pixels has a point size of -1, and the attribute is left out.
    if (const int size = font.pointSize(); size > 0)
        add("font-size", QString::number(size) + QLatin1String("pt"));
    // Any weight above normal reads as bold, medium (500) included.
    add("font-weight", QLatin1String(font.weight() > QFont::Normal ? "bold" : "normal"));
    add("font-style",
        QLatin1String(font.style() == QFont::StyleItalic ? "italic"
                : font.style() == QFont::StyleOblique    ? "oblique"
                                                         : "normal"));
    if (font.underline()) {
        add("text-underline-style", QStringLiteral("solid"));
        add("text-underline-type", QStringLiteral("single"));
    }
    add("text-position", QStringLiteral("baseline"));
    auto rgb = [](const QColor& c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); };
    // A format without a brush of its own is not solid, so no colour is reported for it.
    if (format.background().style() == Qt::SolidPattern)
        add("background-color", rgb(format.background().color()));
    if (format.foreground().style() == Qt::SolidPattern)
        add("color", rgb(format.foreground().color()));
    add("text-align", QStringLiteral("left"));
    return result;
}

} // namespace tavo
