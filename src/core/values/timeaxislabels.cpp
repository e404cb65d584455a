/*
 * Writes both ends of a time axis with one unit and one number of decimals. The constructor
 * derives these from the span first and then formats each end on its own, so an invalid end leaves
 * the other label intact.
 */
#include "core/values/timeaxislabels.h"

#include "core/values/unittext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int significantDigits = 4;
constexpr int mostDecimals = significantDigits - 1;

QString axisTimeText(const TimeVariant &time, int unit, int decimals)
{
    bool ok = false;
    const double ns = time.toDouble(&ok);
    if (!ok || !std::isfinite(ns))
        return QString();
    const double scaled = ns / UnitText::thousandsFactor(unit);
    // A start a rounding below zero would read "-0.0".
    const double shown = std::fabs(scaled) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : scaled;
    return QStringLiteral("%1 %2").arg(QString::number(shown, 'f', decimals),
                                       TimeVariant::unitName(unit));
}

} // namespace

TimeAxisLabels::TimeAxisLabels(const TimeVariant &start, const TimeVariant &stop)
{
    bool startOk = false;
    bool stopOk = false;
    const double from = start.toDouble(&startOk);
    const double to = stop.toDouble(&stopOk);
    // An axis of no width is placed by the larger of its ends instead.
    double span = startOk && stopOk ? std::fabs(to - from) : 0.0;
    // Written as a negated comparison so that a NaN span also takes this branch.
    if (!(span > 0.0) || !std::isfinite(span))
        span = std::max(startOk ? std::fabs(from) : 0.0, stopOk ? std::fabs(to) : 0.0);
    if (!std::isfinite(span))
        span = 0.0;
    const int unit = UnitText::unitForMagnitude(span, TimeVariant::S, UnitText::thousandsFactor);
    const double spanInUnit = span / UnitText::thousandsFactor(unit);
    // For a span of 341228 ns the unit is us, 341.228 has three integer digits, and one decimal
    // remains. A span of 25000 s has five, and the clamp below keeps the decimals at 0.
    const int integerDigits = spanInUnit >= 1.0 ? int(std::floor(std::log10(spanInUnit))) + 1 : 1;
    const int decimals = std::clamp(significantDigits - integerDigits, 0, mostDecimals);
    m_startText = axisTimeText(start, unit, decimals);
    m_stopText = axisTimeText(stop, unit, decimals);
}
