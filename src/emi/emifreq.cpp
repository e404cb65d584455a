/*
 * Holds the receiver's meter frequency and scan range, and cuts that range into bands of one sweep
 * each over the segments of the loaded test standard. setSpan fits the range to the device and has
 * checkScanBands count the bands it would need; buildBands later makes the cut from the stored
 * start and stop. The measure functions answer from the current band, or from the whole range
 * while there are no bands. Painting the meter line stores the plot rectangle by which
 * setMeterFromPosition turns a position back into a frequency.
 */
#include "emi/emifreq.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plotparams.h"
#include "emi/emifreqparams.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/settingnotice.h"
#include "model/settings/settingnumbers.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultMeterFreq = 165e6;
constexpr double defaultSpan = 270e6;
constexpr int freqMeterState = 0;
constexpr int freqScanState = 1;
constexpr int finalState = 2;
// The meter wheel moves by a 200th of the span, never by less than 1 Hz.
constexpr double meterWheelDivisor = 200.0;
constexpr double minMeterWheelStep = 1.0;
const QColor meterLineColor(102, 135, 139);

FreqVariant freqHz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

double clampToDevice(double value)
{
    // The order of the arguments matters: a NaN fails both comparisons and comes out as MINFREQ.
    return std::max(DeviceLimits::MINFREQ, std::min(value, DeviceLimits::MAXFREQ));
}

// The frequency step between two points of a segment's sweep.
double pointStep(const EMITestSEGParam &segment)
{
    // An RBW of 120 kHz with an RBW step of 2 gives points 60 kHz apart. A step of 0 gives an
    // infinity or a NaN, which bandWidth turns into 0.
    return segment.rbw.toDouble() / segment.rbwStep;
}

// The width one sweep of the segment covers; not positive when it cannot
// be cut (no RBW, no RBW step, fewer than two points a sweep).
double bandWidth(const EMITestSEGParam &segment)
{
    // The points of a sweep enclose one interval fewer than there are points: 1001 points 60 kHz
    // apart would cover 60 MHz.
    const double bw = (double(DeviceLimits::SWEEP_POINTS) - 1.0) * pointStep(segment);
    return std::isfinite(bw) ? bw : 0.0;
}

// Bands of bw for a piece of the given width; one narrower than the
// minimum FFT span is no band of its own.
double piecesOf(double width, double bw)
{
    // Written as a negated comparison so that a NaN width also counts for nothing.
    if (!(width >= DeviceLimits::MINFFTSPAN))
        return 0.0;
    // The subtraction keeps a short remainder from counting. With a minimum span of 100 Hz and a
    // bw of 1000 Hz, a width of 2099 Hz gives ceil(2000 / 1000) = 2 pieces, and 2100 Hz gives
    // ceil(2001 / 1000) = 3.
    return std::ceil((width - (DeviceLimits::MINFFTSPAN - 1.0)) / bw);
}

// The first segment that reaches above `from` (its stop plus `margin`); the
// last one when none does.
int firstSegmentAbove(const QVector<EMITestSEGParam> &segments, double from, double margin)
{
    // For an empty list this is -1, the loop does not run and the result is 0, which is no valid
    // index; callers rule out an empty list first.
    const int last = segments.size() - 1;
    int i = 0;
    while (i < last && !(segments.at(i).stop.toDouble() + margin > from))
        ++i;
    return i;
}

} // namespace

EMIFreq::EMIFreq(EMITestStandardProvider *provider, QObject *parent)
    : Frequency(parent), m_meterFreq(freqHz(defaultMeterFreq)),
      m_appliedMeterFreq(freqHz(defaultMeterFreq)), m_provider(provider)
{
    setScaleType(ScaleTypeVariant(0));
}

const QVector<EMITestSEGParam> *EMIFreq::segmentList() const
{
    // Null both without a provider and with one that has no standard loaded. The result points
    // into the standard's own list, so use it at once and do not keep it.
    const EMITestSEG *segments = m_provider ? m_provider->segments() : nullptr;
    return segments ? &segments->segments() : nullptr;
}

// ---- meter frequency

void EMIFreq::setMeterFreq(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return;
    m_meterFreq = freqHz(clampToDevice(x));
    emit meterChanged();
    emit showSignal();
}

void EMIFreq::setAppliedMeterFreq(const QVariant &frequency, const QVariant &dwellTime)
{
    Q_UNUSED(dwellTime)
    double x = 0.0;
    if (!settingNumber(frequency, &x))
        return;
    // Holds to the end of the function and so covers the assignment. The value is checked before
    // it, so a refused one causes no pause.
    RealtimePauseGuard pause;
    m_appliedMeterFreq = freqHz(clampToDevice(x));
}

