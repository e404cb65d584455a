#include "measure/phasenoisetrace.h"

PhaseNoiseTrace::PhaseNoiseTrace(BaseSpectrumData *bundle, QObject *parent)
    : Trace(bundle, parent)
{
}
