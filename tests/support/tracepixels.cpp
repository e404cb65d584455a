/*
 * Measures how much of a curve can be seen in a rendered plot. traceCoverage() takes the most
 * frequent colour as background, maps sampled values to pixel positions and has coveredByLine()
 * search around each one for the trace's colour.
 */
#include "support/tracepixels.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

int colourDistance(const QColor &a, const QColor &b)
{
    // Ranges from 0 for equal colours to 765 for black against white; alpha is ignored.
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
    // Starts below any real count, so the first colour is always taken; an image without pixels
    // gives 0.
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
            // A pixel matches within 60% of the background's distance, which lets a dimmed,
            // antialiased line count: for pure blue on black (distance 255) the limit is 153, so a
            // blue of 102 just passes.
            if (image.rect().contains(px, py) &&
                colourDistance(QColor(image.pixel(px, py)), c) * 10 <= fullDistance * 6)
                return true;
        }
    return false;
}

QString TraceCoverage::describe() const
{
    return QStringLiteral("%1 of %2, missed at %3")
        .arg(found)
        .arg(onScreen)
        .arg(missed.join(QLatin1Char(' ')));
}

TraceCoverage traceCoverage(const QImage &plot, const QVector<double> &values, double refLevel,
                            double range, const QColor &colour, int margin)
{
    TraceCoverage coverage;
    if (values.size() < 2)
        return coverage;
    const QColor background = QColor(mostCommonColour(plot));
    const double w = plot.width() - 1;
    const double h = plot.height() - 1;
    // Samples some 40 to 80 points of a long trace: 1001 values give a stride of 25 and 41 points,
    // while fewer than 80 values are all tested.
    const int stride = std::max(1, int(values.size()) / 40);
    for (int i = 0; i < values.size(); i += stride) {
        const double x = i * w / (values.size() - 1);
        // The reference level is the top edge and `range` spans the height: with level 0, range
        // 100 and h 400, a value of -25 lands at y 100.
        const double y = (refLevel - values.at(i)) / range * h;
        // Points off the plot or near its edge count neither as found nor as missed.
        if (y < margin || y > h - margin || x < margin || x > w - margin)
            continue;
        ++coverage.onScreen;
        if (coveredByLine(plot, x, y, colour, background, 3))
            ++coverage.found;
        else
            coverage.missed << QStringLiteral("(%1, %2)").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
    }
    return coverage;
}
