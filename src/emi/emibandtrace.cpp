/*
 * Maps the levels of one EMI segment to plot coordinates, with y growing downwards from the
 * reference level, and keeps the segment's peak list up to date. setSegment() stores the band and
 * its peak settings, restart() blanks the trace to the band's size, and dataRefresh() takes in
 * blocks and marks them as new. computePoints() then runs mapPoints() where needed, which derives
 * the screen points from the data points and the drawn points from the screen points, and rebuilds
 * the peaks from the result.
 */
#include "emi/emibandtrace.h"

#include "core/plot/pointlists.h"
#include "core/values/amptvariant.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double noDataDbm = BaseTrace::NoDataDbm;

double volts(double dbm)
{
    return AmptVariant(dbm, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
}

} // namespace

EMIBandTrace::EMIBandTrace(BaseSpectrumData *settings, QObject *parent)
    : Trace(settings, parent), m_segment(std::make_unique<EMITestSEGParam>())
{
}

// The segment is cloned, so a later setSegment() on one trace leaves the other's band alone.
EMIBandTrace::EMIBandTrace(const EMIBandTrace &other)
    : Trace(static_cast<const BaseTrace &>(other)), m_dataChanged(other.m_dataChanged),
      m_segment(std::make_unique<EMITestSEGParam>(*other.m_segment))
{
    m_state = other.m_state;
    m_lastWrittenIndex = other.m_lastWrittenIndex;
}

EMIBandTrace::~EMIBandTrace() = default;

void EMIBandTrace::setSegment(const EMITestSEGParam &segment)
{
    *m_segment = segment;
    setMaxPeaks(segment.peakMaxNumber);
    setPeakExcursion(segment.peakOffset);
    setPeakThreshold(DecibelVariant(segment.peakThreshold.toDouble()));
    m_start = segment.start.toDouble();
    m_stop = segment.stop.toDouble();
    m_rbw = segment.rbw.toDouble();
    m_pointCount = segment.pointCount;
}

double EMIBandTrace::bundleStart() const
{
    return m_segment->start.toDouble();
}

double EMIBandTrace::bundleSpan() const
{
    return m_segment->stop.toDouble() - m_segment->start.toDouble();
}

int EMIBandTrace::bundlePoints() const
{
    return m_segment->pointCount;
}

void EMIBandTrace::restart()
{
    m_pointCount = m_segment->pointCount;
    beginSweepAfterRestart();
    armSearch(false);
    m_foundPeaks.clear();
    m_peakPoints.clear();
    // Every point starts as "no data"; the lower bound keeps a negative point count from becoming
    // a vector size.
    setDisplayData(QVector<double>(std::max(0, m_pointCount), noDataDbm));
}

void EMIBandTrace::dataRefresh(QVector<double> d, int startIndex, bool end)
{
    // An empty block still passes when it carries the end mark, because that mark closes the
    // sweep.
    if (d.isEmpty() && !end)
        return;
    m_dataChanged = true;
    // The end of the band ends the band trace's sweep; its axis is the band.
    BaseTrace::dataRefresh(d, startIndex, end);
}

bool EMIBandTrace::computePoints(const double *values, int n, const QRect &plotRect,
                                 double refLevel, bool refreshPeaks)
{
    if (n <= 0)
        return false;
    // Unchanged data in an unchanged rectangle reuses the mapped points, and refreshPeaks then
    // rebuilds only the peak list. The return value tells whether that list was rebuilt.
    const bool recompute = !m_searchPending || m_dataChanged || plotRect != m_lastPaintRect;
    if (recompute && !mapPoints(values, n, plotRect, refLevel))
        return false;
    bool rebuilt = false;
    if (recompute || refreshPeaks) {
        updatePeakList(refLevel, plotRect, true);
        rebuilt = true;
    }
    m_lastPaintRect = plotRect;
    armSearch(true);
    return rebuilt;
}

