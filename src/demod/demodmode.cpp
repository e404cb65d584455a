#include "demod/demodmode.h"

#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

DemodMode::DemodMode(QObject *parent) : ModeBase(parent)
{
    installStandardGroups();
    m_traceData = new AnalyseTraceData;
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
