#pragma once

#include "analysis/mode/measuresuite.h"

class AnalyseTraceData;
class BaseSpectrumData;

// The measurement suite of the spectrum-analysis mode. For now it holds no
// measurement of its own: everything reads as off and the preset and the
// preset-block part are left unchanged.
class Measure : public MeasureSuite
{
    Q_OBJECT
public:
    // data and traces: the mode's settings bundle and trace container; not owned.
    Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    BaseSpectrumData *modeData() const { return m_data; }
    AnalyseTraceData *traceData() const { return m_traces; }

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
};
