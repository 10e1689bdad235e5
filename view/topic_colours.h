#pragma once

#include <QColor>

class QPalette;

namespace tavo {

// The colours a formatted topic is drawn in, taken from the pane's palette:
// every one reads at 4.5:1 at least on the pane's base colour, light theme
// or dark, and a field label never looks like a link.
struct TopicColours {
    QColor title; // the first line, bold
    QColor label; // a field label, underlined
    QColor link;  // a link, underlined
};

TopicColours topicColours(const QPalette& palette);

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `colour`, made lighter or darker within its hue until it stands out from
// `base` by `ratio`; unchanged when it already does.
QColor legibleOn(const QColor& colour, const QColor& base, double ratio = 4.5);

} // namespace tavo
