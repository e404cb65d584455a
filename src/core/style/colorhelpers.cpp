/*
 * Derives colours from other colours and converts between colour formats. The contrast functions
 * build on each other: contrastingShade repeats contrastRatio, which compares two relative
 * luminances. The rest stand alone, except that invertImage packs its pixels with makeRgb. Alpha
 * is treated differently from function to function, so check it before swapping one for another.
 */
#include "core/style/colorhelpers.h"

#include <algorithm>
#include <cmath>

QColor scaleColor(const QColor &colour, double factor)
{
    QColor c;
    c.setRgb(int(colour.red() * factor), int(colour.green() * factor), int(colour.blue() * factor),
             255);
    return c;
}

namespace {

double relativeLuminance(const QColor &colour)
{
    // Undoes the sRGB transfer curve, since the luminance weights apply to linear light only.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor contrastingShade(const QColor &colour, const QColor &ground, double ratio)
{
    // Towards black on a ground lighter than the middle grey, else towards
    // white: the side on which the contrast can still grow.
    const bool darken = relativeLuminance(ground) > 0.18;
    QColor shade = colour;
    // Each step mixes from the original colour, not from the last shade, so truncation does not
    // add up. Step 100 is pure black or white, which ends the loop even when the ratio is out of
    // reach.
    for (int step = 1; step <= 100 && contrastRatio(shade, ground) < ratio; ++step) {
        const double t = step / 100.0;
        const auto towards = [&](int c) {
            return darken ? int(c * (1 - t)) : int(c + (255 - c) * t);
        };
        shade.setRgb(towards(colour.red()), towards(colour.green()), towards(colour.blue()),
                     colour.alpha());
    }
    return shade;
}

QString rgbText(const QColor &colour)
{
    return QStringLiteral("rgb(") + QString::number(colour.red()) + QLatin1Char(',') +
           QString::number(colour.green()) + QLatin1Char(',') + QString::number(colour.blue()) +
           QLatin1Char(')');
}

int colorToRgb565(const QColor &colour)
{
    // Adding half a step rounds to the nearest; the limit catches the top, where 255 gives 259 >>
    // 3 = 32, one more than five bits hold.
    const int r = std::min(31, (colour.red() + 4) >> 3);
    const int g = std::min(63, (colour.green() + 2) >> 2);
    const int b = std::min(31, (colour.blue() + 4) >> 3);
    return (r << 11) | (g << 5) | b;
}

QColor rgb565ToColor(int value)
{
    const int r = (value >> 11) & 0x1F;
    const int g = (value >> 5) & 0x3F;
    const int b = value & 0x1F;
    // Repeating the top bits makes the full field reach full brightness: 31 becomes 248 | 7 = 255,
    // where a plain shift would stop at 248.
    return QColor((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255);
}

QRgb makeRgb(int red, int green, int blue)
{
    // Masking wraps instead of limiting: 256 becomes 0.
    return 0xFF000000u | (QRgb(red & 0xFF) << 16) | (QRgb(green & 0xFF) << 8) | QRgb(blue & 0xFF);
}

QImage recolorImage(QImage image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The new colour brings its own alpha, so half-transparent edge pixels take that too.
            if (qAlpha(image.pixel(x, y)) != 0)
                image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

void invertImage(QImage &image)
{
    // The loop below reads each row as QRgb words, which needs this 32-bit, non-premultiplied
    // format.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = makeRgb(255 - qRed(line[x]), 255 - qGreen(line[x]), 255 - qBlue(line[x]));
    }
}