bool EMIBandTrace::mapPoints(const double *values, int n, const QRect &plotRect, double refLevel)
{
    m_dataChanged = false;
    m_dataPoints.clear();
    m_screenPoints.clear();
    m_drawnPoints.clear();
    m_valuePoints.clear();

    const Ampt *ampt = m_bundle ? m_bundle->ampt : nullptr;
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    const bool linearAmpt = ampt && ampt->scaleType().isLin();
    const bool logFreq = !(freq && freq->isZeroSpan());
    double fStart = freq ? freq->start().toDouble() : m_start;
    const double fStop = freq ? freq->stop().toDouble() : m_stop;
    const double span = freq ? freq->span().toDouble() : m_stop - m_start;
    const double sStart = m_segment->start.toDouble();
    const double sStop = m_segment->stop.toDouble();
    // The logarithm needs a positive frequency, so the axis start, like each point below, is
    // raised to at least 1 Hz.
    if (logFreq)
        fStart = std::max(1.0, fStart);
    const double div = ampt ? ampt->scaleDiv().toDouble() : 10.0;
    const double w = plotRect.right() - plotRect.left();
    const double h = plotRect.bottom() - plotRect.top();

    const double top = linearAmpt ? volts(refLevel) : refLevel;
    // The logarithmic scale spans ten divisions: with 10 dB each and h = 500, ys is 5 pixels per
    // dB, and a level 20 dB below the reference lands at y = 100. The linear scale runs from the
    // reference voltage at the top to 0 V at the bottom.
    const double ys = linearAmpt ? (top != 0.0 ? h / top : 0.0) : h / (div * 10.0);
    // The band's own step when the values are the band's points: its last
    // point, the band's end, may lie nearer than a whole step.
    const double step = n == m_segment->pointCount ? m_segment->pointSpacing()
                        : n > 1                    ? (sStop - sStart) / (n - 1)
                                                   : 0.0;
    const double logOrigin = std::log10(fStart);
    // Pixels per decade: 1 MHz to 100 MHz across w = 800 gives 400, which puts 10 MHz at x = 400.
    const double logScale = logFreq ? w / (std::log10(fStop) - logOrigin) : 0.0;
    const double linScale = !logFreq && span != 0.0 ? w / span : 0.0;

    m_dataPoints.resize(n);
    if (logFreq)
        m_valuePoints.resize(n);
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        const double y = (top - (linearAmpt ? volts(v) : v)) * ys;
        // The last point is pinned to the band's end: from 100 to 195 in steps of 10, point 10
        // lies at 195, not 200.
        double f = i + 1 == n ? sStop : std::min(sStart + i * step, sStop);
        if (logFreq)
            f = std::max(1.0, f);
        const double x = logFreq ? (std::log10(f) - logOrigin) * logScale : (f - fStart) * linScale;
        m_dataPoints[i] = QPointF(x, y);
        if (logFreq) {
            LimitPoint &record = m_valuePoints[i];
            record.flag = 0;
            record.state = 1;
            record.number = 1;
            record.frequency = f;
            // The record keeps the level as received, even when y was computed from volts.
            record.level = v;
            record.factor = 1.0;
        }
    }
    // One point makes no line, and the division by n - 1 further down relies on this exit.
    if (n < 2) {
        m_dataPoints.clear();
        m_valuePoints.clear();
        return false;
    }

    const int written = qBound(0, m_lastWrittenIndex, n - 1);
    if (logFreq) {
        resampleToDisplay(m_screenPoints, m_dataPoints, m_valuePoints, plotRect, 0.0);
        m_sweepPointIndex = 0;
        if (written != 0) {
            const QPointF at = m_dataPoints.at(written);
            for (int k = 0; k < m_screenPoints.size(); ++k) {
                const QPointF &p = m_screenPoints.at(k);
                // qFuzzyCompare() is unreliable against zero, so both sides are shifted by one;
                // pixel coordinates can well be 0. Without a match the index stays 0.
                if (qFuzzyCompare(p.x() + 1.0, at.x() + 1.0) &&
                    qFuzzyCompare(p.y() + 1.0, at.y() + 1.0)) {
                    m_sweepPointIndex = k;
                    break;
                }
            }
        }
    } else {
        const int columns = span != 0.0 ? int((sStop - sStart) * (w + 1) / span) : 0;
        interpolatePoints(m_dataPoints, m_screenPoints, columns);
        // Scales the last written data index to the screen list: index 50 of 101 values becomes
        // 100 of 201 screen points. The product is formed in 64 bits so that long lists cannot
        // overflow it.
        m_sweepPointIndex = int(qint64(m_screenPoints.size() - 1) * written / (n - 1));
    }
    // An empty screen list gives index 0 here instead of -1.
    m_sweepPointIndex = qBound(0, m_sweepPointIndex, std::max(0, int(m_screenPoints.size()) - 1));

    decimatePointsMinMax(m_screenPoints, m_drawnPoints);
    // Only the drawn copy is clamped to the plot's height; the data and screen points keep their
    // true position outside it.
    for (QPointF &p : m_drawnPoints)
        p.setY(qBound(0.0, p.y(), h));
    return true;
}
