#include "support/tracepixels.h"

#include <QHash>

#include <cmath>
#include <cstdlib>

int colourDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

QRgb mostCommonColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return best;
}

bool coveredByLine(const QImage &image, double x, double y, const QColor &c,
                   const QColor &background, int reach)
{
    const int fullDistance = colourDistance(background, c);
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy) {
            const int px = int(std::lround(x)) + dx;
            const int py = int(std::lround(y)) + dy;
            if (image.rect().contains(px, py) &&
                colourDistance(QColor(image.pixel(px, py)), c) * 10 <= fullDistance * 6)
                return true;
        }
    return false;
}
