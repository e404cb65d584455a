/*
 * Keeps the sweep settings of the EMI receiver and turns user input into instrument commands. An
 * input slot works out a new value and hands it to a setter, which stores it, limited where it has
 * a range, and emits showSignal; a send function then formats the stored member and emits it as
 * SCPI text. The setters themselves send nothing, so calling one directly changes the state
 * without a command. The scan dwell time and the RBW step are held twice, here and in the
 * provider's current segment, and their getters prefer a positive segment value.
 */
#include "emi/emisweep.h"

#include "core/device/devicelimits.h"
#include "emi/emifreq.h"
#include "emi/emisweepparams.h"
#include "emi/emiteststandardprovider.h"
#include "emi/rbwstepfactor.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double sweepMinDwellNs = 1e6;
constexpr double sweepMaxDwellNs = 1e9;
constexpr int singleCountStep = 10;
constexpr int sweepTimeDecimals = 6;
// The scan dwell wheel moves by a thousandth, the meter dwell wheel by a
// tenth of the unit the time is shown in.
constexpr double scanWheelShare = 0.001;
constexpr double meterWheelShare = 0.1;
// A wheel that lands within this of the step already set changes nothing.
constexpr double sweepRbwStepTolerance = 0.01;

TimeVariant nanoseconds(double ns)
{
    return TimeVariant(ns, TimeVariant::Ns);
}

// The unit TimeVariant::toString shows a time in, in ns.
double shownUnit(double ns)
{
    // A time from 1 ms up to just below 1 s gives 1e6. At the initial 5 ms scan dwell one wheel
    // step is therefore 0.001 * 1e6 = 1000 ns, and at the initial 10 ms meter dwell it is 0.1 *
    // 1e6 = 100000 ns.
    const double magnitude = std::fabs(ns);
    if (magnitude >= 1e9)
        return 1e9;
    if (magnitude >= 1e6)
        return 1e6;
    if (magnitude >= 1e3)
        return 1e3;
    return 1.0;
}

// Reads the value as ns and clamps it, so 200 us (2e5 ns) becomes 1e6 ns. On false `clamped` is
// left alone, and the setters return before they store or signal anything.
bool dwellTime(const QVariant &value, TimeVariant *clamped)
{
    double ns = 0.0;
    if (!settingNumber(value, &ns))
        return false;
    *clamped = nanoseconds(std::clamp(ns, sweepMinDwellNs, sweepMaxDwellNs));
    return true;
}

// A time as the dwell commands take it.
QString dwellText(const TimeVariant &time)
{
    return time.toString(sweepTimeDecimals);
}

} // namespace

// Both pointers are kept and used by later calls, so the objects behind them must outlive this one
// unless they are null.
EMISweep::EMISweep(EMIFreq *frequency, EMITestStandardProvider *provider, QObject *parent)
    : Sweep(parent), m_scanDwellTime(nanoseconds(5e6)), m_meterDwellTime(nanoseconds(1e7)),
      m_frequency(frequency), m_provider(provider)
{
}

int EMISweep::currentSegment() const
{
    // The index also goes into the segment commands, so without a provider those name segment 0.
    return m_provider ? m_provider->currentSection() : 0;
}

bool EMISweep::setTime(const TimeVariant &time)
{
    double ns = 0.0;
    // False means only that the time is no number. True does not promise that it was stored:
    // without a frequency object, or with a band index out of range, the call succeeds and changes
    // nothing.
    if (!settingNumber(time, &ns))
        return false;
    if (!m_frequency)
        return true;
    const int band = m_frequency->currentBand();
    if (band < 0 || band >= m_frequency->bandCount())
        return true;
    const int points = m_frequency->bands().at(band).pointCount;
    // The lower bound is applied last and wins, so a band of a single point still counts as 2.
    m_points = std::max(2, std::min(points, int(DeviceLimits::SWEEP_POINTS)));
    m_time = nanoseconds(ns);
    logState();
    return true;
}

SweepModeVariant EMISweep::mode() const
{
    return m_scanMode;
}

TimeVariant EMISweep::scanDwellTime() const
{
    // A segment dwell time of 0 or less counts as not given, and the value kept here is used
    // instead. rbwStep() falls back in the same way.
    if (m_provider) {
        const TimeVariant &segment = m_provider->sectionDwellTime(currentSegment());
        if (segment.toDouble() > 0.0)
            return segment;
    }
    return m_scanDwellTime;
}

double EMISweep::rbwStep() const
{
    if (m_provider) {
        const double segment = m_provider->sectionRbwStep(currentSegment());
        if (segment > 0.0)
            return segment;
    }
    return m_rbwStep;
}

