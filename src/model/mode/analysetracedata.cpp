/*
 * Keeps the typed list and the base list in step, so that one index gives the same trace through
 * either class, also while replaceTraces has lent slots to a measurement.
 */
#include "model/mode/analysetracedata.h"

#include "model/trace/trace.h"

Trace *AnalyseTraceData::trace(int i) const
{
    return i >= 0 && i < traceList.size() ? traceList.at(i) : nullptr;
}

void AnalyseTraceData::selectTrace(int i)
{
    if (i < 0 || i >= traceList.size())
        return;
    m_currentTrace = traceList.at(i);
    m_current = m_currentTrace;
}

void AnalyseTraceData::setTraces(const QVector<Trace *> &list)
{
    traceList = list;
    m_traces.clear();
    m_traces.reserve(list.size());
    for (Trace *t : list)
        m_traces.append(t);
}

void AnalyseTraceData::replaceTraces(const QVector<Trace *> &list)
{
    // QVector shares its data until it is written, so the slot writes below leave this kept list
    // unchanged.
    savedList = traceList;
    // A longer list has no slots to go to; its surplus is left out.
    const int count = qMin(list.size(), traceList.size());
    for (int k = 0; k < count; ++k) {
        traceList[k] = list.at(k);
        m_traces[k] = list.at(k);
    }
}

void AnalyseTraceData::restoreTraces()
{
    if (savedList.isEmpty())
        return;
    setTraces(savedList);
    savedList.clear();
}
