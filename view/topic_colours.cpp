#include "view/topic_colours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& colour, const QColor& base, double ratio)
{
    if (contrastRatio(colour, base) >= ratio)
        return colour;
    // Away from the base: lighter on a dark base, darker on a light one.
    // Black or white meets 4.5:1 on any base, so the walk ends.
    const bool lighter = luminance(base) < 0.18;
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    QColor shown = colour;
    for (int step = 0; step < 100 && contrastRatio(shown, base) < ratio; ++step) {
        lightness = std::clamp(lightness + (lighter ? 0.01f : -0.01f), 0.0f, 1.0f);
        shown = QColor::fromHslF(hue, saturation, lightness).toRgb();
    }
    if (contrastRatio(shown, base) < ratio)
        shown = lighter ? QColor(Qt::white) : QColor(Qt::black);
    return shown;
}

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
