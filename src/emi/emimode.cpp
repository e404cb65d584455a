#include "emi/emimode.h"

#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

#include <QDebug>

EMIMode::EMIMode(QObject *parent) : ModeBase(parent)
{
    auto *bundle = new BaseSpectrumData;
    bundle->frequency = new Frequency(this);
    bundle->ampt = new Ampt(this);
    bundle->bandwidth = new Bandwidth(this);
    bundle->sweep = new Sweep(this);
    m_spectrumData = bundle;
    m_traceData = new EMITraceData;
    m_receivers << bundle->frequency << bundle->ampt << bundle->bandwidth << bundle->sweep;
    // The groups speak through the mode, which the hub wires.
    for (SpectrumBase *group : qAsConst(m_receivers)) {
        connect(group, &SpectrumBase::send, this, &SpectrumBase::send);
        connect(group, &SpectrumBase::sendSync, this, &SpectrumBase::sendSync);
        connect(group, &SpectrumBase::query, this, &SpectrumBase::query);
    }
}

void EMIMode::restoreState(const char *) {}

void EMIMode::saveState(char *) {}

void EMIMode::restoreParams(const char *) {}

void EMIMode::nextFreqSweep()
{
    ++m_bandsSwept;
}

void EMIMode::readPeakValue(EMI_DETECT::DetetctList detector, double value)
{
    qDebug() << "[EMIMode] peak reading" << int(detector) << value;
}