void EMIFreq::sendMeter()
{
    emit sendSync(Content{0, 0, scpiEmiMeterFreqCmd(hzArgument(m_meterFreq.toDouble()))},
                  FrequencyScope);
}

void EMIFreq::meterStepSlot(bool up)
{
    FreqVariant candidate = m_meterFreq;
    // A tenth of the span, 27 MHz at the preset span. The copy may leave the device range, since
    // setMeterFreq clamps it.
    stepVariantBy(candidate, up, settingNumberOrZero(m_span) / 10);
    setMeterFreq(candidate);
    sendMeter();
}

void EMIFreq::meterWheelSlot(int count)
{
    FreqVariant candidate = m_meterFreq;
    // The preset span of 270 MHz gives 1.35 MHz a notch; the 1 Hz floor takes over below a span of
    // 200 Hz.
    wheelVariantBy(candidate, count,
                   std::max(settingNumberOrZero(m_span) / meterWheelDivisor, minMeterWheelStep));
    setMeterFreq(candidate);
    sendMeter();
}

void EMIFreq::meterInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    // With an offset of 10 MHz, a typed 110 MHz is stored as 100 MHz.
    if (typed.fromString(value, unit))
        setMeterFreq(typed.toDouble() - settingNumberOrZero(m_offset));
    else
        emit showSignal();
    sendMeter();
}

void EMIFreq::meterInputSlot(QString value)
{
    meterInputSlot(value, 0);
}

// ---- span

bool EMIFreq::setSpan(const QVariant &span)
{
    double request = 0.0;
    if (!settingNumber(span, &request))
        return false;
    resetFreqLimits();
    const double minFreq = DeviceLimits::MINFREQ;
    const double maxFreq = DeviceLimits::MAXFREQ;
    const double full = maxFreq - minFreq;
    // Held to the device's full range, so that the minimum never asks for more than the device
    // has.
    const double minSpan = std::min(DeviceLimits::MINFFTSPAN, full);
    double s = request > full ? full : std::max(request, minSpan);

    const double c = m_center.toDouble();
    const double half = s / 2;
    double center = c;
    double start = c - half;
    double stop = c + half;
    // A range that crosses a device limit is shifted, not cut: with limits of 0 and 1000 MHz, a
    // centre of 100 MHz and a span of 400 MHz become 0 to 400 MHz around 200 MHz. As the span is
    // no wider than the full range, the shift cannot cross the other limit, and one branch is
    // enough.
    if (start <= minFreq) {
        center = minFreq + half;
        start = minFreq;
        stop = minFreq + s;
    } else if (stop >= maxFreq) {
        center = maxFreq - half;
        start = maxFreq - s;
        stop = maxFreq;
    }

    const QVector<EMITestSEGParam> *segments = segmentList();
    // The check needs the shifted range, so it comes after the limits. When it fails, the outer
    // edges of the bands still held become the range, and span and centre are worked out again so
    // that all four values agree.
    if (segments && !checkScanBands(start, stop, *segments) && !m_bands.isEmpty()) {
        start = m_bands.first().start.toDouble();
        stop = m_bands.last().stop.toDouble();
        s = stop - start;
        center = start + s / 2;
    }

    m_start = freqHz(start);
    m_stop = freqHz(stop);
    m_center = freqHz(center);
    m_span = freqHz(s);
    // The automatic step follows the span finally taken, not the one requested.
    if (m_stepAuto.isAuto())
        setStep(s / 10);
    // Signalled only once all the values are stored, so that a listener never reads a new start
    // with an old stop.
    emit freqChanged();
    emit spanChanged();
    emit showSignal();
    return true;
}

void EMIFreq::preset()
{
    // Stored directly, because setSpan keeps the centre it finds: 165 MHz with a span of 270 MHz
    // asks for 30 to 300 MHz.
    m_center = freqHz(defaultMeterFreq);
    setMeterFreq(defaultMeterFreq);
    setSpan(defaultSpan);
    setScaleType(ScaleTypeVariant(0));
    setStepAuto(AutoVariant(1));
    setReference(IntExtVariant(1));
    setOffset(0.0);
    resetFreqLimits();
}

// ---- measurement ranges

bool EMIFreq::measureRange(int state, FreqVariant *start, FreqVariant *stop) const
{
    switch (state) {
    case freqScanState:
        *start = m_bands.isEmpty() ? m_start : currentBandSegment().start;
        *stop = m_bands.isEmpty() ? m_stop : currentBandSegment().stop;
        return true;
    // Works on the applied copy, so moving the meter line meanwhile does not move the final
    // measurement.
    case finalState:
        *start = *stop = m_appliedMeterFreq;
        return true;
    case freqMeterState:
        *start = *stop = m_meterFreq;
        return true;
    // Leaves both outputs untouched; the callers answer with an invalid QVariant.
    default:
        return false;
    }
}

