/*
 * Runs the phase noise measurement as a loop driven by a timer. setState keeps the instrument's
 * settings, puts the two curves in the trace slots and tunes the carrier segment; the timer then
 * calls readTimeMeasure, which waits for sweeps, and onSweeps evaluates them, publishes rows,
 * tunes the next lower segment and restarts the timer. m_segmentIndex ties the steps together, and
 * the carrier level read in the carrier segment is the reference for the segments after it.
 * Evaluation therefore has to come before setSegment, which restarts both curves. A wait that
 * times out ends in switchOff, as does a switch by the user.
 */
#include "measure/phasenoise.h"

#include "core/device/devicelimits.h"
#include "hub/preset/presetbytes.h"
#include "measure/instrumentsnapshot.h"
#include "measure/phasenoisetrace.h"
#include "measure/suiterecordlayout.h"
#include "measure/sweepwait.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PresetBytes;

namespace {

// The carrier of a newly built object; preset() sets presetCarrier instead.
constexpr double defaultCarrier = 1e9;
constexpr double presetCarrier = 1e6;
constexpr double lowestOffset = 10.0;
constexpr double highestOffset = 1e6;
// A peak within the first points of the carrier segment is the carrier
// itself, a little off the frequency it was tuned to.
constexpr int carrierSearchPoints = 10;
// The level of the carrier's noise in 1 Hz from the level in the RBW: per
// hertz of the filter's noise bandwidth, and a logarithmic display averages
// noise 2.5 dB below its power.
constexpr double logAverageCorrection = 2.5;
constexpr int preampReferenceMargin = 20;
constexpr double noReference = -200.0;

namespace NoiseRecord = SuiteRecordLayout::PhaseNoise;

// Each row's span equals its stop offset, and evaluateTrace relies on that: it spaces the points
// by the span while setSegment tunes up to the stop offset. Each row starts where the one before
// stops. The last row must stay at index CarrierSegment, since a run starts from the last index
// but reads the carrier level at CarrierSegment.
const PhaseNoiseSegment segmentTable[] = {
    {125.0, 3.0, 10.0, 125.0},
    {1250.0, 30.0, 125.0, 1250.0},
    {12500.0, 300.0, 1250.0, 12500.0},
    {1e6, 3000.0, 12500.0, 1e6},
};

QString frequencyText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

// The value stored nearest the offset; not a number in an empty decade.
double levelNear(const QVector<PhaseNoisePoint> &values, double offset)
{
    double level = std::nan("");
    // Starting from infinity lets the first point win whatever its distance. The strict comparison
    // below keeps the earlier of two equally near points.
    double distance = std::numeric_limits<double>::infinity();
    for (const PhaseNoisePoint &p : values) {
        const double d = std::fabs(p.offset - offset);
        if (d < distance) {
            distance = d;
            level = p.level;
        }
    }
    return level;
}

} // namespace

