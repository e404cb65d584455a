#include "measure/measure.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotmapping.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "measure/harmonic.h"
#include "measure/intermoddistortion.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The pixel x of a frequency on the linear axis of the bundle's frequency group.
double xOfFrequency(const BaseSpectrumData *data, double hz, const QRect &rect)
{
    const double start = data->frequency->start().toDouble();
    const double span = data->frequency->stop().toDouble() - start;
    if (!(span > 0.0))
        return rect.left();
    return rect.left() + (hz - start) / span * rect.width();
}

} // namespace

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(data, traces, parent), m_data(data), m_traces(traces),
      m_persistence(new Persistence(this)), m_harmonic(new Harmonic(this)),
      m_phaseNoise(new PhaseNoise(data, this)), m_sem(new SEM(this)),
      m_intermod(new IntermodDistortion(this)), m_threeDData(new ThreeDData(data, traces, this)),
      m_traceMath(new TraceMathMeas(traces, this))
{
    if (traces) {
        m_channelPowerTrace = traces->trace(0);
        m_obwTrace = traces->trace(0);
    }
}

bool Measure::traceMathState() const
{
    return m_traceMath->isMathOn();
}

void Measure::calculateTraceMath()
{
    ++m_mathRuns;
    m_traceMath->calculate();
}

void Measure::setChannelPower(double dBm)
{
    m_channelPower = dBm;
    emit showChannelSignal();
}

void Measure::setChannelPowerRecording(bool recording)
{
    m_channelPowerRecording = recording;
    emit showChannelSignal();
}

void Measure::setChannelPowerTrace(Trace *trace)
{
    m_channelPowerTrace = trace;
}

void Measure::setObwTrace(Trace *trace)
{
    m_obwTrace = trace;
}

void Measure::setChannelBw(double hz)
{
    m_channelBw = std::clamp(hz, 0.0, std::max(0.0, DeviceLimits::MAXSPAN));
    emit showChannelSignal();
}

void Measure::channelBwInputSlot(QString value, signed char unit)
{
    FreqVariant bw;
    if (!bw.fromString(value, unit)) {
        emit showChannelSignal();
        return;
    }
    setChannelBw(bw.toDouble());
}

void Measure::channelBwStepSlot(bool up)
{
    QVariant bw(m_channelBw);
    stepVariant125(bw, up);
    setChannelBw(bw.toDouble());
}

void Measure::channelBwWheelSlot(int count)
{
    // A hundredth of the decade the bandwidth lies in, so one notch stays
    // visible at every size.
    const double decade =
        m_channelBw > 0.0 ? std::pow(10.0, std::floor(std::log10(m_channelBw))) : 1.0;
    QVariant bw(m_channelBw);
    wheelVariantBy(bw, count, std::max(1.0, decade / 100.0));
    setChannelBw(bw.toDouble());
}

Trace *Measure::selectableTrace(int index) const
{
    Trace *trace = m_traces ? m_traces->trace(index) : nullptr;
    if (!trace || trace->state().type() == StateTraceVariant::Blank)
        return nullptr;
    return trace;
}

void Measure::channelPowerSelectTraceSlot(int index)
{
    Trace *trace = selectableTrace(index);
    if (!trace || trace == m_channelPowerTrace)
        return;
    m_channelPowerTrace = trace;
    emit showChannelSignal();
}

void Measure::obwSelectTraceSlot(int index)
{
    if (Trace *trace = selectableTrace(index))
        m_obwTrace = trace;
    emit showObwSignal();
}

void Measure::setObwPrecent(double percent)
{
    m_obwPrecent =
        std::clamp(percent, DeviceLimits::MIN_OBW_PERCENT,
                   std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT));
    emit showObwSignal();
}

void Measure::precentInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    bool ok = false;
    const double percent = value.remove(QLatin1Char('%')).trimmed().toDouble(&ok);
    if (!ok) {
        emit showObwSignal();
        return;
    }
    setObwPrecent(percent);
}

