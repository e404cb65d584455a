#pragma once

#include "model/mode/basetracedata.h"

class Trace;

// The traces of the analysis mode. The typed list and the base list hold
// the same traces in the same order, and both current pointers name the
// same trace. A measurement may show traces of its own in the mode's slots
// for a while and give the slots back afterwards.
class AnalyseTraceData : public BaseTraceData
{
public:
    QVector<Trace *> traces() const { return traceList; }
    Trace *currentTrace() const { return m_currentTrace; }
    Trace *trace(int i) const;
    // Out of range: nothing.
    void selectTrace(int i);
    // Current pointers unchanged.
    void setTraces(const QVector<Trace *> &list);
    // Keeps the present list, then puts list[k] into slot k; list must not
    // be longer than the container.
    void replaceTraces(const QVector<Trace *> &list);
    // The list kept by replaceTraces, if any, comes back.
    void restoreTraces();
    QVector<Trace *> savedTraces() const { return savedList; }

private:
    Trace *m_currentTrace = nullptr;
    QVector<Trace *> traceList;
    QVector<Trace *> savedList;
};