PhaseNoise::PhaseNoise(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_bundle(bundle), m_traces(traces),
      m_segments(std::begin(segmentTable), std::end(segmentTable)),
      m_carrierFreq(defaultCarrier, FreqVariant::Hz), m_startOffset(lowestOffset, FreqVariant::Hz),
      m_stopOffset(highestOffset, FreqVariant::Hz), m_wait(new SweepWait(this)),
      m_found(new InstrumentSnapshot(bundle)), m_trace1(new PhaseNoiseTrace(bundle, this)), m_trace2(new PhaseNoiseTrace(bundle, this))
{
    // One past the last segment means that none is tuned; setSegment and evaluateTrace refuse such
    // an index. switchOff and preset go back to it.
    m_segmentIndex = m_segments.size();
    // Single shot, so that a step cannot start while the one before is still being evaluated:
    // onSweeps starts the timer again when it has finished.
    m_timer.setSingleShot(true);
    m_timer.setInterval(StepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PhaseNoise::readTimeMeasure);

    m_trace1->setIndex(1);
    m_trace2->setIndex(2);
    m_trace1->setColorIndex(0);
    m_trace2->setColorIndex(2);
    for (PhaseNoiseTrace *trace : {m_trace1, m_trace2}) {
        trace->setState(StateTraceVariant::Refresh);
        connect(trace, &PhaseNoiseTrace::send, this, &PhaseNoise::send);
    }
    connect(m_wait, &SweepWait::done, this, &PhaseNoise::onSweeps);
    connect(m_wait, &SweepWait::timedOut, this, &PhaseNoise::onWaitTimedOut);

    QDebug log = qDebug();
    log << "PhaseNoise";
    for (double offset : PhaseNoiseTrace::DecadeOffsets)
        log << offset;
}

PhaseNoise::~PhaseNoise()
{
    // Built without a parent, unlike the wait and the curves, so it has to be deleted here.
    delete m_found;
}

bool PhaseNoise::isStepRunning() const
{
    return m_wait->isWaiting();
}

bool PhaseNoise::sweepsComplete() const
{
    // The refreshed curve needs a finished sweep and the averaged one its full count. The averaged
    // curve usually decides how long a step lasts.
    return m_trace1->isSweepEnd() && m_trace2->avgCount() == m_trace2->avgSize();
}

// ---- switching

void PhaseNoise::setState(const SwitchVariant &state)
{
    const bool wasOn = m_state.isOn();
    if (!state.isOn() && !wasOn)
        return;
    if (!state.isOn()) {
        switchOff();
        return;
    }
    if (!wasOn) {
        // Emitted before the snapshot is taken, so that what a listener changes while switching
        // itself off is already in the settings kept here.
        emit switchingOn();
        m_found->take();
        // The curves below write the instrument's traces 1 and 2; the
        // user's traces of those slots go back to it at the end.
        if (m_traces) {
            m_found->takeTrace(m_traces->trace(0));
            m_found->takeTrace(m_traces->trace(1));
        }
    }
    // A call while already on falls through to here as well: it skips the snapshot and the slot
    // replacement, but empties the decades and restarts from the carrier segment. setCarrierFreq
    // uses this to restart.
    m_state = state;
    // Once only: replacing again would keep the curves as the list to
    // give back.
    if (m_traces && !wasOn)
        m_traces->replaceTraces({m_trace1, m_trace2});
    m_trace1->clearDecades();
    m_trace2->clearDecades();
    m_trace1->stateSwitchSlot(StateTraceVariant::Refresh);
    m_trace2->stateSwitchSlot(StateTraceVariant::Average);
    m_trace2->avgSizeSlot(AveragedSweeps);
    // A step of the run before must not evaluate sweeps of this one.
    m_wait->cancel();
    setSegment(m_segments.size() - 1);
    m_timer.start();
    emit showWidget(true);
    emit showSignal();
}

void PhaseNoise::switchOff()
{
    // The state goes off first, so that readTimeMeasure and onSweeps return early if anything
    // below still reaches them.
    m_state = SwitchVariant(0);
    m_segmentIndex = m_segments.size();
    m_timer.stop();
    m_wait->cancel();
    // The user's traces return to their slots before the kept settings are sent back, so the
    // curves no longer stand there when that happens.
    if (m_traces)
        m_traces->restoreTraces();
    m_found->restore();
    emit measuringEnded();
    emit showWidget(false);
    emit showSignal();
}

void PhaseNoise::forgetInstrumentState()
{
    m_found->forget();
}

void PhaseNoise::phaseNoiseSwitchSlot(bool value)
{
    setState(SwitchVariant(value ? 1 : 0));
}

void PhaseNoise::amptAutoSwitchSlot(bool value)
{
    m_amptAuto = value;
}

// ---- carrier

FreqVariant PhaseNoise::limitedCarrier(const QVariant &hz) const
{
    bool ok = false;
    const double wanted = hz.toDouble(&ok);
    // A stored record may hold anything; what is no frequency changes nothing.
    if (!ok || !std::isfinite(wanted))
        return m_carrierFreq;
    // The clamp comes after the test for finite values because it would let a NaN through.
    return FreqVariant(std::clamp(wanted, DeviceLimits::MINFREQ, DeviceLimits::MAXFREQ),
                       FreqVariant::Hz);
}

void PhaseNoise::setCarrierFreq(const QVariant &hz)
{
    // An unreadable value leaves the carrier as it was, yet the measurement still restarts or
    // switches on below.
    m_carrierFreq = limitedCarrier(hz);
    // On, or a restart from the last segment while on: the settings kept at
    // the switch-on stay kept, as the user had them before.
    setState(SwitchVariant(1));
    emit showSignal();
}

void PhaseNoise::setCarrierLevel(const AmptVariant &level)
{
    m_carrierLevel = level;
    emit showSignal();
}

void PhaseNoise::carrierFreqStepSlot(bool up)
{
    QVariant candidate = m_carrierFreq;
    // The step is a tenth of the present carrier, so it grows with it: 100 MHz at 1 GHz. The wheel
    // uses a hundredth, 10 MHz there.
    stepVariantBy(candidate, up, m_carrierFreq.toDouble() / 10);
    setCarrierFreq(candidate);
}

void PhaseNoise::carrierFreqWheelSlot(int count)
{
    QVariant candidate = m_carrierFreq;
    wheelVariantBy(candidate, count, m_carrierFreq.toDouble() / 100);
    setCarrierFreq(candidate);
}

void PhaseNoise::carrierFreqInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setCarrierFreq(typed);
    else
        emit showSignal();
}

