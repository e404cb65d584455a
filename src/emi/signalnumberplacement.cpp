#include "emi/signalnumberplacement.h"

#include <algorithm>

namespace {

// Between a mark and its number, and the room the number keeps from the
// plot's top and bottom edges, in pixels.
constexpr double baselineAboveMark = 6;
constexpr double baselineBelowMark = 10;
constexpr double highestBaseline = 16;
constexpr double bottomClearance = 15;
constexpr double markLeft = 4;

const QRectF *firstCovered(const QRectF &box, const QVector<QRectF> &placed)
{
    for (const QRectF &other : placed) {
        if (box.intersects(other))
            return &other;
    }
    return nullptr;
}

// Moves `box` past every placed box it covers, up or down; false when it
// leaves the plot's height on the way.
bool moveClear(QRectF &box, const QVector<QRectF> &placed, bool up, double height)
{
    // Each step passes one placed box, so as many steps as boxes suffice.
    for (int step = 0; step <= placed.size(); ++step) {
        const QRectF *other = firstCovered(box, placed);
        if (!other)
            return true;
        if (up)
            box.moveBottom(other->top() - 1);
        else
            box.moveTop(other->bottom() + 1);
        if (box.top() < 0 || box.bottom() > height)
            return false;
    }
    return false;
}

} // namespace

QRectF SignalNumberPlacement::wantedBox(const Number &number, const QSizeF &area,
                                        const QFontMetricsF &metrics)
{
    const double y = number.mark.y();
    const double baseline = std::min(
        area.height() - bottomClearance,
        std::max(highestBaseline, number.above ? y - baselineAboveMark : y + baselineBelowMark));
    const double width = metrics.horizontalAdvance(number.text);
    const double left = std::max(0.0, std::min(number.mark.x() - markLeft, area.width() - width));
    return QRectF(left, baseline - metrics.ascent(), width, metrics.height());
}

QVector<QRectF> SignalNumberPlacement::place(const QVector<Number> &numbers, const QSizeF &area,
                                             const QFontMetricsF &metrics)
{
    QVector<QRectF> placed;
    placed.reserve(numbers.size());
    for (const Number &number : numbers) {
        const QRectF wanted = wantedBox(number, area, metrics);
        QRectF box = wanted;
        if (!moveClear(box, placed, number.above, area.height())) {
            box = wanted;
            if (!moveClear(box, placed, !number.above, area.height()))
                box = wanted;
        }
        placed << box;
    }
    return placed;
}
