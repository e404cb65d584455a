/*
 * Converts a point on a plot between its pixel position and the frequency, sweep time or level it
 * stands for. The calc methods read x or y and store the value they find; the placeAt methods go
 * the other way, storing a value and moving the coordinate. Both pick their formula from the
 * mode's settings, reached through a pointer that may be null and is not deleted here. The
 * amplitude is stored raw: amplitude() adds the offset and placeAtAmplitude takes it off. Plain
 * setters leave the counterpart stale until the caller runs the matching conversion.
 */
#include "model/trace/markerpoint.h"

#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

#include <cmath>

namespace {

// A position that is no number, or an axis that collapsed to nothing, puts
// the point at the left edge instead of handing NaN on.
double boundedX(double x, double width)
{
    if (std::isnan(x))
        return 0.0;
    // Infinities end here too: 0 Hz on a logarithmic axis gives log10 = -inf, which becomes x = 0.
    return qBound(0.0, x, width);
}

// The share of the axis x stands at; 0 when the plot has no width to divide by.
double axisShare(double x, int divisor)
{
    // Not limited to 0..1, so a position outside the plot extrapolates: 600 over a divisor of 500
    // gives 1.2.
    return divisor > 0 ? x / divisor : 0.0;
}

// The logarithmic axis cannot start at or below 0 Hz; it starts at 1 Hz then.
double logStart(double start)
{
    return start <= 0.0 ? 1.0 : start;
}

double sweepTimeNs(const BaseSpectrumData *data)
{
    // Missing settings read as a sweep time of 0, which placeAtFrequency turns into x = 0 instead
    // of dividing by it.
    return data && data->sweep ? data->sweep->time().toDouble() : 0.0;
}

bool isZeroSpan(const BaseSpectrumData *data)
{
    return data && data->frequency && data->frequency->isZeroSpan();
}

double volts(double dbm)
{
    return AmptVariant(dbm, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
}

} // namespace

MarkerPoint::MarkerPoint(BaseSpectrumData *modeData, QObject *parent)
    : QObject(parent), QPointF(0.0, 0.0), m_amplitude(0.0, AmptVariant::Dbm), m_modeData(modeData)
{
}

MarkerPoint::MarkerPoint(BaseSpectrumData *modeData, const QPointF &position)
    : QObject(nullptr), QPointF(position), m_modeData(modeData)
{
}

MarkerPoint::MarkerPoint(const MarkerPoint &other)
    : QObject(nullptr), QPointF(other), m_frequency(other.m_frequency),
      m_amplitude(other.m_amplitude), m_offsetOn(other.m_offsetOn), m_offset(other.m_offset),
      m_modeData(other.m_modeData)
{
}

MarkerPoint::MarkerPoint(const MarkerPoint &a, const MarkerPoint &b)
    : QObject(nullptr), QPointF(static_cast<const QPointF &>(a) - static_cast<const QPointF &>(b)),
      m_frequency(a.m_frequency - b.m_frequency), m_amplitude(a.m_amplitude - b.m_amplitude),
      m_modeData(a.m_modeData)
{
}

MarkerPoint &MarkerPoint::operator=(const MarkerPoint &other)
{
    if (this != &other) {
        assign(other);
        m_modeData = other.m_modeData;
    }
    return *this;
}

void MarkerPoint::assign(const MarkerPoint &other)
{
    if (this == &other)
        return;
    // Only the QPointF part is assigned, because QObject cannot be copied; parent and connections
    // stay as they are.
    QPointF::operator=(other);
    m_frequency = other.m_frequency;
    m_amplitude = other.m_amplitude;
    m_offsetOn = other.m_offsetOn;
    m_offset = other.m_offset;
}

void MarkerPoint::setPos(const QPointF &position)
{
    QPointF::operator=(position);
}

AmptVariant MarkerPoint::amplitude() const
{
    if (m_offsetOn)
        return AmptVariant(m_amplitude.toDouble() + m_offset, AmptVariant::Dbm);
    return m_amplitude;
}

void MarkerPoint::setAmplitude(const AmptVariant &amplitude)
{
    m_amplitude = amplitude;
}

double MarkerPoint::amplitudeValue() const
{
    return m_amplitude.toDouble();
}

void MarkerPoint::setOffset(double db)
{
    m_offset = db;
    m_offsetOn = true;
}

void MarkerPoint::clearOffset()
{
    m_offsetOn = false;
    m_offset = 0.0;
}

double MarkerPoint::calcFrequency(const QRect &plot)
{
    const int d = plot.right() - plot.left();
    const double share = axisShare(x(), d);
    double f = 0.0;
    if (isZeroSpan(m_modeData)) {
        // In zero span the x axis is time, so m_frequency holds nanoseconds from the start of the
        // sweep.
        f = sweepTimeNs(m_modeData) * share;
    } else if (m_modeData && m_modeData->frequency) {
        const Frequency *freq = m_modeData->frequency;
        const double start = freq->start().toDouble();
        const double stop = freq->stop().toDouble();
        if (freq->scaleType().isLin()) {
            f = start + freq->span().toDouble() * share;
        } else {
            const double s = logStart(start);
            // Equal pixel steps multiply the frequency by equal factors: from 1 kHz to 1 MHz, a
            // share of 0.5 gives 1000 * 10^1.5, about 31.6 kHz.
            f = s * std::pow(10.0, (std::log10(stop) - std::log10(s)) * share);
            if (f > stop)
                f = stop;
        }
    }
    m_frequency = f;
    return f;
}

void MarkerPoint::placeAtFrequency(double f, const QRect &plot)
{
    const double w = plot.right() - plot.left() + 1;
    double px = 0.0;
    if (isZeroSpan(m_modeData)) {
        const double t = sweepTimeNs(m_modeData);
        // Taken from the unlimited f; a time outside the sweep is brought back to the plot's edge
        // by boundedX at the end.
        px = t > 0.0 ? f / t * w : 0.0;
        m_frequency = qBound(0.0, f, qMax(0.0, t));
    } else if (m_modeData && m_modeData->frequency) {
        const Frequency *freq = m_modeData->frequency;
        const double start = freq->start().toDouble();
        const double stop = freq->stop().toDouble();
        if (freq->scaleType().isLin()) {
            const FreqVariant ratio =
                (FreqVariant(f, FreqVariant::Hz) - freq->start()) / freq->span();
            px = ratio.toDouble() * w;
        } else {
            const double s = logStart(start);
            px = (std::log10(f) - std::log10(s)) / (std::log10(stop) - std::log10(s)) * w;
        }
        // px is already computed, so these limits affect just the stored frequency. The start is
        // applied last and wins if the two limits cross.
        if (f > stop)
            f = stop;
        if (f < start)
            f = start;
        m_frequency = f;
    } else {
        // Without frequency settings there is no axis to limit f to; it is stored as given and x
        // goes to 0.
        m_frequency = f;
    }
    setX(boundedX(px, qMax(0.0, w)));
}

AmptVariant MarkerPoint::calcAmplitude(const QRect &plot, double ref)
{
    // Without a usable y or level settings the stored amplitude stays untouched and is returned
    // with its offset.
    if (!std::isfinite(y()) || !m_modeData || !m_modeData->ampt)
        return amplitude();
    const int d = plot.bottom() - plot.top();
    const double share = axisShare(y(), d);
    const Ampt *ampt = m_modeData->ampt;
    if (ampt->scaleType().isLin()) {
        // The linear axis runs from 0 V at the bottom to the reference level,
        // converted to volts, at the top; ref is a dBm level like everywhere else.
        const double refVolts = volts(ref);
        // Level falls evenly in volts, not in dB: halfway down leaves half the reference voltage,
        // about 6 dB below ref.
        const double v = refVolts - refVolts * share;
        m_amplitude = AmptVariant(AmptVariant::toDbm(v, AmptVariant::Volt), AmptVariant::Dbm);
    } else {
        // The plot's height covers ten divisions: with ref 0 dBm and 10 dB per division, a share
        // of 0.25 gives -25 dBm.
        const double div = ampt->scaleDiv().toDouble();
        m_amplitude = AmptVariant(ref - div * 10.0 * share, AmptVariant::Dbm);
    }
    return amplitude();
}

void MarkerPoint::placeAtAmplitude(const AmptVariant &amplitude, const QRect &plot, double ref)
{
    // The caller passes a level as amplitude() reports it, so an active offset comes off first;
    // otherwise it would count twice when read back. With an offset of 3, -20 is stored as -23.
    double d = amplitude.toDouble();
    if (m_offsetOn)
        d -= m_offset;
    m_amplitude = AmptVariant(d, AmptVariant::Dbm);
    if (!m_modeData || !m_modeData->ampt)
        return;
    const double h = plot.bottom() - plot.top() + 1;
    const Ampt *ampt = m_modeData->ampt;
    if (ampt->scaleType().isLin()) {
        const double refVolts = volts(ref);
        // A reference of 0 V or a division of 0 dB gives no scale to divide by; y then keeps its
        // old value although the amplitude is already stored.
        if (refVolts > 0.0)
            setY(h * (refVolts - volts(d)) / refVolts);
    } else {
        const double div = ampt->scaleDiv().toDouble();
        if (div > 0.0)
            setY(h * (ref - d) / (div * 10.0));
    }
}

QString MarkerPoint::valueText() const
{
    QString text;
    if (isZeroSpan(m_modeData)) {
        text = TimeVariant(m_frequency, TimeVariant::Ns).toString(-1);
    } else {
        // The frequency offset goes into the text alone; m_frequency stays on the axis without it.
        double offset = 0.0;
        if (m_modeData && m_modeData->frequency)
            offset = m_modeData->frequency->offset().toDouble();
        text = FreqVariant(m_frequency + offset, FreqVariant::Hz).toString(false, 0);
    }
    return text + QStringLiteral("   ") + DecibelVariant(amplitude().toDouble()).toString();
}
