#include "emi/emimode.h"

#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "model/mode/emitrace.h"
#include "model/mode/emitracedata.h"

#include <QDebug>

namespace {
constexpr int EmiTraceCount = 3;
}

EMIMode::EMIMode(QObject *parent)
    : ModeBase(parent), m_emiTraces(new EMITraceData), m_emiFreq(new EMIFreq(this)),
      m_emiMeasure(new EMIMeasure(this))
{
    installStandardGroups();
    m_traceData = m_emiTraces;
    QVector<EMITrace *> traces;
    for (int i = 0; i < EmiTraceCount; ++i) {
        auto *trace = new EMITrace(m_spectrumData, this);
        trace->setIndex(quint16(i + 1));
        trace->setColorIndex(i);
        traces.append(trace);
    }
    m_emiTraces->setTraces(traces);
    m_emiTraces->selectTrace(0);
}

EMITrace *EMIMode::currentTrace() const
{
    return m_emiTraces->currentTrace();
}

EMITrace *EMIMode::trace(int index) const
{
    return m_emiTraces->trace(index);
}

void EMIMode::setTestStandard(const QString &name, bool fieldStrength)
{
    m_standardName = name;
    m_standardFieldStrength = fieldStrength;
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
