#include "emi/emisearchconfig.h"

#include "link/scpi/scpicommandbuilder.h"

#include <algorithm>

namespace {

constexpr double minDwellNs = 1e6;
constexpr double maxDwellNs = 1e9;
constexpr int dwellTextDecimals = 6;

bool isDetector(int d)
{
    return d >= 0 && d < EMISearchConfig::detectorCount;
}

} // namespace

EMISearchConfig::EMISearchConfig(QObject *parent) : SpectrumBase(parent) {}

SwitchVariant EMISearchConfig::measDetectSwitch(int d) const
{
    return isDetector(d) ? m_detectOn[d] : SwitchVariant(0);
}

TimeVariant EMISearchConfig::measDetectDwellTime(int d) const
{
    return TimeVariant(isDetector(d) ? m_dwellNs[d] : 0.0, TimeVariant::Ns);
}

void EMISearchConfig::signalSelSlot(int value)
{
    if (value < 0 || value > 2)
        return;
    m_measSignal = value;
    emit showSignal();
    emit send(Content{0, 0, scpiEmiMeasureSignalCmd(value)});
}

void EMISearchConfig::detectSelSlot(int index)
{
    m_currentDetect = isDetector(index) ? index : 0;
    emit showSignal();
}

void EMISearchConfig::measDetectSwitchSlot(bool on)
{
    m_detectOn[m_currentDetect] = SwitchVariant(on ? 1 : 0);
    emit showSignal();
    emit send(Content{
        0, 0,
        scpiEmiMeasureDetectorOnCmd(m_detectOn[m_currentDetect].toString(false), m_currentDetect)});
}

void EMISearchConfig::measDetectDwellTimeInput(QString value, signed char unit)
{
    TimeVariant time;
    if (time.fromString(value, unit))
        setDwellTime(time.toDouble());
    else
        emit showSignal();
}

void EMISearchConfig::measDetectDwellTimeStep(bool up)
{
    const double ns = m_dwellNs[m_currentDetect];
    setDwellTime(up ? ns * 2.0 : ns / 2.0);
}

// A notch is a tenth of a millisecond.
void EMISearchConfig::measDetectDwellTimeWheel(int count)
{
    setDwellTime(m_dwellNs[m_currentDetect] + count * 1e5);
}

void EMISearchConfig::setDwellTime(double ns)
{
    m_dwellNs[m_currentDetect] = std::clamp(ns, minDwellNs, maxDwellNs);
    emit showSignal();
    emit send(Content{
        0, 0,
        scpiEmiMeasureDetectorDwellCmd(
            measDetectDwellTime(m_currentDetect).toString(dwellTextDecimals), m_currentDetect)});
}
