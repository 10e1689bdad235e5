#include "view/topic_colours.h"

#include "ui/legible_colour.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// Alike at a glance: two hues close on the colour wheel, or, where one has
// hardly any hue, two colours hardly apart in lightness.
bool alike(const QColor& a, const QColor& b)
{
    const QColor ha = a.toHsv(), hb = b.toHsv();
    const auto chromatic = [](const QColor& c) { return c.hsvHue() >= 0 && c.hsvSaturationF() >= 0.25; };
    if (!chromatic(ha) || !chromatic(hb))
        return contrastRatio(a, b) < 1.4;
    const int apart = std::abs(ha.hsvHue() - hb.hsvHue());
    return std::min(apart, 360 - apart) < 45;
}

} // namespace

TopicColours topicColours(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    TopicColours colours;
    colours.title = legibleOn(palette.color(QPalette::Active, QPalette::Highlight), base);
    colours.link = legibleOn(palette.color(QPalette::Active, QPalette::Link), base);
    // Both underlined: a label in the title's colour only where that is unlike a link's.
    colours.label = alike(colours.title, colours.link) ? legibleOn(palette.color(QPalette::Active, QPalette::Text), base)
                                                       : colours.title;
    return colours;
}

} // namespace tavo
