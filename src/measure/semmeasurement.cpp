// The measurement of SEM: the switch, the 100 ms tick, the channel power
// and the test of each offset against its limit line.

#include "measure/sem.h"

#include "core/device/devicelimits.h"
#include "measure/bandpower.h"
#include "measure/instrumentsnapshot.h"
#include "measure/semrbwlist.h"
#include "measure/semside.h"
#include "measure/semsweepaxis.h"
#include "measure/sweepwait.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double hzPerGhz = 1e9;

QVector<double> run(const QVector<double> &points, SemSweepAxis::Run run)
{
    return points.mid(run.first, run.count);
}

QString offsetLevelText(double dbm)
{
    return QString::number(dbm, 'f', 3) + QStringLiteral("    ");
}

// A peak's frequency with as many decimals as it takes to tell it from the
// point beside it: one unit of the last digit is no more than the spacing
// of the points, and never coarser than a MHz.
QString ghzText(double ghz, double pointSpacingHz)
{
    constexpr int fewest = 3;
    constexpr int most = 9;
    int decimals = fewest;
    if (pointSpacingHz > 0.0 && std::isfinite(pointSpacingHz))
        decimals =
            std::clamp(int(std::ceil(-std::log10(pointSpacingHz / hzPerGhz) - 1e-9)), fewest, most);
    return QString::number(ghz, 'f', decimals) + QStringLiteral(" GHz");
}

} // namespace

// ---- switching

void SEM::semSwitchSlot(bool value)
{
    setSemState(SwitchVariant(value ? 1 : 0));
}

void SEM::setSemState(const SwitchVariant &state)
{
    if (!state.isOn() && !m_semState.isOn())
        return;
    if (state.isOn() && !m_semState.isOn()) {
        emit switchingOn();
        m_found->take();
    }
    m_semState = SwitchVariant(state.isOn() ? 1 : 0);
    if (state.isOn()) {
        clearResults();
        if (m_data && m_data->frequency)
            m_data->frequency->setScaleType(SwitchVariant(1));
        if (Trace *trace = selectedTrace())
            trace->setState(StateTraceVariant::Refresh);
        refreshLimits();
        if (m_data && m_data->frequency)
            m_data->frequency->centerInputSlot(m_centerFreq.toString(true), 0);
        if (m_data && m_data->ampt)
            m_data->ampt->refInputSlot(m_refLevel.dbmText(), 0);
        m_timer->start();
    } else {
        m_timer->stop();
        switchStandardsOff();
        endTick();
        m_found->restore();
    }
    emit showWidget(m_semState.isOn());
    emit showSem();
}

// ---- the tick

Trace *SEM::selectedTrace() const
{
    return m_traces ? m_traces->currentTrace() : nullptr;
}

QVector<double> SEM::selectedPoints() const
{
    Trace *trace = selectedTrace();
    const QVector<double> *points = trace ? trace->dataRef() : nullptr;
    return points ? *points : QVector<double>();
}

double SEM::measurementSpan() const
{
    double outermost = 0.0;
    bool any = false;
    for (int k = 0; k < OffsetCount; ++k) {
        if (!m_offsets.on.value(k).isOn() || !(m_offsets.startOf(k) < m_offsets.stopOf(k)))
            continue;
        outermost = any ? std::max(outermost, m_offsets.stopOf(k)) : m_offsets.stopOf(k);
        any = true;
    }
    return any ? 2 * outermost : 0.0;
}

void SEM::sendRbw(double hz)
{
    if (auto *bandwidth = m_data ? qobject_cast<Bandwidth *>(m_data->bandwidth) : nullptr)
        bandwidth->rbwInputSlot(FreqVariant(hz, FreqVariant::Hz).toString(true), 0);
}

void SEM::measSem()
{
    if (!m_semState.isOn() || m_tickRunning)
        return;
    if (m_skip) {
        m_skip = false;
        return;
    }
    startTick();
}

void SEM::forgetInstrumentState()
{
    m_found->forget();
}

void SEM::startTick()
{
    refreshLimits();
    const double span = measurementSpan();
    // Without a usable offset there is nothing to sweep: a zero span would
    // leave the slices nothing to be taken from.
    if (!(span > 0.0))
        return;
    m_tickRunning = true;
    m_tickSpan = span;
    m_tickOffset = -1;
    sendRbw(m_channelRbw.toDouble());
    if (m_data && m_data->frequency)
        m_data->frequency->spanInputSlot(FreqVariant(span, FreqVariant::Hz).toString(true), 0);
    waitForSweep();
}

