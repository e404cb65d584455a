// The measurement of SEM: the switch, the 100 ms tick, the channel power
// and the test of each offset against its limit line.

#include "measure/sem.h"

#include "measure/instrumentsnapshot.h"
#include "measure/semrbwlist.h"
#include "measure/semside.h"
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

// `count` points of `points` from `first`, cut to the data.
QVector<double> run(const QVector<double> &points, qint64 first, qint64 count)
{
    const qint64 begin = std::clamp<qint64>(first, 0, points.size());
    const qint64 end = std::clamp<qint64>(first + std::max<qint64>(count, 0), begin, points.size());
    return points.mid(int(begin), int(end - begin));
}

// trunc of a value that may lie far outside int, or be no number.
qint64 truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::clamp(value, -1e15, 1e15));
}

QString offsetLevelText(double dbm)
{
    return QString::number(dbm, 'f', 3) + QStringLiteral("    ");
}

QString ghzText(double ghz)
{
    return QString::number(ghz, 'f', 3) + QStringLiteral(" GHz");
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

void SEM::measureChannel(const QVector<double> &points, double span)
{
    const double n = points.size();
    const double r = m_channelSpan.toDouble() / span;
    m_channelSlice = run(points, truncated((1 - r) * n * 0.5), truncated(r * n));
    const bool totalAuto = m_channelTotalPwrAuto.isAuto();
    const bool psdAuto = m_channelPsdAuto.isAuto();
    // An empty slice has no mean: the values stay as they were.
    if ((!totalAuto && !psdAuto) || m_channelSlice.isEmpty())
        return;
    double sum = 0.0;
    for (double level : qAsConst(m_channelSlice))
        sum += std::pow(10.0, level / 10.0);
    const double mean = sum / m_channelSlice.size();
    const double rbw = m_data && m_data->bandwidth ? m_data->bandwidth->rbw().toDouble() : 0.0;
    if (totalAuto)
        m_channelTotalPwr = AmptVariant(
            10 * std::log10(std::abs(m_channelIBW.toDouble() * mean / rbw)), AmptVariant::Dbm);
    if (psdAuto)
        m_channelPsd = AmptVariant(10 * std::log10(std::abs(mean / rbw)), AmptVariant::Dbm);
    emit showState();
    emit showChannel();
}

void SEM::measureOffset(int k, const QVector<double> &points, double span)
{
    const double h = span / 2;
    const double start = m_offsets.startOf(k);
    const double stop = m_offsets.stopOf(k);
    const double a = start / h;
    const double b = stop / h;
    const int m = points.size() / 2;
    const qint64 count = truncated((b - a) * m);
    const QVector<double> lower = run(points, truncated((1 - b) * m), count);
    const QVector<double> upper = run(points, truncated((1 + a) * m), count);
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

    // A side narrower than one sweep point holds no point: it is shown as
    // not measured and fails, whatever an earlier tick found there.
    const SemSide below = SemSide::evaluate(lower, lowerFrom, lowerTo);
    const SemSide above = SemSide::evaluate(upper, upperFrom, upperTo);
    m_offsets.lowerPassFail[k] = SwitchVariant(below.passed ? 1 : 0);
    m_offsets.upperPassFail[k] = SwitchVariant(above.passed ? 1 : 0);
    m_offsets.lowerMeasured[k] = below.measured;
    m_offsets.upperMeasured[k] = above.measured;

    const double centre =
        m_data && m_data->frequency ? m_data->frequency->center().toDouble() : 0.0;
    const double width = stop - start;
    m_offsets.lowerPeakLevel[k] = below.peakLevel;
    m_offsets.upperPeakLevel[k] = above.peakLevel;
    m_offsets.lowerPeakFreq[k] =
        below.measured ? (centre - stop + width * below.peakPosition / lower.size()) / hzPerGhz
                       : 0.0;
    m_offsets.upperPeakFreq[k] =
        above.measured ? (centre + start + width * above.peakPosition / upper.size()) / hzPerGhz
                       : 0.0;
}

QStringList SEM::resultRow(int k) const
{
    const QString unmeasured = QStringLiteral("--");
    const bool lowerMeasured = m_offsets.lowerMeasured.value(k);
    const bool upperMeasured = m_offsets.upperMeasured.value(k);
    return {m_offsets.start.value(k).toFixedString(3),
            m_offsets.stop.value(k).toFixedString(3),
            FreqVariant(SemRbwList::value(m_offsets.rbwIndex.value(k)), FreqVariant::Hz).toString(),
            lowerMeasured ? ghzText(m_offsets.lowerPeakFreq.value(k)) : unmeasured,
            lowerMeasured ? offsetLevelText(m_offsets.lowerPeakLevel.value(k)) : unmeasured,
            upperMeasured ? ghzText(m_offsets.upperPeakFreq.value(k)) : unmeasured,
            upperMeasured ? offsetLevelText(m_offsets.upperPeakLevel.value(k)) : unmeasured};
}
