#pragma once

#include <QColor>

namespace tavo {

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `colour`, made lighter or darker within its hue until it stands out from
// `base` by `ratio`; unchanged when it already does. Whatever the palette
// (a light theme or a dark one), a colour chosen for meaning stays legible.
QColor legibleOn(const QColor& colour, const QColor& base, double ratio = 4.5);

} // namespace tavo
