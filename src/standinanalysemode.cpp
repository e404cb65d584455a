/*
 * Assembles a mode entirely in its constructor: settings groups go into a shared bundle, traces
 * are built on that bundle, and the groups' signals are passed on as the mode's own.
 */
#include "standinanalysemode.h"

#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

namespace {
constexpr int TraceCount = 5;
}

StandInAnalyseMode::StandInAnalyseMode(QObject *parent) : ModeBase(parent)
{
    auto *bundle = new BaseSpectrumData;
    bundle->frequency = new Frequency(this);
    bundle->ampt = new Ampt(this);
    bundle->bandwidth = new Bandwidth(this);
    bundle->sweep = new Sweep(this);
    m_spectrumData = bundle;
    auto *container = new AnalyseTraceData;
    QVector<Trace *> traces;
    for (int i = 0; i < TraceCount; ++i) {
        auto *trace = new Trace(bundle, this);
        // Indexes start at 1, not 0: the loop's 0 to 4 become 1 to 5.
        trace->setIndex(quint16(i + 1));
        traces << trace;
    }
    container->setTraces(traces);
    container->selectTrace(0);
    m_traceData = container;
    // Must be filled before the loop below, which connects just the groups found in this list.
    m_receivers << bundle->frequency << bundle->ampt << bundle->bandwidth << bundle->sweep;
    // The groups speak through the mode, which the hub wires.
    for (SpectrumBase *group : qAsConst(m_receivers)) {
        connect(group, &SpectrumBase::send, this, &SpectrumBase::send);
        connect(group, &SpectrumBase::sendSync, this, &SpectrumBase::sendSync);
        connect(group, &SpectrumBase::query, this, &SpectrumBase::query);
    }
}

void StandInAnalyseMode::restoreState(const char *) {}

// Writes nothing, so the caller's block keeps whatever bytes it held.
void StandInAnalyseMode::saveState(char *) {}

void StandInAnalyseMode::restoreParams(const char *) {}
