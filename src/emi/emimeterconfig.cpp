/*
 * Keeps one meter object per EMI trace record, with its switch, detector, limit switch and limit
 * value, and one of them selected. The slots turn a change into a call on the selected meter,
 * while the index-based setters store the value and emit showSignal. Of these paths only the
 * detector slot also emits an instrument command. Saving and restoring go through a fixed-capacity
 * state record, and a restore replays the switch and detector through the same slots, so it sends
 * the detectors again.
 */
#include "emi/emimeterconfig.h"

#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "emi/emidata.h"
#include "emi/emimetermeasure.h"
#include "emi/emimeterstate.h"
#include "emi/emitracerecords.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "model/trace/tracekeywords.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A wheel turn of more than this many counts moves ten times as fast.
constexpr int fastWheelCounts = 10;

} // namespace

EMIMeterConfig::EMIMeterConfig(EMIData *modeData, QObject *parent)
    : SpectrumBase(parent), m_modeData(modeData)
{
    // The meter count follows the trace record table, so meter i belongs to record i. With an
    // empty table value(0) yields null, and the selected position is then -1.
    const int count = EmiTraceRecords::count();
    for (int i = 0; i < count; ++i)
        m_meters.append(new EMIMeterMeasure(i));
    m_currentMeter = m_meters.value(0);
}

EMIMeterConfig::~EMIMeterConfig()
{
    // The meters are held as plain pointers and deleted here; the mode data is only borrowed.
    qDeleteAll(m_meters);
}

SwitchVariant EMIMeterConfig::meterSwitch(int i) const
{
    return isMeter(i) ? m_meters.at(i)->on() : SwitchVariant(0);
}

EMIDetectVariant EMIMeterConfig::meterDetector(int i) const
{
    return EMIDetectVariant(isMeter(i) ? m_meters.at(i)->detector() : 0);
}

SwitchVariant EMIMeterConfig::meterLimitSwitch(int i) const
{
    return isMeter(i) ? m_meters.at(i)->limitOn() : SwitchVariant(0);
}

AmptVariant EMIMeterConfig::meterLimitValue(int i) const
{
    return isMeter(i) ? m_meters.at(i)->limitValue() : AmptVariant(0.0, AmptVariant::Dbm);
}

int EMIMeterConfig::selectedPosition() const
{
    // Derived from the selected pointer rather than from m_currentIndex, because restoreState
    // moves the pointer alone while it walks the meters.
    return m_meters.indexOf(m_currentMeter);
}

bool EMIMeterConfig::anyMeterOn() const
{
    return std::any_of(m_meters.cbegin(), m_meters.cend(),
                       [](const EMIMeterMeasure *m) { return m->on().isOn(); });
}

// --- operations -----------------------------------------------------------

void EMIMeterConfig::selectMeter(int i)
{
    if (!isMeter(i))
        return;
    // Pointer and index change together here; the slots work from the pointer, saveState from the
    // index.
    m_currentMeter = m_meters.at(i);
    m_currentIndex = i;
    emit showSignal();
}

void EMIMeterConfig::setMeterOn(int i, const SwitchVariant &on)
{
    if (!isMeter(i))
        return;
    m_meters.at(i)->setOn(on);
    // The signal emitted is the meter's own, so whatever listens to that meter learns of the
    // switch even when its value did not change.
    emit m_meters.at(i)->measure(on.isOn());
    emit showSignal();
}

void EMIMeterConfig::setMeterDetector(int i, const QVariant &value)
{
    if (!isMeter(i))
        return;
    m_meters.at(i)->setDetector(value.toInt());
    emit showSignal();
}

void EMIMeterConfig::setMeterLimitOn(int i, const SwitchVariant &on)
{
    if (!isMeter(i))
        return;
    m_meters.at(i)->setLimitOn(on);
    emit showSignal();
}

void EMIMeterConfig::setMeterLimitValue(int i, const AmptVariant &level)
{
    if (!isMeter(i) || !level.isValid())
        return;
    m_meters.at(i)->setLimitValue(level);
    emit showSignal();
}

void EMIMeterConfig::sendDetector(int i)
{
    // The meter stores a detector index, which is converted to a detector code before the keyword
    // is looked up. There is no range check here: the caller must pass a valid meter.
    const int code = EMIDetectVariant::detectVariant(m_meters.at(i)->detector()).toInt();
    emit send(Content{0, 0, scpiEmiMeterDetectorCmd(traceDetectorKeyword(code), i)});
}

