#include "demod/demodmode.h"

#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

DemodMode::DemodMode(QObject *parent) : ModeBase(parent)
{
    auto *bundle = new BaseSpectrumData;
    bundle->frequency = new Frequency(this);
    bundle->ampt = new Ampt(this);
    bundle->bandwidth = new Bandwidth(this);
    bundle->sweep = new Sweep(this);
    m_spectrumData = bundle;
    m_traceData = new AnalyseTraceData;
    m_receivers << bundle->frequency << bundle->ampt << bundle->bandwidth << bundle->sweep;
    // The groups speak through the mode, which the hub wires.
    for (SpectrumBase *group : qAsConst(m_receivers)) {
        connect(group, &SpectrumBase::send, this, &SpectrumBase::send);
        connect(group, &SpectrumBase::sendSync, this, &SpectrumBase::sendSync);
        connect(group, &SpectrumBase::query, this, &SpectrumBase::query);
    }
}

// The demodulation mode has its own preset; it does not take the common one.
void DemodMode::preset()
{
    frequency()->preset();
    ampt()->preset();
    bandwidth()->preset();
    sweep()->preset();
}

void DemodMode::restoreState(const char *) {}

void DemodMode::saveState(char *) {}

void DemodMode::restoreParams(const char *) {}

void DemodMode::measureWaveform(const QVector<double> &waveform)
{
    if (waveform.isEmpty())
        return;
    ++m_waveformsMeasured;
}
