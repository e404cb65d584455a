#pragma once

#include "model/trace/trace.h"

// One curve of the phase noise measurement: noise level over the offset
// from the carrier, drawn on the logarithmic offset axis of the phase noise
// plot. The curve carries its own points; it ignores the data it is handed
// for drawing.
class PhaseNoiseTrace : public Trace
{
    Q_OBJECT
public:
    PhaseNoiseTrace(BaseSpectrumData *bundle, QObject *parent = nullptr);
};