void EMIMeterConfig::preset()
{
    if (m_meters.isEmpty())
        return;
    selectMeter(0);
    for (int i = 0; i < m_meters.size(); ++i) {
        EMIMeterMeasure *meter = m_meters.at(i);
        meter->reset();
        // Passing the freshly reset values back through the setters looks redundant, but it emits
        // the meter's measure signal and showSignal.
        setMeterOn(i, meter->on());
        setMeterDetector(i, meter->detector());
        setMeterLimitOn(i, SwitchVariant(0));
        setMeterLimitValue(i, AmptVariant(0.0, AmptVariant::Dbm));
    }
}

void EMIMeterConfig::saveState(EMIMeterState &state) const
{
    // Clearing the record first leaves default values in the entries beyond the existing meters.
    state = EMIMeterState();
    state.currentIndex = m_currentIndex;
    for (int i = 0; i < m_meters.size() && i < EMIMeterState::meterCapacity; ++i)
        m_meters.at(i)->saveState(state.meters[i]);
}

void EMIMeterConfig::restoreState(const EMIMeterState &state)
{
    // An index that fits no meter becomes -1, and the selection from before the restore is then
    // kept.
    const int stored = isMeter(state.currentIndex) ? state.currentIndex : -1;
    for (int i = 0; i < m_meters.size() && i < EMIMeterState::meterCapacity; ++i) {
        const EMIMeterRecord &record = state.meters[i];
        // The slots act on the selected meter: each meter is selected in turn.
        m_currentMeter = m_meters.at(i);
        meterSwitchSlot(record.on != 0);
        meterDetectorSelSlot(EMIDetectVariant::fromDetectVariant(DetectVariant(record.detector)));
        setMeterLimitOn(i, SwitchVariant(record.limitOn ? 1 : 0));
        setMeterLimitValue(i, AmptVariant(record.limitValue, AmptVariant::Dbm));
    }
    // m_currentIndex was untouched by the loop, so it still names the earlier selection;
    // selectMeter brings pointer and index back into step.
    selectMeter(stored >= 0 ? stored : std::min(m_currentIndex, int(m_meters.size()) - 1));
}

// --- slots ------------------------------------------------------------------

void EMIMeterConfig::meterSelSlot(int index)
{
    if (m_meters.isEmpty())
        return;
    // An unknown index selects the first meter here, whereas selectMeter ignores it.
    selectMeter(isMeter(index) ? index : 0);
}

void EMIMeterConfig::meterSwitchSlot(bool on)
{
    setMeterOn(selectedPosition(), SwitchVariant(on ? 1 : 0));
    emit showWidget(anyMeterOn());
}

void EMIMeterConfig::openAllMeter()
{
    for (int i = 0; i < m_meters.size(); ++i)
        setMeterOn(i, SwitchVariant(1));
}

void EMIMeterConfig::closeAllMeter()
{
    for (int i = 0; i < m_meters.size(); ++i)
        setMeterOn(i, SwitchVariant(0));
    emit showWidget(false);
}

void EMIMeterConfig::meterDetectorSelSlot(int index)
{
    const int i = selectedPosition();
    if (!isMeter(i))
        return;
    setMeterDetector(i, index);
    sendDetector(i);
}

void EMIMeterConfig::meterLimitSwitchSlot(bool on)
{
    setMeterLimitOn(selectedPosition(), SwitchVariant(on ? 1 : 0));
}

void EMIMeterConfig::meterLimitValueStepSlot(bool up)
{
    const int i = selectedPosition();
    if (!isMeter(i) || !m_modeData || !m_modeData->ampt)
        return;
    AmptVariant level = m_meters.at(i)->limitValue();
    m_modeData->ampt->stepLevel(level, up);
    setMeterLimitValue(i, level);
}

void EMIMeterConfig::meterLimitValueWheelSlot(int count)
{
    const int i = selectedPosition();
    if (!isMeter(i) || !m_modeData || !m_modeData->ampt)
        return;
    // Up to 10 counts either way pass unchanged; 11 becomes 110 and -11 becomes -110.
    const int counts = std::abs(count) <= fastWheelCounts ? count : count * 10;
    AmptVariant level = m_meters.at(i)->limitValue();
    m_modeData->ampt->wheelLevel(level, counts);
    setMeterLimitValue(i, level);
}

void EMIMeterConfig::meterLimitValueInputSlot(QString value, signed char unit)
{
    AmptVariant level;
    // Text that does not parse leaves the stored limit alone, yet showSignal is still emitted.
    if (level.fromString(value, unit))
        setMeterLimitValue(selectedPosition(), level);
    else
        emit showSignal();
}

void EMIMeterConfig::meterLimitValueInputSlot(QString value)
{
    meterLimitValueInputSlot(value, -1);
}

void EMIMeterConfig::resetMaxHold()
{
    for (EMIMeterMeasure *meter : qAsConst(m_meters))
        meter->resetMaxHold();
    // Emitted once, after every meter has been reset.
    emit readingsCleared();
}