QVariant EMIFreq::measureCenter(int state) const
{
    FreqVariant start, stop;
    if (!measureRange(state, &start, &stop))
        return QVariant();
    // Without bands the stored centre is returned as it is; the sum below gives a bare number in
    // Hz.
    if (state == freqScanState && m_bands.isEmpty())
        return m_center;
    return (start.toDouble() + stop.toDouble()) / 2;
}

QVariant EMIFreq::measureStart(int state) const
{
    FreqVariant start, stop;
    return measureRange(state, &start, &stop) ? QVariant(start) : QVariant();
}

QVariant EMIFreq::measureStop(int state) const
{
    FreqVariant start, stop;
    return measureRange(state, &start, &stop) ? QVariant(stop) : QVariant();
}

QVariant EMIFreq::measureSpan(int state) const
{
    FreqVariant start, stop;
    if (!measureRange(state, &start, &stop))
        return QVariant();
    if (state == freqScanState && m_bands.isEmpty())
        return m_span;
    return stop.toDouble() - start.toDouble();
}

// ---- scan bands

int EMIFreq::totalPoints() const
{
    // Adjacent bands from buildBands share an edge frequency, which counts in both.
    int total = 0;
    for (const EMITestSEGParam &band : m_bands)
        total += band.pointCount;
    return total;
}

const EMITestSEGParam &EMIFreq::currentBandSegment() const
{
    // Static because a reference to it is returned. A reference into m_bands, in turn, lasts only
    // until the bands are cleared or replaced.
    static const EMITestSEGParam none;
    if (m_bands.isEmpty())
        return none;
    // Past the end (the scan has just finished) the first band stands in.
    if (m_currentBand < 0 || m_currentBand >= m_bands.size())
        return m_bands.first();
    return m_bands.at(m_currentBand);
}

void EMIFreq::clearBands()
{
    m_bands.clear();
}

void EMIFreq::setBands(const QVector<EMITestSEGParam> &bands)
{
    m_bands = bands;
    // An index from the earlier list could lie outside the new one.
    m_currentBand = 0;
}

// Walks the segments upwards and starts each band where the last one stopped, so that the bands
// follow each other without a gap. The old bands go first, so a false return leaves none.
bool EMIFreq::buildBands()
{
    clearBands();
    m_currentBand = 0;
    const QVector<EMITestSEGParam> *list = segmentList();
    if (!list || !EMITestSEG::checkSegments(*list))
        return false;
    const QVector<EMITestSEGParam> &segments = *list;
    // Counts as success with no bands; the measure functions then use the whole range.
    if (segments.isEmpty())
        return true;
    const double start = m_start.toDouble();
    const double stop = m_stop.toDouble();
    const double minSpan = DeviceLimits::MINFFTSPAN;
    const int last = segments.size() - 1;

    // The margin of 1 Hz also admits a segment that ends exactly at the start. It gives a piece of
    // no width, which the minimum span check below drops, and the next segment takes over.
    for (int k = firstSegmentAbove(segments, start, 1.0); k <= last; ++k) {
        const EMITestSEGParam &segment = segments.at(k);
        const double step = pointStep(segment);
        const double bw = bandWidth(segment);
        // Such a segment never passes checkSegments, and one sweep point
        // covers nothing: no cut would end.
        if (!(bw > 0.0)) {
            qWarning() << "[EMIFreq] segment" << k + 1 << "has no band width; no scan bands";
            clearBands();
            return false;
        }
        double lo = m_bands.isEmpty() ? start : m_bands.last().stop.toDouble();
        // The last segment is stretched to the scan's stop even where its own stop lies lower.
        const double limit = k == last ? stop : std::min(segment.stop.toDouble(), stop);
        double hi = std::min(limit, lo + bw);
        for (;;) {
            // A piece too narrow for a sweep is joined to the band before it. With a bw of 1000 Hz
            // and a minimum of 100 Hz, 0 to 2050 Hz becomes 0 to 1000 and 1000 to 2050. With no
            // band before it, the piece is left to the next segment, which begins at the scan's
            // start again.
            if (hi - lo < minSpan) {
                if (!m_bands.isEmpty())
                    m_bands.last().stop = freqHz(hi);
                break;
            }
            // The copy brings the segment's own settings along; only range and point count are
            // replaced. A band of 1000 Hz in steps of 300 Hz gets ceil(3.33) + 1 = 5 points: 0,
            // 300, 600, 900 and 1000 Hz.
            EMITestSEGParam band = segment;
            band.start = freqHz(lo);
            band.stop = freqHz(hi);
            // Every point one segment step from the last, as the receiver
            // steps: a width of no whole number of steps adds its end as a
            // point of its own (EMITestSEGParam::pointFrequency).
            band.pointCount = int(std::ceil((hi - lo) / step)) + 1;
            m_bands.append(band);
            // Below the limit the next end is held to it, so the loop goes on. At the limit it
            // lies a whole bw beyond, which ends the loop for any bw of at least 1 Hz.
            const double next = hi < limit ? std::min(hi + bw, limit) : hi + bw;
            lo = hi;
            if (next >= limit + 1.0)
                break;
            hi = next;
        }
        if (stop <= lo)
            break;
    }
    if (!m_bands.isEmpty() && m_bands.last().stop.toDouble() < stop)
        m_bands.last().stop = freqHz(stop);
    return true;
}

