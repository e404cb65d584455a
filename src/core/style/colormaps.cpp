#include "core/style/colormaps.h"

#include "core/style/colorhelpers.h"
#include "core/style/usercolors.h"

#include <cmath>

namespace {

struct MapPosition
{
    int segment = 0;
    double u = 0.0; // position within the segment, 0..1
};

bool mapReady()
{
    return gradientStops.size() >= 2 && gradientColors.size() >= gradientStops.size();
}

// A stop within 1e-4 above t still ends t's segment.
MapPosition positionOf(double t)
{
    MapPosition pos;
    for (int i = 1; i < gradientStops.size(); ++i) {
        if (gradientStops[i] + 1e-4 > t) {
            pos.segment = i - 1;
            break;
        }
    }
    const int s = pos.segment;
    pos.u = (t - gradientStops[s]) / (gradientStops[s + 1] - gradientStops[s]);
    return pos;
}

// Moves the packed word (red in byte 0, green byte 1, blue byte 2) from the
// segment's start colour towards the next stop colour.
quint32 moveAlongSegment(quint32 w, const MapPosition &pos)
{
    const quint32 full = quint32(int(255 * pos.u) & 0xFF);
    switch (pos.segment) {
    case 0: // dark red -> red
        return w + quint32(int(127 * pos.u));
    case 1: // red -> yellow
        return w + (full << 8);
    case 2: // yellow -> green
        return w - full;
    case 3: // green -> cyan
        return w + (full << 16);
    case 4: // cyan -> blue
        return w - (full << 8);
    case 5: // blue -> dark blue
        return w - (quint32(int(127 * pos.u) & 0xFF) << 16);
    default:
        return 0;
    }
}

quint32 packedColour(const QColor &c)
{
    return quint32(c.blue()) << 16 | quint32(c.green()) << 8 | quint32(c.red());
}

} // namespace

QRgb gradientColor(const QColor &fallback, double top, double bottom, double value,
                   const QList<int> &alphas)
{
    if (value > top || value < bottom || top - bottom < 5 || !mapReady())
        return fallback.rgba();
    const MapPosition pos = positionOf((value - top) / (bottom - top));
    // A caller's list shorter than the map counts as opaque.
    const int alpha = pos.segment < alphas.size() ? alphas[pos.segment] : 255;
    quint32 w = quint32(alpha & 0xFF) << 24 | packedColour(gradientColors[pos.segment]);
    w = moveAlongSegment(w, pos);
    w -= quint32(int(31 * pos.u)) << 24;
    return qRgba(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF), int(w >> 24));
}

int gradientColor565(double top, double bottom, double value)
{
    if (value > top || value < bottom)
        return colorToRgb565(Qt::black);
    if (!mapReady())
        return colorToRgb565(Qt::black);
    if (top - bottom < 5)
        return colorToRgb565(gradientColors[0]);
    const MapPosition pos = positionOf((value - top) / (bottom - top));
    const quint32 w = moveAlongSegment(packedColour(gradientColors[pos.segment]), pos);
    return colorToRgb565(QColor(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF)));
}

QRgb hueGradientColor(const QColor &fallback, double top, double bottom, double value)
{
    if (value > top || value < bottom || top - bottom < 5 || !mapReady())
        return fallback.rgba();
    const double t = (value - top) / (bottom - top);
    const MapPosition pos = positionOf(t);
    const int alpha = pos.segment < gradientAlphas.size() ? gradientAlphas[pos.segment] : 255;
    QColor c;
    c.setHslF(std::fmod(240.0 * t, 360.0) / 360.0, double(0.8f), 0.5, alpha / 255.0);
    return c.rgba();
}
