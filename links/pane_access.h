#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

namespace tavo {

// What the links need of the topic pane, whether it is a QTextEdit or a
// QPlainTextEdit: the two share these calls but no base class that has them.
struct PaneAccess {
    QAbstractScrollArea* widget = nullptr;
    std::function<QTextDocument*()> document;
    std::function<QTextCursor(QPoint)> cursorForPosition;
    std::function<QRect(const QTextCursor&)> cursorRect;
    std::function<QTextCursor()> textCursor;
    std::function<void(const QTextCursor&)> setTextCursor;
    std::function<void()> ensureCursorVisible;
};

template <typename Pane>
PaneAccess paneAccessOf(Pane& pane)
{
    PaneAccess access;
    access.widget = &pane;
    access.document = [&pane] { return pane.document(); };
    access.cursorForPosition = [&pane](QPoint at) { return pane.cursorForPosition(at); };
    access.cursorRect = [&pane](const QTextCursor& c) { return pane.cursorRect(c); };
    access.textCursor = [&pane] { return pane.textCursor(); };
    access.setTextCursor = [&pane](const QTextCursor& c) { pane.setTextCursor(c); };
    access.ensureCursorVisible = [&pane] { pane.ensureCursorVisible(); };
    return access;
}

} // namespace tavo
