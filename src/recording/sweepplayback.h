#pragma once

#include "analysis/mode/sweepplayer.h"

class AnalyseTraceData;
class BaseSpectrumData;

// Plays recorded sweeps back into the analysis mode's traces. For now it
// plays nothing and keeps no settings of its own.
class SweepPlayback : public SweepPlayer
{
    Q_OBJECT
public:
    SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
};
