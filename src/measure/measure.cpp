#include "measure/measure.h"

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(parent), m_data(data), m_traces(traces)
{
}
