#include "emi/signalnumberplacement.h"

#include "core/plot/plottextplacement.h"

#include <algorithm>

namespace {

// Between a mark and its number, and the room the number keeps from the
// plot's top and bottom edges, in pixels.
// Above, the number's box (with its backing) clears the mark's cross, whose
// arms reach 5 pixels up.
constexpr double baselineAboveMark = 10;
constexpr double baselineBelowMark = 10;
constexpr double highestBaseline = 16;
constexpr double bottomClearance = 15;
constexpr double markLeft = 4;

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
                                             const QFontMetricsF &metrics,
                                             const QVector<QRectF> &taken)
{
    PlotTextPlacement placement;
    placement.setArea(area);
    for (const QRectF &box : taken)
        placement.addTaken(box);
    QVector<QRectF> placed;
    placed.reserve(numbers.size());
    for (const Number &number : numbers) {
        placed << placement.place(wantedBox(number, area, metrics),
                                  number.above ? PlotTextPlacement::Direction::Up
                                               : PlotTextPlacement::Direction::Down);
    }
    return placed;
}
