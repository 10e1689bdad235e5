#pragma once

#include <QLabel>

namespace tavo {

// A label of plain text that never asks for the width of its lines: a line
// too long for it is drawn elided in the middle, and its tool tip then is
// the whole text. text() is the whole text, as QLabel's.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn at the label's width now, line by line.
    QString shownText() const;

    // Its widest wish: a text wider than this many average characters is
    // elided rather than widen what holds it.
    static constexpr int kWidestChars = 60;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textRect() const;
};

} // namespace tavo