int EMIFreq::scanBandCount(double start, double stop, const QVector<EMITestSEGParam> &segments)
{
    if (segments.isEmpty())
        return 0;
    const int last = segments.size() - 1;
    // Without a margin, so a segment that ends exactly at the start is passed over.
    const int j = firstSegmentAbove(segments, start, 0.0);
    // Counted in doubles and given up past the limit, so no range overflows an int.
    double count = 0.0;
    double from = start;
    // Two segments, 0 to 1000 Hz with a bw of 400 and 1000 to 3000 Hz with a bw of 1000, scanned
    // from 0 to 2500 Hz at a minimum span of 100 Hz, give ceil(901 / 400) = 3 and ceil(1401 /
    // 1000) = 2, so 5 bands.
    for (int k = j; k <= last; ++k) {
        const EMITestSEGParam &segment = segments.at(k);
        const double bw = bandWidth(segment);
        if (!(bw > 0.0))
            return -1;
        // The whole range falls to the last segment, also when it starts above every segment.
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
    // Anything past the limit comes back as maxScanBands + 1, which tells that there are too many
    // but not how many.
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
    // Exactly maxScanBands bands still pass.
    if (count > maxScanBands) {
        SettingNotice::show(tr("超出最大扫描点数"));
        return false;
    }
    qDebug() << "CISPR Config band" << count;
    return true;
}

// ---- meter line

void EMIFreq::paintMeterLine(QPainter *painter, const QRect &plotRect, const PlotParams &axis)
{
    const double meter = m_meterFreq.toDouble();
    double x = 0.0;
    if (meter > m_stop.toDouble())
        x = plotRect.right() - plotRect.left();
    else if (meter > m_start.toDouble())
        x = valueToPoint(meter, 0.0, axis, plotRect, false).x();
    // A mapping that gives no finite position puts the line at the left edge.
    if (!std::isfinite(x))
        x = 0.0;
    // Both are kept for the way back: the position from the left edge and the rectangle it was
    // measured on.
    m_meterLineX = x;
    m_plotRect = plotRect;
    painter->save();
    painter->setPen(QPen(meterLineColor, 1));
    painter->drawLine(QLineF(x, 0, x, plotRect.bottom() - plotRect.top() + 1));
    painter->restore();
}

void EMIFreq::setMeterFromPosition(double x)
{
    // The same width that paintMeterLine uses for its right edge, so that edge maps back to the
    // stop frequency.
    const double w = m_plotRect.right() - m_plotRect.left();
    // Before the first paint there is no plot to measure the position on.
    if (!(w > 0.0) || !std::isfinite(x))
        return;
    const double start = m_start.toDouble();
    const double stop = m_stop.toDouble();
    double f;
    if (m_scaleType.isLin()) {
        // Halfway across a plot of 30 to 300 MHz this gives 0.5 x 270 + 30 = 165 MHz.
        f = x / w * m_span.toDouble() + start;
    } else {
        // The start is raised to 1 Hz because the logarithm of 0 is not finite. Halfway between 1
        // kHz and 1 MHz the exponent is 4.5, about 31.6 kHz.
        const double s = std::log10(std::max(start, 1.0));
        f = std::pow(10.0, (std::log10(stop) - s) * x / w + s);
    }
    setMeterFreq(f);
}

// ---- snapshot

void EMIFreq::getParams(EMIFreqParams &params) const
{
    Frequency::getParams(params.frequency);
    params.meterFreq = m_meterFreq.toDouble();
}

void EMIFreq::applyParams(const EMIFreqParams &params)
{
    Frequency::applyParams(params.frequency);
    // The record holds the meter frequency without the offset, so it is not
    // read back as a typed value, from which the offset would be taken again.
    setMeterFreq(params.meterFreq);
    // setMeterFreq sends nothing by itself.
    sendMeter();
}