void SEM::waitForSweep()
{
    Trace *trace = selectedTrace();
    const double sweepTime =
        m_data && m_data->sweep ? m_data->sweep->time().toDouble() / 1e6 : 0.0; // ns to ms
    const double rbw = m_data && m_data->bandwidth ? m_data->bandwidth->rbw().toDouble() : 0.0;
    m_wait->start({trace}, [trace] { return trace && trace->isSweepEnd(); },
                  SweepWait::boundFor(1, SweepWait::sweepMs(sweepTime, m_tickSpan, rbw)));
}

void SEM::onSweep()
{
    if (!m_tickRunning || !m_semState.isOn())
        return;
    const QVector<double> points = selectedPoints();
    // The channel geometry may have changed during the wait.
    if (m_skip) {
        m_skip = false;
        endTick();
        return;
    }
    const int k = m_tickOffset;
    if (k < 0) {
        measureChannel(points, m_tickSpan);
    } else {
        measureOffset(k, points, m_tickSpan);
        const bool shown =
            m_offsets.on.value(k).isOn() && m_offsets.startOf(k) != m_offsets.stopOf(k);
        emit updateTable(uchar(k + 1), shown ? resultRow(k) : QStringList());
    }
    nextOffset();
}

void SEM::nextOffset()
{
    for (int k = m_tickOffset + 1; k < OffsetCount && m_semState.isOn(); ++k) {
        if (!m_offsets.on.value(k).isOn())
            continue;
        m_tickOffset = k;
        sendRbw(SemRbwList::value(m_offsets.rbwIndex.value(k)));
        waitForSweep();
        return;
    }
    endTick();
}

void SEM::onWaitTimedOut()
{
    qWarning() << "[SEM] no sweep came within the bound; measurement switched off";
    SettingNotice::show(tr("频谱发射模板测量未等到扫描，已关闭"));
    setSemState(SwitchVariant(0));
}

void SEM::endTick()
{
    m_wait->cancel();
    m_tickRunning = false;
    m_tickOffset = -1;
}

SemSweepAxis SEM::sweepAxis(int points, double span) const
{
    return SemSweepAxis(sweepCentre() - span / 2, span, points);
}

double SEM::sweepCentre() const
{
    return m_data && m_data->frequency ? m_data->frequency->center().toDouble() : 0.0;
}

void SEM::measureChannel(const QVector<double> &points, double span)
{
    const SemSweepAxis axis = sweepAxis(points.size(), span);
    const double centre = sweepCentre();
    const double halfChannel = m_channelSpan.toDouble() / 2;
    m_channelSlice = run(points, axis.pointsWithin(centre - halfChannel, centre + halfChannel));
    const bool totalAuto = m_channelTotalPwrAuto.isAuto();
    const bool psdAuto = m_channelPsdAuto.isAuto();
    if ((!totalAuto && !psdAuto) || points.size() < 2)
        return;
    // The reference is the power within the integration bandwidth, not the
    // mean over the wider channel span: points beside a carrier narrower
    // than that span would dilute it. Each point counts for the part of its
    // spacing the bandwidth covers.
    const double ibw = m_channelIBW.toDouble();
    const double last = points.size() - 1;
    const double low = std::clamp(axis.indexOf(centre - ibw / 2), 0.0, last);
    const double high = std::clamp(axis.indexOf(centre + ibw / 2), 0.0, last);
    const double mean = BandPower::meanOverBand(points, low, high);
    const double rbw = m_data && m_data->bandwidth ? m_data->bandwidth->rbw().toDouble() : 0.0;
    // A band outside the sweep or without width has no mean: the values
    // stay as they were.
    if (!(mean > 0.0) || !std::isfinite(mean) || !(rbw > 0.0))
        return;
    // Per hertz of the filter's noise bandwidth, as every band power.
    const double density = mean / DeviceLimits::noiseBandwidth(rbw);
    if (totalAuto)
        m_channelTotalPwr = AmptVariant(10 * std::log10(ibw * density), AmptVariant::Dbm);
    if (psdAuto)
        m_channelPsd = AmptVariant(10 * std::log10(density), AmptVariant::Dbm);
    emit showState();
    emit showChannel();
}

