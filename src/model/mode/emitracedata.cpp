#include "model/mode/emitracedata.h"

#include "model/mode/emitrace.h"

EMITrace *EMITraceData::trace(int i) const
{
    return i >= 0 && i < traceList.size() ? traceList.at(i) : nullptr;
}

void EMITraceData::selectTrace(int i)
{
    if (i < 0 || i >= traceList.size())
        return;
    m_currentTrace = traceList.at(i);
    m_current = m_currentTrace;
}

void EMITraceData::setTraces(const QVector<EMITrace *> &list)
{
    traceList = list;
    m_traces.clear();
    m_traces.reserve(list.size());
    for (EMITrace *t : list)
        m_traces.append(t);
}
