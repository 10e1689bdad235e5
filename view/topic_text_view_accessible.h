#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <utility>

namespace tavo {

class TopicTextView;

// The topic view as a screen reader reads it, as it reads a read-only
// QPlainTextEdit: the role of an editable text in the read-only state, the
// whole text as its value, the caret, the selection, the text at, before and
// after a position by the same boundaries. Unlike that edit it places
// characters where they are drawn, finds the one under a point, and offers
// no editing. Its description is that of the link the keyboard is on, where
// the owner gave links descriptions.
class TopicTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TopicTextViewAccessible(TopicTextView* view);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TopicTextView* view() const;
    // A position a text cursor would take: one outside the text leaves the caret.
    int validOrCaret(int offset) const;
    std::pair<int, int> boundaryAt(int position, QAccessible::TextBoundaryType type) const;
};

// Answers for every TopicTextView; installed once, by the first view made.
void installTopicTextViewAccessible();

} // namespace tavo