void SEM::measureOffset(int k, const QVector<double> &points, double span)
{
    const SemSweepAxis axis = sweepAxis(points.size(), span);
    const double centre = sweepCentre();
    const double start = m_offsets.startOf(k);
    const double stop = m_offsets.stopOf(k);
    const double width = stop - start;
    // A segment narrower than the spacing of the points lies between them:
    // a point that happens to fall on its edge reads the neighbour's signal,
    // not the segment's.
    const bool resolved = width > 0.0 && width >= axis.spacing() * (1 - 1e-9);
    const SemSweepAxis::Run lowerRun =
        resolved ? axis.pointsWithin(centre - stop, centre - start) : SemSweepAxis::Run();
    const SemSweepAxis::Run upperRun =
        resolved ? axis.pointsWithin(centre + start, centre + stop) : SemSweepAxis::Run();
    const QVector<double> lower = run(points, lowerRun);
    const QVector<double> upper = run(points, upperRun);
    m_offsets.lowerSlice[k] = lower;
    m_offsets.upperSlice[k] = upper;

    // Both mask types are tested against the line the overlay draws for them.
    double lowerFrom, lowerTo, upperFrom, upperTo;
    if (m_passfailMask.isOn()) {
        lowerFrom = m_offsets.absStop.value(k).toDouble();
        lowerTo = m_offsets.absStart.value(k).toDouble();
    } else {
        const double p = m_channelTotalPwr.toDouble();
        lowerFrom = p + m_offsets.relStop.value(k).toDouble();
        lowerTo = p + m_offsets.relStart.value(k).toDouble();
    }
    upperFrom = lowerTo;
    upperTo = lowerFrom;

    // Each point is held to the line where it lies within its segment.
    const double step = resolved ? axis.spacing() / width : 0.0;
    const auto positionOf = [&](const SemSweepAxis::Run &side, double edge) {
        return resolved ? (axis.frequencyOf(side.first) - edge) / width : 0.0;
    };
    // A side narrower than one sweep point holds no point: it is shown as
    // not measured and fails, whatever an earlier tick found there.
    const SemSide below =
        SemSide::evaluate(lower, positionOf(lowerRun, centre - stop), step, lowerFrom, lowerTo);
    const SemSide above =
        SemSide::evaluate(upper, positionOf(upperRun, centre + start), step, upperFrom, upperTo);
    m_offsets.lowerPassFail[k] = SwitchVariant(below.passed ? 1 : 0);
    m_offsets.upperPassFail[k] = SwitchVariant(above.passed ? 1 : 0);
    m_offsets.lowerMeasured[k] = below.measured;
    m_offsets.upperMeasured[k] = above.measured;

    m_offsets.lowerPeakLevel[k] = below.peakLevel;
    m_offsets.upperPeakLevel[k] = above.peakLevel;
    m_offsets.lowerPeakFreq[k] =
        below.measured ? axis.frequencyOf(lowerRun.first + below.peakIndex) / hzPerGhz : 0.0;
    m_offsets.upperPeakFreq[k] =
        above.measured ? axis.frequencyOf(upperRun.first + above.peakIndex) / hzPerGhz : 0.0;
    m_offsets.pointSpacing[k] = axis.spacing();
}

QStringList SEM::resultRow(int k) const
{
    const QString unmeasured = QStringLiteral("--");
    const bool lowerMeasured = m_offsets.lowerMeasured.value(k);
    const bool upperMeasured = m_offsets.upperMeasured.value(k);
    const double spacing = m_offsets.pointSpacing.value(k);
    return {m_offsets.start.value(k).toFixedString(3),
            m_offsets.stop.value(k).toFixedString(3),
            FreqVariant(SemRbwList::value(m_offsets.rbwIndex.value(k)), FreqVariant::Hz).toString(),
            lowerMeasured ? ghzText(m_offsets.lowerPeakFreq.value(k), spacing) : unmeasured,
            lowerMeasured ? offsetLevelText(m_offsets.lowerPeakLevel.value(k)) : unmeasured,
            upperMeasured ? ghzText(m_offsets.upperPeakFreq.value(k), spacing) : unmeasured,
            upperMeasured ? offsetLevelText(m_offsets.upperPeakLevel.value(k)) : unmeasured};
}
