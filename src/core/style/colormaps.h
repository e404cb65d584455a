#pragma once

#include <QColor>
#include <QList>

// Level -> colour maps of the persistence display and the 3-D spectrum, over
// the seven stops of gradientStops/gradientColors (dark red at the top of the
// level range through red, yellow, green, cyan and blue to dark blue at its
// bottom). They run once per pixel on render threads and only read the
// tables, which are filled before any plot is drawn.

// `alphas` gives the alpha at the start of each segment; the alpha fades by
// 31 along the segment. Out-of-range levels and ranges narrower than 5 give
// `fallback`.
QRgb gradientColor(const QColor &fallback, double top, double bottom, double value,
                   const QList<int> &alphas);
// The same map without alpha as RGB565: black out of range, the first map
// colour for a range narrower than 5.
int gradientColor565(double top, double bottom, double value);
// Hue from red at the top through the spectrum to blue at the bottom, with
// the alpha of gradientAlphas for the level's segment.
QRgb hueGradientColor(const QColor &fallback, double top, double bottom, double value);
