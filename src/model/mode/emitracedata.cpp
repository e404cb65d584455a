/*
 * Switches list and selection separately: a new list leaves the selected trace unchanged.
 */
#include "model/mode/emitracedata.h"

void EMITraceData::selectTrace(int i)
{
    if (i < 0 || i >= m_traces.size())
        return;
    m_current = m_traces.at(i);
}

void EMITraceData::setTraces(const QVector<BaseTrace *> &list)
{
    m_traces = list;
}
