#include "ui/legible_colour.h"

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
    // On any base black or white reaches 4.5:1, so the walk gets there.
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

} // namespace tavo
