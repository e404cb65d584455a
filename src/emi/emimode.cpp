#include "emi/emimode.h"

#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/emibw.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emisweep.h"
#include "emi/emitrace.h"
#include "emi/emiteststandarprovider.h"
#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int EmiTraceCount = 3;
}

EMIMode::EMIMode(QObject *parent)
    : ModeBase(parent), m_emiTraces(new EMITraceData), m_provider(new EMITestStandarProvider(this)),
      m_emiFreq(nullptr), m_emiBw(nullptr), m_emiSweep(nullptr), m_emiMeasure(nullptr)
{
    auto *ampt = new Ampt(this);
    m_emiFreq = new EMIFreq(m_provider, this);
    m_emiBw = new EMIBw(m_provider, this);
    m_emiSweep = new EMISweep(m_emiFreq, m_provider, this);
    installGroups(m_emiFreq, ampt, m_emiBw, m_emiSweep);
    m_traceData = m_emiTraces;
    QVector<BaseTrace *> traces;
    for (int i = 0; i < EmiTraceCount; ++i) {
        auto *trace = new EMITrace(m_spectrumData, this);
        trace->setIndex(quint16(i + 1));
        trace->setColorIndex(i);
        m_traceList.append(trace);
        traces.append(trace);
    }
    m_emiTraces->setTraces(traces);
    m_emiTraces->selectTrace(0);
    m_emiMeasure = new EMIMeasure(m_spectrumData, m_emiTraces, this);
}

EMITrace *EMIMode::currentTrace() const
{
    return static_cast<EMITrace *>(m_emiTraces->currentTrace());
}

EMITrace *EMIMode::trace(int index) const
{
    return m_traceList.value(index);
}

void EMIMode::setTestStandard(const QString &name, bool fieldStrength)
{
    m_standardName = name;
    m_standardFieldStrength = fieldStrength;
}

void EMIMode::restoreState(const char *) {}

void EMIMode::saveState(char *) {}

void EMIMode::restoreParams(const char *) {}

void EMIMode::applyDeviceValue(quint64 code, QString reply, quint16 channel)
{
    // A reply that does not read changes nothing.
    switch (code) {
    case 0x5001: {
        FreqVariant meter;
        if (meter.fromString(reply, FreqVariant::Hz))
            m_emiFreq->setMeterFreq(meter);
        break;
    }
    case 0x5003: {
        // The instrument answers the meter dwell time in ms.
        TimeVariant dwell;
        if (dwell.fromString(reply, TimeVariant::Ms))
            m_emiSweep->setMeterDwellTime(dwell);
        break;
    }
    case 0x5005:
    case 0x5007: {
        SweepModeVariant mode;
        if (!mode.fromString(reply.trimmed()))
            break;
        if (code == 0x5005)
            m_emiSweep->setMeterMode(mode);
        else
            m_emiSweep->setScanMode(mode);
        break;
    }
    case 0x5009: {
        FreqVariant rbw;
        if (rbw.fromString(reply, FreqVariant::Hz))
            m_emiBw->setMeterRbw(rbw);
        break;
    }
    case 0x500d: {
        bool ok = false;
        const qint64 count = reply.trimmed().toLongLong(&ok, 10);
        if (ok)
            m_emiSweep->setSingleCount(
                int(std::clamp<qint64>(count, EMISweep::minSingleCount, EMISweep::maxSingleCount)));
        break;
    }
    default:
        ModeBase::applyDeviceValue(code, reply, channel);
        break;
    }
}

void EMIMode::nextFreqSweep()
{
    ++m_bandsSwept;
}

void EMIMode::readPeakValue(EMI_DETECT::DetetctList detector, double value)
{
    qDebug() << "[EMIMode] peak reading" << int(detector) << value;
}
