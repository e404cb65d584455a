#include "measure/measure.h"

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(data, traces, parent), m_data(data), m_traces(traces)
{
}