// A rejected text changes nothing; the signal in the other overload lets the display return to the
// carrier in force.
void PhaseNoise::carrierFreqInputSlot(QString value)
{
    carrierFreqInputSlot(value, 0);
}

// ---- measuring

void PhaseNoise::setSegment(int s)
{
    if (s < 0 || s >= m_segments.size())
        return;
    m_segmentIndex = s;
    const PhaseNoiseSegment &segment = m_segments.at(s);
    const double carrier = m_carrierFreq.toDouble();
    if (m_bundle && m_bundle->frequency) {
        // The sweep starts at the carrier itself, not at the segment's start offset. With a
        // carrier of 1 GHz, segment 1 runs from 1 GHz to 1 GHz + 1250 Hz, and evaluateTrace picks
        // the wanted offsets out of it.
        m_bundle->frequency->startInputSlot(frequencyText(carrier), 0);
        m_bundle->frequency->stopInputSlot(frequencyText(carrier + segment.stopOffset), 0);
    }
    if (auto *bandwidth = m_bundle ? qobject_cast<Bandwidth *>(m_bundle->bandwidth) : nullptr)
        bandwidth->rbwInputSlot(frequencyText(segment.rbw), 0);
    // Restarted after the retuning, so that the sweeps counted for this step belong to the new
    // axis.
    m_trace1->restart();
    m_trace2->restart();
    emit measuringOffsets(segment.startOffset, segment.stopOffset);
}

void PhaseNoise::readTimeMeasure()
{
    if (!m_state.isOn() || m_wait->isWaiting())
        return;
    // The clamp keeps at() within the table even when the index stands at its idle value, one past
    // the end.
    const PhaseNoiseSegment &segment =
        m_segments.at(std::clamp(m_segmentIndex, 0, int(m_segments.size()) - 1));
    const double sweepTime =
        m_bundle && m_bundle->sweep ? m_bundle->sweep->time().toDouble() / 1e6 : 0.0; // ns to ms
    // The averaged curve needs its count of sweeps after the one under way.
    const int sweeps = AveragedSweeps + 1;
    // The bound covers 11 sweeps, one more than the average needs. Reaching it leads to
    // onWaitTimedOut, otherwise onSweeps carries on.
    m_wait->start({m_trace1, m_trace2}, [this] { return sweepsComplete(); },
                  SweepWait::boundFor(sweeps,
                                      SweepWait::sweepMs(sweepTime, segment.span, segment.rbw)));
}

void PhaseNoise::onSweeps()
{
    if (!m_state.isOn())
        return;
    // The order matters in the carrier segment: each curve sets the carrier level from its own
    // points before using it. The averaged curve comes last, so its level is the one that the
    // lower segments are measured against.
    evaluateTrace(m_trace1);
    evaluateTrace(m_trace2);
    // Segment 3 gives decade 4, segment 2 decade 3, down to segment 0 with decade 1. Decade 0 has
    // no segment above it to announce it, so segment 0 publishes it too.
    updateRows(m_segmentIndex + 1);
    if (m_segmentIndex == 0)
        updateRows(0);
    if (m_amptAuto)
        autoReference();

    // The segments run 3, 2, 1, 0 and then 3 again. The curves are told of the wrap before
    // setSegment restarts them.
    int next = m_segmentIndex - 1;
    const bool wrapped = next < 0;
    if (wrapped)
        next = m_segments.size() - 1;
    m_trace1->setCycleStart(wrapped ? 1 : 0);
    m_trace2->setCycleStart(wrapped ? 1 : 0);
    setSegment(next);
    m_timer.start();
}

