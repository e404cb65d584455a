#include "demod/demodmeasure.h"

#include "core/dsp/signalprocessing.h"
#include "core/style/usercolors.h"
#include "demod/demodbw.h"
#include "demod/demodcrossings.h"
#include "demod/demodphasesamples.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtonefrequency.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "hub/probe/demodratefactor.h"

#include <QPainter>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double noSignalDistortion = 100.0;
// The taper keeps a tone within this many bins either side of its peak.
constexpr int toneHalfWidthBins = 5;
// Fewer periods in a record than this leave the tone's transform one with
// its mirror image and the offset: no rate is read from it.
constexpr double minimumPeriods = 2.0;
// Carson's rule holds some 98 % of the power; a signal this much wider
// than the IF bandwidth still keeps its tone.
constexpr double carsonMargin = 1.05;

bool isUsable(double value)
{
    return std::isfinite(value);
}

double meanOf(const QVector<double> &values)
{
    if (values.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double x : values)
        sum += x;
    return sum / values.size();
}

bool isFlat(const QVector<double> &values)
{
    if (values.isEmpty())
        return true;
    const auto extremes = std::minmax_element(values.cbegin(), values.cend());
    return !(*extremes.second > *extremes.first);
}

bool isWhole(const QVector<double> &waveform)
{
    for (double x : waveform) {
        if (!std::isfinite(x))
            return false;
    }
    return true;
}

// Bins apart on the transform's circle of n bins.
int binDistance(int a, int b, int n)
{
    const int d = std::abs(a - b) % n;
    return std::min(d, n - d);
}

// The strongest bin of the transform's positive half, 0 when there is none.
int strongestBin(const QVector<std::complex<double>> &spectrum)
{
    int peak = 0;
    double best = 0.0;
    for (int k = 1; k < spectrum.size() / 2; ++k) {
        const double p = std::norm(spectrum[k]);
        if (p > best) {
            best = p;
            peak = k;
        }
    }
    return peak;
}

} // namespace

DemodMeasure::DemodMeasure(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
                           QObject *parent)
    : SpectrumBase(parent), m_data(data), m_trigger(trigger), m_timeAxis(timeAxis)
{
}

void DemodMeasure::resetStatistics()
{
    m_rate.reset();
    m_value.reset();
    m_sinad.reset();
    m_distortion.reset();
    m_recordTooShort = false;
}

void DemodMeasure::clearData()
{
    m_samples.clear();
    m_display.clear();
    m_spectrum.clear();
    m_complexInput.clear();
    ++m_displayGeneration;
    m_triggerWaiting = false;
    emit displayChanged();
}

void DemodMeasure::processWaveform(const QVector<double> &waveform)
{
    // One infinite sample would take the crossings, the extremes and the
    // transform with it; the waveform says nothing of the tone.
    if (isHeld() || !isWhole(waveform))
        return;
    takeWaveform(waveform);
}

void DemodMeasure::showSamples()
{
    m_display = m_samples;
    ++m_displayGeneration;
    emit displayChanged();
}

void DemodMeasure::setTriggerWaiting(bool waiting)
{
    if (waiting == m_triggerWaiting)
        return;
    m_triggerWaiting = waiting;
    emit displayChanged();
}

bool DemodMeasure::isHeld() const
{
    return m_trigger->isCaptured() && m_trigger->onState().isOn() && m_trigger->mode().isSingle();
}

void DemodMeasure::clearWorkingData()
{
    // Capacity stays: the next waveform is as long as this one.
    m_samples.resize(0);
    m_spectrum.resize(0);
    m_complexInput.resize(0);
}

void DemodMeasure::recordResult(double rate, double value, double distortion, double sinad)
{
    // Beyond the IF bandwidth the instrument cuts the sidebands that carry
    // the tone: what is left has no rate to read.
    const double rbw = sampleRate();
    if (!(occupiedBandwidth(rate, value) <= carsonMargin * rbw))
        rate = std::numeric_limits<double>::quiet_NaN();
    m_rate.add(rate);
    m_value.add(value);
    m_distortion.add(distortion);
    m_sinad.add(sinad);
    emit updateTable();
    m_trigger->setCaptured(true);
}

