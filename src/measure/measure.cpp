#include "measure/measure.h"

#include "measure/threeddata.h"

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(parent), m_data(data), m_traces(traces),
      m_threeDData(new ThreeDData(data, traces, this))
{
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
}