bool EMISweep::setScanDwellTime(const QVariant &value)
{
    TimeVariant time;
    if (!dwellTime(value, &time))
        return false;
    // Both copies are written. With the member alone, scanDwellTime() would go on returning the
    // segment's old value.
    m_scanDwellTime = time;
    if (m_provider)
        m_provider->setSectionDwellTime(currentSegment(), time);
    emit showSignal();
    return true;
}

bool EMISweep::setMeterDwellTime(const QVariant &value)
{
    TimeVariant time;
    if (!dwellTime(value, &time))
        return false;
    m_meterDwellTime = time;
    emit meterDwellTimeChanged();
    emit showSignal();
    return true;
}

void EMISweep::applySingleCount(qint64 count)
{
    // The clamp runs on 64 bits before the value is narrowed to int, so callers may pass a sum
    // that lies outside the int range.
    m_singleCount = int(std::clamp<qint64>(count, minSingleCount, maxSingleCount));
    emit showSignal();
}

void EMISweep::setSingleCount(int count)
{
    applySingleCount(count);
}

void EMISweep::setScanMode(const SweepModeVariant &mode)
{
    m_scanMode = mode;
    emit scanSingleChanged();
    emit showSignal();
}

void EMISweep::setMeterMode(const SweepModeVariant &mode)
{
    m_meterMode = mode;
    emit meterSingleChanged();
    emit showSignal();
}

void EMISweep::setRbwStep(double step)
{
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    // Without factors there is nothing to pick, and a request taken as it
    // came (0 among others) would leave a segment no scan can cut.
    if (factors.isEmpty() || !std::isfinite(step))
        return;
    // The picked factor, not the requested step, goes into both the member and the segment, so the
    // two agree after the call.
    m_rbwStep = rbwStepFactor(step, factors);
    if (m_provider)
        m_provider->setSectionRbwStep(currentSegment(), m_rbwStep);
    emit showSignal();
}

void EMISweep::getParams(EMISweepParams &params) const
{
    // The record has no field for the scan dwell time or the RBW step, so these are not saved
    // here. The spare bytes keep whatever the caller had in them.
    params.scanSingle = m_scanMode.isSingle() ? 1 : 0;
    params.meterSingle = m_meterMode.isSingle() ? 1 : 0;
    params.singleCount = m_singleCount;
    params.meterDwellTime = m_meterDwellTime.toDouble();
}

void EMISweep::applyParams(const EMISweepParams &params)
{
    // Going through the slots puts stored values under the same limits as typed ones: a count of 0
    // in the record becomes 1.
    scanSwitchSlot(params.scanSingle != 0);
    meterSwitchSlot(params.meterSingle != 0);
    singleCntInputSlot(QString::number(params.singleCount));
    meterDTInputSlot(nanoseconds(params.meterDwellTime).toString(sweepTimeDecimals), 0);
}

// ---- commands

void EMISweep::sendScanDwellTime()
{
    // Formats the member and not scanDwellTime(), so the setter has to run before this. The same
    // order holds for sendRbwStep().
    emit send(Content{0, 0, scpiEmiSegDwellTimeCmd(dwellText(m_scanDwellTime), currentSegment())});
}

void EMISweep::sendMeterDwellTime()
{
    emit send(Content{0, 0, scpiEmiMeterDwellTimeCmd(dwellText(m_meterDwellTime))});
}

void EMISweep::sendScanSingle()
{
    emit send(Content{0, 0, scpiEmiScanSingleCmd(m_scanMode.toString(false))});
}

void EMISweep::sendMeterSingle()
{
    emit send(Content{0, 0, scpiEmiMeterSingleCmd(m_meterMode.toString(false))});
}

void EMISweep::sendSingleCount()
{
    emit send(Content{0, 0, scpiEmiScanSingleCountCmd(QString::number(m_singleCount))});
}

void EMISweep::sendRbwStep()
{
    emit send(
        Content{0, 0, scpiEmiSegRbwStepCmd(QString::number(m_rbwStep, 'g', 6), currentSegment())});
}

// ---- dwell time slots

void EMISweep::timeStepSlot(bool up)
{
    // Stepping starts from the value in force, which may be the segment's. The setter clamps the
    // result, so a step up from 1 s stays at 1 s, and the command is sent even then.
    TimeVariant candidate = scanDwellTime();
    stepVariant125(candidate, up);
    setScanDwellTime(candidate);
    sendScanDwellTime();
}

void EMISweep::timeWheelSlot(int count)
{
    TimeVariant candidate = scanDwellTime();
    wheelVariantBy(candidate, count, scanWheelShare * shownUnit(candidate.toDouble()));
    setScanDwellTime(candidate);
    sendScanDwellTime();
}

void EMISweep::timeInputSlot(QString value, signed char u)
{
    TimeVariant typed;
    // Text that does not read keeps the old value. showSignal is emitted all the same, so that a
    // display can drop the rejected text.
    if (typed.fromString(value, u))
        setScanDwellTime(typed);
    else
        emit showSignal();
    sendScanDwellTime();
}