void DemodMeasure::recordTooShort()
{
    // Nothing of the tone can be read from part of a period: every
    // quantity reads "--", counted nowhere, and the trigger stays armed.
    m_recordTooShort = true;
    const double none = std::numeric_limits<double>::quiet_NaN();
    m_rate.add(none);
    m_value.add(none);
    m_distortion.add(none);
    m_sinad.add(none);
    emit updateTable();
}

bool DemodMeasure::measurePhaseSamples(const QVector<double> &waveform, double *rate,
                                       double *sinad, double *distortion)
{
    clearWorkingData();
    DemodPhaseSamples::take(waveform, m_samples, m_complexInput, m_filtered);
    // The crossings only tell that there is a tone, so they are counted in
    // the samples themselves: the filter takes a fast tone down to nothing.
    // Its output is empty for 40 samples or fewer, too short a record for a
    // tone.
    const QVector<double> &counted = m_filtered.isEmpty() ? m_filtered : m_samples;
    // Around the samples' own mean: a carrier off the centre frequency
    // shifts the whole discriminator output, by more than the deviation
    // where the tuning error is larger, and it would then never cross 0.
    return findRate(counted, meanOf(counted), rate, sinad, distortion);
}

double DemodMeasure::fundamentalAmplitude() const
{
    const int n = m_spectrum.size();
    const double energy = m_taper.windowEnergy();
    if (n < 4 || !(energy > 0))
        return 0.0;
    const int peak = strongestBin(m_spectrum);
    if (peak == 0)
        return 0.0;
    double power = 0.0;
    for (int k = 0; k < n; ++k) {
        if (binDistance(k, peak, n) <= toneHalfWidthBins ||
            binDistance(k, n - peak, n) <= toneHalfWidthBins)
            power += std::norm(m_spectrum[k]);
    }
    // The input was the real samples times (1 + i) times the window: a tone
    // of amplitude A leaves A^2 / 2 x n x energy in its two peaks, doubled
    // by |1 + i|^2.
    const double amplitude = std::sqrt(power / (double(n) * energy));
    return isUsable(amplitude) ? amplitude : 0.0;
}

QColor DemodMeasure::color() const
{
    return m_colorIndex >= 0 ? traceColor(m_colorIndex) : m_color;
}

double DemodMeasure::sampleRate() const
{
    const DemodBw *bw = m_data ? m_data->demodBw() : nullptr;
    return bw ? bw->rbw().toDouble() : 0.0;
}

double DemodMeasure::captureTimeNs() const
{
    return m_data ? m_data->captureTime().toDouble() : 0.0;
}

bool DemodMeasure::findRate(const QVector<double> &data, double level, double *rate, double *sinad,
                            double *distortion)
{
    if (m_type == 0) {
        m_complexInput.reserve(data.size());
        for (double x : data)
            m_complexInput.append(std::complex<double>(x - level, x - level));
    }
    if (m_trigger->onState().isOn()) {
        // The picture the trigger last fired on stays until it fires again.
        const bool fired = alignTrigger(m_samples, level);
        setTriggerWaiting(!fired);
        if (!fired)
            return false;
    } else {
        setTriggerWaiting(false);
    }
    showSamples();
    const DemodCrossings crossings = DemodCrossings::find(data, level);
    const double rbw = sampleRate();
    m_recordTooShort = false;
    if (crossings.count < 2 || crossings.distance <= 0 || !(rbw > 0) || !isUsable(rbw)) {
        // A tone slower than the record is long crosses its mean once or
        // not at all; only a waveform that stays flat is no signal.
        if (isUsable(rbw) && rbw > 0 && !isFlat(data))
            recordTooShort();
        return false;
    }

    m_taper.apply(m_complexInput);
    fft(m_complexInput, m_spectrum, -1);
    double snr = 0.0;
    *sinad = 0.0;
    *distortion = noSignalDistortion;
    calculateSignal(m_spectrum, m_harmonics, sinad, distortion, &snr, 0);
    // The rate is the tone's own frequency in the samples the transform was
    // made of: the crossings only tell that there is a tone.
    const double periods =
        DemodToneFrequency::find(m_samples, m_taper.window(), strongestBin(m_spectrum));
    m_recordTooShort = !(periods >= minimumPeriods);
    *rate = m_recordTooShort ? std::numeric_limits<double>::quiet_NaN()
                             : periods * rbw * demodRateFactor / m_samples.size();
    return true;
}