void PhaseNoise::onWaitTimedOut()
{
    // Logged before switching off, because switchOff resets the segment index.
    qWarning() << "[PhaseNoise] the sweeps of segment" << m_segmentIndex
               << "did not come within the bound; measurement switched off";
    SettingNotice::show(tr("相位噪声测量未等到扫描，已关闭"));
    setState(SwitchVariant(0));
}

void PhaseNoise::evaluateTrace(PhaseNoiseTrace *trace)
{
    const int s = m_segmentIndex;
    if (!trace || s < 0 || s >= m_segments.size())
        return;
    const PhaseNoiseSegment &segment = m_segments.at(s);
    const QVector<double> p = trace->points();
    const int n = p.size();
    if (n == 0)
        return;

    const auto highest = std::max_element(p.cbegin(), p.cend());
    const double pmax = *highest;
    // The sweep starts at the carrier, so its first point is the first estimate of the level; a
    // higher peak close by replaces it below.
    if (s == CarrierSegment)
        setCarrierLevel(AmptVariant(p.first(), AmptVariant::Dbm));
    // The number of points by which the carrier lies above the start. With the peak at point 4,
    // point 4 becomes offset 0 and point 5 lies one spacing above it. Outside the carrier segment
    // it stays 0.
    int shift = 0;
    if (pmax - m_carrierLevel.toDouble() > 0) {
        const int i = int(highest - p.cbegin());
        if (i < carrierSearchPoints && s == CarrierSegment) {
            setCarrierLevel(AmptVariant(pmax, AmptVariant::Dbm));
            shift = i;
        }
    }

    // Finds the decade holding the segment's start offset. Both edges count as inside, and the
    // lower decade wins when the offset lies on a shared edge.
    const auto &edges = PhaseNoiseTrace::DecadeOffsets;
    int d = 0;
    while (d < PhaseNoiseTrace::DecadeCount &&
           !(edges[d] <= segment.startOffset && segment.startOffset <= edges[d + 1]))
        ++d;
    if (d == PhaseNoiseTrace::DecadeCount || edges[d] > segment.stopOffset)
        return;

    // Read only now, since the code above may just have changed it. With a noise bandwidth of 1000
    // Hz the shift is 30 - 2.5 = 27.5 dB, so -70 dBm beside a 0 dBm carrier gives -97.5.
    const double carrierLevel = m_carrierLevel.toDouble();
    const double densityShift =
        10.0 * std::log10(DeviceLimits::noiseBandwidth(segment.rbw)) - logAverageCorrection;
    // The sweep starts at the carrier: the point j lies (j - shift) points
    // above it, the points span / (n - 1) apart as the instrument places
    // them. A decade takes the points from the first at or above its lower
    // edge to the last at or below its upper one; the slack keeps a point
    // that lies on an edge from being lost to the division's rounding.
    if (n < 2)
        return;
    // With 1001 points the carrier segment has a spacing of 1000 Hz, so the decade from 10 kHz to
    // 100 kHz takes points 10 to 100 when shift is 0. Point 100 also opens the next decade, as
    // both edges are included.
    const double spacing = segment.span / (n - 1);
    constexpr double edgeSlack = 1e-9;
    const auto firstPointFrom = [&](double offset) {
        return int(std::ceil(offset / spacing - edgeSlack)) + shift;
    };
    const auto lastPointTo = [&](double offset) {
        return int(std::floor(offset / spacing + edgeSlack)) + shift;
    };
    for (; d < PhaseNoiseTrace::DecadeCount && edges[d] <= segment.stopOffset; ++d) {
        const int first = firstPointFrom(edges[d]);
        const bool lastOfSegment = d == PhaseNoiseTrace::DecadeCount - 1 ||
                                   edges[d + 1] > segment.stopOffset;
        const double endOffset = lastOfSegment ? segment.stopOffset : edges[d + 1];
        // A shift moves the wanted end past the last point, so it is cut to n - 1; the top offsets
        // are then missing from the decade. If last falls below first, the decade is set empty.
        const int last = std::min(lastPointTo(endOffset), n - 1);
        QVector<PhaseNoisePoint> values;
        values.reserve(std::max(0, last - first + 1));
        for (int j = std::max(first, 0); j <= last; ++j)
            values.append({(j - shift) * spacing, p.at(j) - carrierLevel - densityShift});
        trace->setDecade(values, d);
    }
}

