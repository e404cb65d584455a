/*
 * Reads the base list only after checking the index against it.
 */
#include "model/mode/basetracedata.h"

BaseTraceData::~BaseTraceData() = default;

BaseTrace *BaseTraceData::trace(int i) const
{
    return i >= 0 && i < m_traces.size() ? m_traces.at(i) : nullptr;
}