bool DemodMeasure::alignTrigger(const QVector<double> &samples, double level)
{
    const double threshold = triggerThreshold(level);
    m_trigger->setFound(false);
    const bool rising = m_trigger->edge().isOn() == false;
    const int n = samples.size();
    int at = -1;
    for (int i = 0; i + 1 < n; ++i) {
        const bool crosses = rising ? samples[i] <= threshold && threshold < samples[i + 1]
                                    : samples[i] >= threshold && threshold > samples[i + 1];
        if (crosses) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return false;
    m_trigger->setFound(true);

    int index = at;
    const double delay = m_trigger->delay().toDouble();
    const double capture = captureTimeNs();
    const int last = n - 1;
    // Without a capture time the delay has no length in samples.
    if (delay > 0 && capture > 0 && isUsable(capture) && last > 0) {
        const double remaining = capture - at * capture / last;
        const double d = qBound(0.0, delay, qMax(0.0, remaining));
        const double shifted = std::floor(last * d / capture + at);
        index = isUsable(shifted) ? int(qMin<double>(shifted, last)) : at;
    }
    m_trigger->setTriggerIndex(index);
    return true;
}

void DemodMeasure::drawWaveform(QPainter *painter, const QRect &rect, double div, double axisTop,
                                double scale, double offset)
{
    const int n = m_display.size();
    if (n == 0 || !painter)
        return;
    const int k0 = m_trigger->triggerIndex();
    const double rate = m_rate.current();
    if (m_timeAxis->divAuto().isOn() && rate > 0 && isUsable(rate))
        m_timeAxis->setDiv(1e9 / rate);

    const double ref = m_timeAxis->ref().toDouble();
    const double dv = m_timeAxis->div().toDouble();
    const double capture = captureTimeNs();
    const double startPos = ref / capture * n;
    const double endPos = (ref + 10 * dv) / capture * n;
    // A capture time of 0, a scale of 0 or a flat AM waveform leave nothing
    // that maps onto the plot.
    if (!(capture > 0) || !isUsable(startPos) || !isUsable(endPos) || !(div > 0) ||
        !isUsable(div) || !isUsable(axisTop) || !isUsable(scale) || !isUsable(offset))
        return;
    const qint64 start = qint64(std::floor(qBound(-1e9, startPos, 1e9))) + k0;
    const qint64 end = qMin<qint64>(qint64(std::floor(qBound(-1e9, endPos, 1e9))) + k0, n);
    const qint64 first = qMax<qint64>(start, 0);
    if (end - first <= 1)
        return;

    const double w = rect.right() - rect.left();
    const double h = rect.bottom() - rect.top();
    const double shift = std::floor(w * m_timeAxis->pos() / 100.0);
    QPolygonF points;
    points.reserve(int(end - first));
    for (qint64 k = first; k < end; ++k) {
        const double x = double(k - start) * w / double(end - first - 1) + shift;
        const double y = (axisTop - (m_display[int(k)] * scale + offset)) * h / (div * 10);
        if (isUsable(x) && isUsable(y))
            points.append(QPointF(x, y));
    }
    painter->setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    painter->setPen(QPen(color(), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(points);
}