void PhaseNoise::emitRow(int row, double offset, double level1, double level2)
{
    // The levels are already relative to the carrier and per hertz, so no conversion is due here;
    // Dbm only carries the number into the text format.
    emit updataTable(uchar(row),
                     {frequencyText(offset), AmptVariant(level1, AmptVariant::Dbm).toString(AmptVariant::DbcHz),
                      AmptVariant(level2, AmptVariant::Dbm).toString(AmptVariant::DbcHz)});
}

void PhaseNoise::updateRows(int d)
{
    // The segments are swept downwards, so a decade below the current index has not been reached
    // in this cycle, and what the curves hold there may come from the one before.
    if (d < m_segmentIndex || d < 0 || d >= PhaseNoiseTrace::DecadeCount)
        return;
    const QVector<PhaseNoisePoint> values1 = m_trace1->decade(d);
    const QVector<PhaseNoisePoint> values2 = m_trace2->decade(d);
    if (values1.isEmpty() || values2.isEmpty())
        return;
    const auto &edges = PhaseNoiseTrace::DecadeOffsets;
    if (d == 0)
        emitRow(1, edges[0], levelNear(values1, edges[0]), levelNear(values2, edges[0]));
    emitRow(d + 2, edges[d + 1], levelNear(values1, edges[d + 1]),
            levelNear(values2, edges[d + 1]));
}

void PhaseNoise::autoReference()
{
    const Ampt *ampt = m_bundle ? m_bundle->ampt : nullptr;
    if (!ampt)
        return;
    const double reference = ampt->refLevel().toDouble();
    const double division = ampt->scaleDiv().toDouble();
    // Both curves are asked, so neither keeps a maximum from this step for the next.
    double highest = std::max(m_trace1->takeMaxLevel(), m_trace2->takeMaxLevel());
    m_lowerReference = noReference;
    m_upperReference = DeviceLimits::MAX_ATT - DeviceLimits::RF_LIMIT_LEVEL -
                       (ampt->preamp().isOn() ? preampReferenceMargin : 0);
    highest = highest > m_upperReference ? m_upperReference
                                         : std::max(highest, m_lowerReference);
    // With the reference at 0 and 10 dB per division, a peak above 10 or at or below -100 moves
    // it. A peak of 15 gives a reference of 25, which puts the peak one division below it and so
    // inside the range again.
    if (highest > reference + division || highest <= reference - 10 * division) {
        const QString text = AmptVariant(highest + division, AmptVariant::Dbm).toString(0);
        m_bundle->ampt->refInputSlot(text, 0);
    }
}

// ---- state

void PhaseNoise::preset()
{
    // Has to precede the switch-off below, which would otherwise send the kept settings back over
    // the preset ones.
    forgetInstrumentState();
    m_amptAuto = true;
    m_segmentIndex = m_segments.size();
    // Assigned directly, because setCarrierFreq would switch the measurement on.
    m_carrierFreq = FreqVariant(presetCarrier, FreqVariant::Hz);
    m_startOffset = FreqVariant(lowestOffset, FreqVariant::Hz);
    m_stopOffset = FreqVariant(highestOffset, FreqVariant::Hz);
    setState(SwitchVariant(0));
    // Needed even after setState, which returns without a signal when the measurement was already
    // off.
    emit showSignal();
}

void PhaseNoise::saveState(char *record) const
{
    putSwitch(record, NoiseRecord::amptAuto, m_amptAuto);
    putSwitch(record, NoiseRecord::on, m_state.isOn());
    putDouble(record, NoiseRecord::carrier, m_carrierFreq.toDouble());
}

bool PhaseNoise::storedOn(const char *record)
{
    return switchAt(record, NoiseRecord::on);
}

void PhaseNoise::loadState(const char *record)
{
    m_amptAuto = switchAt(record, NoiseRecord::amptAuto);
    // Set before the switch, so that a measurement starting below tunes to the stored carrier at
    // once. A stored value that is not finite keeps the present carrier, and one out of range is
    // clamped.
    m_carrierFreq = limitedCarrier(doubleAt(record, NoiseRecord::carrier));
    setState(SwitchVariant(switchAt(record, NoiseRecord::on) ? 1 : 0));
    emit showSignal();
}