void EMISweep::timeInputSlot(QString value)
{
    timeInputSlot(value, TimeVariant::Ns);
}

void EMISweep::meterDTStepSlot(bool up)
{
    TimeVariant candidate = m_meterDwellTime;
    stepVariant125(candidate, up);
    setMeterDwellTime(candidate);
    sendMeterDwellTime();
}

void EMISweep::meterDTWheelSlot(int count)
{
    TimeVariant candidate = m_meterDwellTime;
    wheelVariantBy(candidate, count, meterWheelShare * shownUnit(candidate.toDouble()));
    setMeterDwellTime(candidate);
    sendMeterDwellTime();
}

void EMISweep::meterDTInputSlot(QString value, signed char u)
{
    TimeVariant typed;
    if (typed.fromString(value, u))
        setMeterDwellTime(typed);
    else
        emit showSignal();
    sendMeterDwellTime();
}

void EMISweep::meterDTInputSlot(QString value)
{
    meterDTInputSlot(value, TimeVariant::Ns);
}

// ---- single and continuous

void EMISweep::scanSingleSlot()
{
    // Changes the mode without a command; scanSwitchSlot() sends it afterwards. The meter
    // counterparts send on their own.
    setScanMode(SweepModeVariant(1));
}

void EMISweep::scanContSlot()
{
    setScanMode(SweepModeVariant(0));
}

void EMISweep::scanSwitchSlot(bool mode)
{
    if (mode)
        scanSingleSlot();
    else
        scanContSlot();
    sendScanSingle();
}

void EMISweep::meterSingleSlot()
{
    setMeterMode(SweepModeVariant(1));
    sendMeterSingle();
}

void EMISweep::meterContSlot()
{
    setMeterMode(SweepModeVariant(0));
    sendMeterSingle();
}

void EMISweep::meterSwitchSlot(bool mode)
{
    if (mode)
        meterSingleSlot();
    else
        meterContSlot();
    sendMeterSingle();
}

// ---- single count

void EMISweep::singleCntStepSlot(bool up)
{
    // A step up from 1 gives 11, and a step down from 5 gives -5, which the clamp turns into 1.
    applySingleCount(qint64(m_singleCount) + (up ? singleCountStep : -singleCountStep));
    sendSingleCount();
}

void EMISweep::singleCntWheelSlot(int count)
{
    // The wheel count can be any int, so the sum is formed in 64 bits to keep it from overflowing.
    applySingleCount(qint64(m_singleCount) + count);
    sendSingleCount();
}

void EMISweep::singleCntInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    // Text that is no whole number reads as 0, which the limits make 1.
    applySingleCount(value.trimmed().toLongLong());
    sendSingleCount();
}

void EMISweep::singleCntInputSlot(QString value)
{
    singleCntInputSlot(value, 0);
}

// ---- RBW step

int EMISweep::rbwStepIndex() const
{
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    const double current = rbwStep();
    // With factors 1, 2, 4 a step of 2 gives index 1, a step of 3 gives index 2 and a step of 5
    // gives 3, the list's length. Callers must check or clamp the index before they use it.
    const int exact = factors.indexOf(current);
    if (exact >= 0)
        return exact;
    const auto notBelow = std::find_if(factors.cbegin(), factors.cend(),
                                       [current](double f) { return f >= current; });
    return int(notBelow - factors.cbegin());
}

void EMISweep::rbwStepStepSlot(bool up)
{
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    const int index = rbwStepIndex() + (up ? 1 : -1);
    // There is no wrapping: an index off either end, or an empty list, leaves the step as it is,
    // and the command is still sent.
    if (index >= 0 && index < factors.size())
        setRbwStep(factors.at(index));
    sendRbwStep();
}

void EMISweep::rbwStepWheelSlot(int count)
{
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    // With an empty list the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow. The clamp also brings an index equal to the list's length back to the last
    // factor.
    if (!factors.isEmpty()) {
        const qint64 index =
            std::clamp<qint64>(qint64(rbwStepIndex()) + count, 0, factors.size() - 1);
        const double factor = factors.at(int(index));
        if (std::fabs(factor - m_rbwStep) > sweepRbwStepTolerance)
            setRbwStep(factor);
    }
    sendRbwStep();
}

void EMISweep::rbwStepInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    bool ok = false;
    const double step = value.trimmed().toDouble(&ok);
    // Text that reads as "inf" or "nan" would make setRbwStep() return without a change, so it is
    // passed as 0 like any other unreadable text and goes through the choice of a factor.
    setRbwStep(ok && std::isfinite(step) ? step : 0.0);
    sendRbwStep();
}

void EMISweep::rbwStepInputSlot(QString value)
{
    rbwStepInputSlot(value, 0);
}
