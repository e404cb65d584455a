/*
 * Finds the band by adding up linear powers from both ends of the sweep until the share to be left
 * out is reached, and draws it over the plot. The setters limit the percent and emit changed(),
 * but don't measure: a new percent shows in the result after the next measure(). That call fills
 * m_result and emits measured(); band() and paint() work from the stored result.
 */
#include "measure/occupiedbandwidth.h"

#include "core/device/devicelimits.h"
#include "core/util/numberhelpers.h"
#include "measure/bandpower.h"
#include "measure/plotbands.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QLatin1Char>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// std::clamp needs its low bound not above its high one, which the inner max ensures. NaN would
// pass through unchanged, so restorePercent and inputPercent filter it first.
double limitedPercent(double percent)
{
    return std::clamp(percent, DeviceLimits::MIN_OBW_PERCENT,
                      std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT));
}

} // namespace

OccupiedBandwidth::OccupiedBandwidth(BaseSpectrumData *data, QObject *parent)
    : QObject(parent), m_sweep(data), m_percent(DeviceLimits::MAX_OBW_PERCENT)
{
}

void OccupiedBandwidth::setPercent(double percent)
{
    m_percent = limitedPercent(percent);
    emit changed();
}

void OccupiedBandwidth::restorePercent(double percent)
{
    // Infinities are dropped like NaN here, not limited to the nearest bound.
    if (std::isfinite(percent))
        m_percent = limitedPercent(percent);
    emit changed();
}

void OccupiedBandwidth::presetPercent()
{
    m_percent = std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT);
    emit changed();
}

void OccupiedBandwidth::inputPercent(QString value)
{
    if (value.isEmpty())
        return;
    bool ok = false;
    // " 95 % " reads as 95: the sign goes first, then the blanks around the number.
    double percent = value.remove(QLatin1Char('%')).trimmed().toDouble(&ok);
    // A text that is no number reads as 0, which the limits raise to the least percent.
    if (!ok || std::isnan(percent))
        percent = 0.0;
    setPercent(percent);
}

void OccupiedBandwidth::stepPercent(bool up)
{
    // Ten percentage points a step; setPercent stops it at the limits.
    setPercent(m_percent + (up ? 10.0 : -10.0));
}

void OccupiedBandwidth::wheelPercent(int count)
{
    setPercent(m_percent + count * minResolution(m_percent, 0.01));
}

void OccupiedBandwidth::setResult(const ObwResult &result)
{
    m_result = result;
    emit measured();
}

void OccupiedBandwidth::measure()
{
    // Each early return below leaves the previous result in place and emits nothing.
    const BaseSpectrumData *data = m_sweep.data();
    if (!m_state.isOn() || !m_trace || !data || !data->frequency || !data->sweep)
        return;
    // Zero span or a blank trace has no band to find.
    if (!m_sweep.shows(m_trace))
        return;
    const QVector<double> *source = m_trace->dataRef();
    if (!source || source->isEmpty())
        return;
    const QVector<double> points = *source;
    const int n = data->sweep->points();
    // A copy shorter than the sweep lacks points that the walks would read.
    if (n <= 0 || points.size() < n)
        return;
    // Levels in dBm can't be summed, so each point is converted once and kept for both walks.
    std::vector<double> powers(size_t(n), 0.0);
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        powers[size_t(i)] = BandPower::milliwatts(points.at(i));
        total += powers[size_t(i)];
    }
    // Half of the power left out is cut from each end.
    const double threshold = (100.0 - m_percent) / 200.0 * total;
    // The point that reaches the threshold stays in the band. Powers 1, 4, 10, 4, 1 at 80 percent
    // give a threshold of 2, so lower is 1 and upper is 3; the band then holds 18 of 20, more than
    // asked.
    int lower = 0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += powers[size_t(i)];
        if (sum >= threshold) {
            lower = i;
            break;
        }
    }
    int upper = 0;
    sum = 0.0;
    // The sum restarts from zero, so this end gives up its own half independently of the first
    // walk.
    for (int i = n - 1; i >= 0; --i) {
        sum += powers[size_t(i)];
        if (sum >= threshold) {
            upper = i;
            break;
        }
    }
    const double start = data->frequency->start().toDouble();
    const double span = m_sweep.span();
    // The instrument's first point lies at the start and its last at the stop.
    const double spacing = n > 1 ? span / (n - 1) : 0.0;
    // With a start of 100 MHz, a span of 10 MHz and 1001 points, the spacing is 10 kHz and index
    // 200 lies at 102 MHz.
    m_result.lowerFrequency = start + lower * spacing;
    m_result.upperFrequency = start + upper * spacing;
    // Taken from the trace's own points, not from the converted powers, so they stay in dBm.
    m_result.lowerLevel = points.at(lower);
    m_result.upperLevel = points.at(upper);
    m_result.bandwidth = m_result.upperFrequency - m_result.lowerFrequency;
    emit measured();
}

QRectF OccupiedBandwidth::band(const QRect &plotRect) const
{
    return PlotBands(m_sweep.data(), plotRect)
        .between(m_result.lowerFrequency, m_result.upperFrequency);
}

void OccupiedBandwidth::paint(QPainter *painter, const QRect &plotRect)
{
    if (!m_sweep.shows(m_trace))
        return;
    const QRectF rect = band(plotRect);
    if (!rect.isNull())
        PlotBands::fillAndOutline(painter, rect);
}
