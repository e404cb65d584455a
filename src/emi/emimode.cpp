#include "emi/emimode.h"

#include "model/mode/emitracedata.h"

#include <QDebug>

EMIMode::EMIMode(QObject *parent) : ModeBase(parent)
{
    installStandardGroups();
    m_traceData = new EMITraceData;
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
