#include "measure/instrumentsnapshot.h"

#include "core/values/freqvariant.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"

namespace {

Bandwidth *bandwidthOf(BaseSpectrumData *data)
{
    return data ? qobject_cast<Bandwidth *>(data->bandwidth) : nullptr;
}

} // namespace

void InstrumentSnapshot::take()
{
    if (!m_data || !m_data->frequency || !m_data->ampt || !m_data->sweep || !bandwidthOf(m_data))
        return;
    m_data->frequency->getParams(m_frequency);
    m_data->ampt->getParams(m_ampt);
    m_bandwidth = bandwidthOf(m_data)->getParams();
    m_sweep = m_data->sweep->getParams();
    m_traces.clear();
    m_held = true;
}

void InstrumentSnapshot::takeTrace(BaseTrace *trace)
{
    if (!m_held || !trace)
        return;
    for (const HeldTrace &held : qAsConst(m_traces)) {
        if (held.trace == trace)
            return;
    }
    m_traces.append({trace, trace->getParams()});
}

// The instrument's trace may differ from the program's even where the
// program's own trace never changed: a measurement's traces wrote the same
// slot. Every kept trace is therefore sent whole.
void InstrumentSnapshot::restoreTraces()
{
    const QVector<HeldTrace> traces = m_traces;
    m_traces.clear();
    for (const HeldTrace &held : traces) {
        if (!held.trace)
            continue;
        held.trace->stateSwitchSlot(StateTraceVariant::StateType(held.params.state));
        held.trace->detectSwitchSlot(DetectVariant(int(held.params.detector)));
        held.trace->avgSizeSlot(held.params.avgSize);
    }
}

// Each bandwidth either coupled or at its value: typing a value in switches
// the coupling off, so a coupled one is only switched back to auto.
void InstrumentSnapshot::restoreBandwidths()
{
    Bandwidth *bandwidth = bandwidthOf(m_data);
    const auto text = [](qint64 hz) { return FreqVariant(double(hz), FreqVariant::Hz).toString(true); };
    if (m_bandwidth.rbwAuto || m_bandwidth.rbw <= 0)
        bandwidth->rbwSwitchSlot(true);
    else
        bandwidth->rbwInputSlot(text(m_bandwidth.rbw), FreqVariant::Hz);
    if (m_bandwidth.vbwAuto || m_bandwidth.vbw <= 0)
        bandwidth->vbwSwitchSlot(true);
    else
        bandwidth->vbwInputSlot(text(m_bandwidth.vbw), FreqVariant::Hz);
}

void InstrumentSnapshot::restore()
{
    if (!m_held)
        return;
    m_held = false;
    // The span and RBW first: the sweep time an instrument couples to them
    // is set after them, and the levels last, as a preset file does.
    m_data->frequency->applyParams(m_frequency);
    restoreBandwidths();
    m_data->sweep->applyParams(m_sweep);
    m_data->ampt->applyParams(m_ampt);
    restoreTraces();
}
