#include "emi/emifreq.h"

#include "core/device/devicelimits.h"
#include "core/plot/frequencyparams.h"
#include "emi/emitestsegparam.h"
#include "model/settings/settingnotice.h"

#include <QDebug>

#include <QPainter>
#include <algorithm>
#include <cmath>

EMIFreq::EMIFreq(QObject *parent) : QObject(parent) {}

void EMIFreq::paintMeterLine(QPainter *painter, const QRect &plotRect,
                             const FrequencyParams &freq, const AmptParams &,
                             const SweepParams &)
{
    m_lastStart = std::max(freq.startFreq, 1.0);
    m_lastStop = std::max(freq.stopFreq, 1.0);
    m_lastWidth = plotRect.width();
    const double extent = std::log10(m_lastStop) - std::log10(m_lastStart);
    if (!(extent > 0.0) || m_meterFreq < m_lastStart || m_meterFreq > m_lastStop)
        return;
    const double x = plotRect.left()
        + (std::log10(m_meterFreq) - std::log10(m_lastStart)) / extent * plotRect.width();
    m_lineX = x;
    painter->save();
    painter->setPen(QPen(QColor(102, 135, 139), 1));
    painter->drawLine(QLineF(x, plotRect.top(), x, plotRect.bottom()));
    painter->restore();
}

void EMIFreq::setMeterFromPixel(double x)
{
    if (m_lastWidth <= 0)
        return;
    const double ls = std::log10(m_lastStart);
    m_meterFreq = std::pow(10.0, ls + (std::log10(m_lastStop) - ls) * x / m_lastWidth);
    emit meterChanged();
}

namespace {

double bandWidth(const EMITestSEGParam &segment)
{
    return (double(DeviceLimits::SWEEP_POINTS) - 1.0) * segment.rbw.toDouble() / segment.rbwStep;
}

// Bands of bw for a piece of the given width; one narrower than the
// minimum FFT span is no band of its own.
double piecesOf(double width, double bw)
{
    if (!(width >= DeviceLimits::MINFFTSPAN))
        return 0.0;
    return std::ceil((width - (DeviceLimits::MINFFTSPAN - 1.0)) / bw);
}

} // namespace

int EMIFreq::scanBandCount(double start, double stop, const QVector<EMITestSEGParam> &segments)
{
    if (segments.isEmpty())
        return 0;
    const int last = segments.size() - 1;
    int j = 0;
    while (j < last && !(segments.at(j).stop.toDouble() > start))
        ++j;
    // Counted in doubles and given up past the limit, so no range overflows an int.
    double count = 0.0;
    double from = start;
    for (int k = j; k <= last; ++k) {
        const EMITestSEGParam &segment = segments.at(k);
        const double bw = bandWidth(segment);
        if (!(bw > 0.0) || !std::isfinite(bw))
            return -1;
        if (k == j && j == last) {
            count = piecesOf(stop - start, bw);
            break;
        }
        if (from > stop - 1.0)
            break;
        const double segmentStop = segment.stop.toDouble();
        const double end = k == last || stop < segmentStop ? stop : segmentStop;
        count += piecesOf(end - from, bw);
        if (count > maxScanBands)
            break;
        from = end;
    }
    return int(std::min(count, double(maxScanBands) + 1.0));
}

bool EMIFreq::checkScanBands(double start, double stop, const QVector<EMITestSEGParam> &segments)
{
    if (segments.isEmpty())
        return true;
    const int count = scanBandCount(start, stop, segments);
    if (count < 0) {
        // A list that passed EMITestSEG::checkSegments never gets here.
        qWarning() << "CISPR Config band: a segment without band width";
        return false;
    }
    if (count > maxScanBands) {
        SettingNotice::show(tr("超出最大扫描点数"));
        return false;
    }
    qDebug() << "CISPR Config band" << count;
    return true;
}
