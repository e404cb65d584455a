#pragma once

#include "model/mode/basetracedata.h"

class EMITrace;

// The traces of the EMI receiver, kept as AnalyseTraceData keeps those of
// the analysis mode.
class EMITraceData : public BaseTraceData
{
public:
    QVector<EMITrace *> traces() const { return traceList; }
    EMITrace *currentTrace() const { return m_currentTrace; }
    EMITrace *trace(int i) const;
    void selectTrace(int i);
    void setTraces(const QVector<EMITrace *> &list);

private:
    EMITrace *m_currentTrace = nullptr;
    QVector<EMITrace *> traceList;
};
