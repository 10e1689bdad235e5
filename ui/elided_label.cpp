/*
 * A label that cuts its text with an ellipsis when there is too little room, instead of forcing
 * its window wider. The size hints let a layout shrink it, textRect finds the space left, and
 * shownText fits the text into it. Painting and the tool tip both use shownText, so the tip agrees
 * with what is drawn.
 */
#include "ui/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace tavo {

QSize ElidedLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    const int widest = fontMetrics().averageCharWidth() * kWidestChars;
    return { std::min(whole.width(), widest), whole.height() };
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis, with the frame and margins around it.
    const QSize whole = QLabel::minimumSizeHint();
    // Lines are measured singly, as the widest one sets the label's width.
    int widestLine = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        widestLine = std::max(widestLine, fontMetrics().horizontalAdvance(line));
    // What the minimum width has beyond the text is frame and margins: 130 less a line of 120
    // leaves 10, and with an ellipsis of 12 the minimum becomes 22.
    const int around = std::max(whole.width() - widestLine, 0);
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("\u2026"));
    return { std::min(whole.width(), ellipsis + around), whole.height() };
}

QRect ElidedLabel::textRect() const
{
    const int m = margin();
    QRect r = contentsRect().adjusted(m, m, -m, -m);
    // A negative indent means automatic: half the width of an x with a frame, none without.
    const int i = indent() < 0 ? (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0) : indent();
    if (i > 0) {
        if (alignment() & Qt::AlignLeft)
            r.setLeft(r.left() + i);
        else if (alignment() & Qt::AlignRight)
            r.setRight(r.right() - i);
    }
    return r;
}

QString ElidedLabel::shownText() const
{
    const int width = textRect().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    // Each line is cut on its own and in the middle, keeping its start and end.
    for (QString& line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideMiddle, width);
    return lines.join(QLatin1Char('\n'));
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
        shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // The whole text as the tip only while it is cut; a tip of its own stays.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace tavo
