#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Red, green and blue multiplied by `factor` (0..1) and truncated; alpha 255.
QColor scaleColor(const QColor &colour, double factor);
// The contrast of two opaque colours by their relative luminance, from 1
// (alike) to 21 (black on white): text reads from 4.5, lines from 3.
double contrastRatio(const QColor &a, const QColor &b);
// `colour` darkened (on a light ground) or lightened (on a dark one) just
// enough to stand out from `ground` by `ratio`; unchanged when it does.
QColor contrastingShade(const QColor &colour, const QColor &ground, double ratio);
// "rgb(r,g,b)" for style sheets.
QString rgbText(const QColor &colour);

// RGB565: red in bits 11-15, green in bits 5-10, blue in bits 0-4; each
// component rounded to the nearest step and limited to its field.
int colorToRgb565(const QColor &colour);
// The inverse, each field widened to 8 bits by repeating its top bits.
QColor rgb565ToColor(int value);
QRgb makeRgb(int red, int green, int blue);

// Every pixel that is not fully transparent becomes `colour`; used to turn
// monochrome icons into the theme colour.
QImage recolorImage(QImage image, const QColor &colour);
// ARGB32, each colour component subtracted from 255, alpha 255.
void invertImage(QImage &image);
