#pragma once

#include "model/mode/basetracedata.h"

// The traces of the EMI receiver, kept as AnalyseTraceData keeps those of
// the analysis mode. The receiver's own trace type lives with the receiver:
// here they are only stored and handed out.
class EMITraceData : public BaseTraceData
{
public:
    void selectTrace(int i);
    void setTraces(const QVector<BaseTrace *> &list);
};