void Measure::precentStepSlot(bool up)
{
    setObwPrecent(m_obwPrecent + (up ? 10.0 : -10.0));
}

void Measure::precentWheelSlot(int count)
{
    setObwPrecent(m_obwPrecent + count * 0.01);
}

void Measure::toiMeasSwitchSlot(bool value)
{
    m_intermod->toiSwitchSlot(value);
}

void Measure::setObwResult(const ObwResult &result)
{
    m_obwResult = result;
    emit showObwMeasValueSignal();
}

void Measure::paintChannelPower(QPainter *painter, const QRect &plotRect)
{
    if (!m_data || !m_data->frequency || m_data->frequency->isZeroSpan())
        return;
    const double centre = m_data->frequency->center().toDouble();
    const double left = xOfFrequency(m_data, centre - m_channelBw / 2, plotRect);
    const double right = xOfFrequency(m_data, centre + m_channelBw / 2, plotRect);
    const QRectF band(QPointF(std::max(left, double(plotRect.left())), plotRect.top()),
                      QPointF(std::min(right, double(plotRect.right())), plotRect.bottom()));
    if (band.width() <= 0)
        return;
    painter->save();
    painter->fillRect(band, QColor(0, 160, 255, 50));
    painter->setPen(QPen(QColor(0, 160, 255), 1));
    painter->drawLine(band.topLeft(), band.bottomLeft());
    painter->drawLine(band.topRight(), band.bottomRight());
    painter->restore();
}

bool Measure::isOnChannelBwEdge(const QPointF &pos, const QRect &frame, quint8 *side)
{
    if (!m_channelPowerState.isOn() || !m_data || !m_data->frequency
        || m_data->frequency->isZeroSpan())
        return false;
    const double centre = m_data->frequency->center().toDouble();
    const QRect local(0, 0, frame.width(), frame.height());
    const double edges[2] = {xOfFrequency(m_data, centre - m_channelBw / 2, local),
                             xOfFrequency(m_data, centre + m_channelBw / 2, local)};
    for (quint8 edge = 0; edge < 2; ++edge) {
        if (std::abs(pos.x() - edges[edge]) <= channelEdgeReach) {
            if (side)
                *side = edge;
            m_channelDragPos = pos;
            return true;
        }
    }
    return false;
}

void Measure::dragChannelBw(const QPointF points[2], const QRect &frame, quint8 side)
{
    if (!m_data || !m_data->frequency || frame.width() <= 0)
        return;
    const double span = m_data->frequency->span().toDouble();
    const double hz = (points[1].x() - m_channelDragPos.x()) * span / frame.width();
    m_channelDragPos = points[1];
    setChannelBw(side == 0 ? m_channelBw - 2 * hz : m_channelBw + 2 * hz);
}

void Measure::paintAcpr(QPainter *, const QRect &) {}

void Measure::paintObw(QPainter *, const QRect &) {}

void Measure::channelPowerSwitchSlot(bool value)
{
    m_channelPowerState = SwitchVariant(value ? 1 : 0);
    emit showChannelWidget(value);
    emit showChannelSignal();
}

void Measure::obwSwitchSlot(bool value)
{
    if (m_obwState.isOn() == value)
        return;
    m_obwState = SwitchVariant(value ? 1 : 0);
    emit showObwWidget(value);
    emit showObwSignal();
}

void Measure::mathSwitchSlot(bool value)
{
    m_traceMath->mathSwitchSlot(value);
    emit showSignal();
}

void Measure::setTimeSpectrumState(const SwitchVariant &on)
{
    m_timeSpectrumState = on;
    emit showTimeSpeWidget(on.isOn());
    emit showSignal();
}

void Measure::timeSpectrumSwitchSlot(bool value)
{
    setTimeSpectrumState(SwitchVariant(value ? 1 : 0));
}

void Measure::threeSpectrumSwitchSlot(bool value)
{
    m_threeDData->setState(SwitchVariant(value ? 1 : 0));
    emit showSignal();
}
