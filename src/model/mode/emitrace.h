#pragma once

#include "model/trace/trace.h"

// A trace of the EMI receiver. Only what the EMI trace container needs so
// far: the receiver's own behaviour comes with the EMI mode.
class EMITrace : public Trace
{
    Q_OBJECT
public:
    using Trace::Trace;
};
