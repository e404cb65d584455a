#pragma once

#include "analysis/mode/sweeprecorder.h"

class AnalyseTraceData;
class BaseSpectrumData;

// Records sweeps of the analysis mode. For now it records nothing and keeps
// no settings of its own.
class SweepRecord : public SweepRecorder
{
    Q_OBJECT
public:
    SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
};
