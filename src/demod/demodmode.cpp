/*
 * Runs the analog demodulation mode: it builds the settings groups, the time axis, the trigger and
 * one measurement each for AM, FM and PM, and passes every accepted waveform to the current one. A
 * change of type, carrier or bandwidth in force restarts the statistics of all three. User slots
 * apply a setting first and then emit the matching SCPI command, while values reported by the
 * instrument are only applied. A single sweep or a captured single trigger holds the result, and
 * noteHold announces when that begins or ends. Presets go through a DemodParams record at a fixed
 * region of the user parameter block.
 */
#include "demod/demodmode.h"

#include "core/device/devicelimits.h"
#include "core/plot/amptparams.h"
#include "core/style/usercolors.h"
#include "core/values/freqvariant.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodinput.h"
#include "demod/demodparams.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodsweep.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamlayout.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>
#include <cstring>

namespace {

// Despite its name, the reply to this query tells which of the three types is on.
constexpr quint64 typeQuery = ScpiCode::DemodAmStateQuery;

// A carrier or bandwidth from a preset file: a finite number of Hz above 0.
bool usableHz(double hz)
{
    // NaN already fails the comparison with 0; isfinite is needed to keep infinity out.
    return std::isfinite(hz) && hz > 0;
}

} // namespace

DemodMode::DemodMode(QObject *parent)
    : ModeBase(parent), m_points(DeviceLimits::DEMOD_SWEEP_POINT), m_data(new ModulationData)
{
    // Both pointers name the same bundle, so there is one set of data to keep up to date.
    m_spectrumData = m_data;
    m_data->ampt = new Ampt(this);
    m_data->frequency = new Frequency(this);
    m_data->setDemodBw(new DemodBw(this));
    m_data->setDemodSweep(new DemodSweep(this));
    m_receivers = {m_data->ampt, m_data->frequency, m_data->demodBw(), m_data->demodSweep()};

    // Order matters: the trigger is given the time axis, and the measurements keep pointers to
    // both.
    m_timeAxis = new DemodTimeAxis(this);
    m_trigger = new DemodTrigger(m_timeAxis, this);
    m_am = new DemodAM(m_data, m_trigger, m_timeAxis, this);
    m_fm = new DemodFM(m_data, m_trigger, m_timeAxis, this);
    m_pm = new DemodPM(m_data, m_trigger, m_timeAxis, this);
    m_am->setType(AM);
    m_fm->setType(FM);
    m_pm->setType(PM);
    m_am->setColorIndex(0);
    m_fm->setColorIndex(1);
    m_pm->setColorIndex(2);
    connect(m_timeAxis, &DemodTimeAxis::divChanged, this, &DemodMode::onTimeAxisDivChange);
    // Arming the trigger again refreshes it.
    connect(m_trigger, &SpectrumBase::showSignal, this, &DemodMode::noteHold);
    connect(m_data->demodBw(), &DemodBw::rbwChanged, this, &DemodMode::onRbwChange);
    connect(m_data->demodSweep(), &Sweep::modeChanged, this, &DemodMode::rearmSingleSweep);
    // The order must follow the type numbers, because pressType uses the type as an index here.
    m_measures = {m_am, m_fm, m_pm};
    m_currentMeasure = m_am;
    // The bandwidth the statistics belong to; onRbwChange restarts them only when the one in force
    // differs from it.
    m_statisticsRbw = demodBw()->rbw().toDouble();

    // The hub listens to the mode only.
    for (SpectrumBase *group : m_receivers) {
        connect(group, &SpectrumBase::send, this, &SpectrumBase::send);
        connect(group, &SpectrumBase::sendSync, this, &SpectrumBase::sendSync);
        connect(group, &SpectrumBase::query, this, &SpectrumBase::query);
    }
}

DemodBw *DemodMode::demodBw() const
{
    return m_data->demodBw();
}

DemodSweep *DemodMode::demodSweep() const
{
    return m_data->demodSweep();
}

double DemodMode::carrier() const
{
    return frequency()->center().toDouble();
}

void DemodMode::setCarrier(const QVariant &hz)
{
    RealtimePauseGuard pause;
    const double before = carrier();
    frequency()->setCenter(QVariant(hz));
    // Compared with what the frequency group kept, not with the request: a request that leaves the
    // centre where it was keeps the statistics.
    if (carrier() != before)
        paramReset();
}

// Makes type the current one without emitting a type command, so it also serves types reported by
// the instrument; pressType adds the command. Called with the type already set, it keeps the
// results and only applies scale and level again.
void DemodMode::setDemodType(int type)
{
    RealtimePauseGuard pause;
    const bool changed = type != m_demodType;
    if (changed) {
        for (DemodMeasure *measure : m_measures)
            measure->resetStatistics();
        // Must run before the switch below, while m_currentMeasure is still the outgoing
        // measurement whose waveform has to go.
        m_currentMeasure->clearData();
        // These two lines end both reasons for holding a result, so the new type can take
        // waveforms at once; noteHold then reports the change.
        m_trigger->setCaptured(false);
        m_singleSweepTaken = false;
        noteHold();
    }
    m_demodType = type;
    switch (type) {
    case AM:
        m_currentMeasure = m_am;
        m_trigger->setType(AM);
        // Setting the scale to its own value recomputes the axis and makes it announce itself.
        m_am->depthAxis()->setDiv(m_am->depthAxis()->div().toDouble());
        break;
    case FM:
        m_currentMeasure = m_fm;
        m_trigger->setType(FM);
        m_fm->deviationAxis()->setDiv(m_fm->deviationAxis()->div().toDouble());
        break;
    case PM:
        m_currentMeasure = m_pm;
        m_trigger->setType(PM);
        m_pm->phaseAxis()->setDiv(m_pm->phaseAxis()->div().toDouble());
        break;
    default:
        break;
    }
    // Applied again only after the trigger knows its new type.
    m_trigger->setLevel(m_trigger->level());
    // Emitted after the switch, so a listener that asks for the current measurement gets the new
    // one.
    if (changed)
        emit statisticsRestarted();
    emit showSignal();
}

void DemodMode::applyStateSwitch(const SwitchVariant &value)
{
    RealtimePauseGuard pause;
    m_spareSwitch = value;
    // Off only records the switch. On puts the type, carrier and bandwidth already in force
    // through their setters again.
    if (!m_spareSwitch.isOn())
        return;
    setDemodType(m_demodType);
    setCarrier(frequency()->center());
    demodBw()->setRbw(demodBw()->rbw());
}

void DemodMode::preset()
{
    setDemodType(AM);
    setCarrier(DeviceLimits::MAXFREQ / 2);
    // The bandwidth goes before the trigger and the time axis because a change of it sets a new
    // capture time through onRbwChange.
    demodBw()->preset();
    m_trigger->preset();
    m_timeAxis->preset();
    m_am->depthAxis()->preset();
    m_fm->deviationAxis()->preset();
    m_pm->phaseAxis()->preset();
}

void DemodMode::restartTracesNoPause()
{
    paramReset();
}

void DemodMode::restoreState(const char *block)
{
    Q_UNUSED(block)
}

void DemodMode::saveState(char *block)
{
    DemodParams record;
    record.type = m_demodType;
    record.spareSwitch = m_spareSwitch.isOn();
    record.carrier = carrier();
    record.ifBandwidth = demodBw()->rbw().toDouble();
    // Whole milliseconds plus 6: a capture time of 2500000 ns gives 2.5 + 6, stored as 8.
    // restoreRecord does not read the field, since the capture time follows from the bandwidth.
    const double field = std::trunc(m_data->captureTime().toDouble() / 1e6 + 6);
    record.captureTimeField = std::isfinite(field) ? field : 6.0;
    ampt()->getParams(record.ampt);
    frequency()->getParams(record.frequency);
    record.timeAxis = m_timeAxis->saveState();
    record.depthAxis = m_am->depthAxis()->saveState();
    record.deviationAxis = m_fm->deviationAxis()->saveState();
    record.phaseAxis = m_pm->phaseAxis()->saveState();
    record.trigger = m_trigger->saveState();
    record.write(block + UserParamLayout::DemodRegion);
}

void DemodMode::restoreParams(const char *block)
{
    restoreRecord(DemodParams::read(block + UserParamLayout::DemodRegion));
}

QString DemodMode::presetFault(const char *block) const
{
    return regionFault(block);
}

// Returns an empty string when the region may be loaded, otherwise a message naming the field that
// is out of range. The block must reach to the end of the demodulation region, as the comparison
// reads all of it.
QString DemodMode::regionFault(const char *block)
{
    // A block saved before the demodulation mode was ever opened holds the
    // region as a new block has it, whose zero carrier would not pass: such
    // files were always taken.
    static const UserParamBlock fresh;
    const char *region = block + UserParamLayout::DemodRegion;
    if (std::memcmp(region, fresh.constData() + UserParamLayout::DemodRegion,
                    size_t(UserParamLayout::DemodRegionSize)) == 0)
        return QString();
    const QString field = DemodParams::faultyField(region);
    // The same words as a refused analysis region, from the same catalogue entry.
    return field.isEmpty() ? QString()
                           : QCoreApplication::translate("AnalysePresetReader",
                                                         "预设文件中的%1超出范围，未加载")
                                 .arg(field);
}

// Applies a record in order of dependence: the type first, then carrier and bandwidth, then the
// time axis, whose capture time the bandwidth decides. The trigger comes last because a type
// change applies its level again and a new time scale its delay.
void DemodMode::restoreRecord(const DemodParams &stored)
{
    // The amplitude settings are only left in the pending store here, not applied.
    if (m_pendingAmptParams)
        *m_pendingAmptParams = stored.ampt;
    applyStateSwitch(SwitchVariant(stored.spareSwitch ? 1 : 0));
    // Takes the same path as a key press, so the type command is emitted as well.
    modeSwitchSlot(stored.type);
    // A damaged file's carrier or bandwidth (NaN, 0, negative) would reach
    // the capture time and the measurements' divisions: the settings stay.
    if (usableHz(stored.carrier))
        setCarrier(stored.carrier);
    frequency()->applyParams(stored.frequency);
    if (usableHz(stored.ifBandwidth))
        demodBw()->rbwInputSlot(FreqVariant(stored.ifBandwidth, FreqVariant::Hz).toString(true, 0),
                                FreqVariant::Hz);
    m_timeAxis->restoreState(stored.timeAxis);
    // Only the axis of the stored type is restored; the other two keep their present settings.
    switch (stored.type) {
    case AM:
        m_am->depthAxis()->restoreState(stored.depthAxis);
        break;
    case FM:
        m_fm->deviationAxis()->restoreState(stored.deviationAxis);
        break;
    case PM:
        m_pm->phaseAxis()->restoreState(stored.phaseAxis);
        break;
    default:
        break;
    }
    m_trigger->restoreState(stored.trigger);
}

void DemodMode::applyDeviceValue(quint64 code, QString reply, quint16 channel)
{
    if (code != typeQuery) {
        ModeBase::applyDeviceValue(code, reply, channel);
        return;
    }
    static const QStringList names = {QStringLiteral("AM"), QStringLiteral("FM"),
                                      QStringLiteral("PM")};
    // The position in the list is the type number, so the names must stay in this order. The match
    // is exact: "am" would be refused.
    const int type = names.indexOf(reply);
    if (type < 0) {
        qWarning().noquote() << "[DemodMode] demodulation type reply refused:" << reply.left(80);
        return;
    }
    // Not pressType, which would send the instrument's own answer back to it as a command.
    setDemodType(type);
}

Sweep *DemodMode::sweepModeGroup() const
{
    return demodSweep();
}

void DemodMode::measureWaveform(const QVector<double> &waveform)
{
    // An empty waveform does not use up a single sweep. Once one has been taken, further waveforms
    // are dropped until rearmSingleSweep or a change of type.
    if (waveform.isEmpty() || m_singleSweepTaken)
        return;
    m_currentMeasure->processWaveform(waveform);
    m_singleSweepTaken = demodSweep()->mode().isSingle();
    noteHold();
}

bool DemodMode::holdsResult() const
{
    // The second condition is the same as in DemodMeasure::isHeld, so the mode reports a hold
    // exactly when the measurement ignores waveforms for its trigger.
    return m_singleSweepTaken ||
           (m_trigger->isCaptured() && m_trigger->onState().isOn() && m_trigger->mode().isSingle());
}

void DemodMode::rearmSingleSweep()
{
    m_singleSweepTaken = false;
    noteHold();
}

void DemodMode::noteHold()
{
    // Called after anything that may change the hold; the signal goes out only when the answer
    // differs from the last one announced.
    if (holdsResult() == m_holding)
        return;
    m_holding = holdsResult();
    emit realTimeStateChanged();
}

void DemodMode::paramReset()
{
    // Clears the counts of all three types, not just the current one; the waveform on display
    // stays.
    for (DemodMeasure *measure : m_measures)
        measure->resetStatistics();
    emit statisticsRestarted();
}

void DemodMode::modeSwitchSlot(int index)
{
    if (index == AM)
        amPressSlot();
    else if (index == FM)
        fmPressSlot();
    else
        pmPressSlot();
}

void DemodMode::amPressSlot()
{
    pressType(AM);
}

void DemodMode::fmPressSlot()
{
    pressType(FM);
}

void DemodMode::pmPressSlot()
{
    pressType(PM);
}

void DemodMode::pressType(int type)
{
    setDemodType(type);
    // The type must be a valid index into m_measures. The command is emitted on every press, even
    // when the type was already set.
    emit send(Content{0, 0, scpiDemodStateCmd(m_measures.at(type)->typeName())});
}

void DemodMode::carrierStepSlot(bool up)
{
    QVariant value = frequency()->center();
    stepVariant125(value, up);
    moveCarrier(value.toDouble());
}

void DemodMode::carrierWheelSlot(int count)
{
    // One notch is one of the unit shown: at 900 MHz a count of -2 gives 898 MHz.
    const double step = DemodInput::freqWheelStep(frequency()->center());
    moveCarrier(carrier() + count * step);
}

void DemodMode::carrierInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    double hz = 0;
    // Text that is no finite number changes nothing and sends nothing.
    if (!typed.fromString(value, unit) || !DemodInput::finiteNumber(typed, &hz))
        return;
    moveCarrier(hz);
}

void DemodMode::carrierInputSlot(QString value)
{
    carrierInputSlot(value, FreqVariant::Hz);
}

void DemodMode::moveCarrier(double hz)
{
    if (!std::isfinite(hz))
        return;
    setCarrier(hz);
    // The frequency group's setter refreshes nothing; the carrier shown
    // must follow what is sent.
    emit frequency()->showSignal();
    // Comes after setCarrier because sendCarrier reads the carrier back from the frequency group,
    // so the instrument gets the value kept there, not the raw request.
    sendCarrier();
}

void DemodMode::sendCarrier()
{
    const FreqVariant centre(carrier(), FreqVariant::Hz);
    emit send(Content{0, 0, scpiDemodCarrierFreqCmd(centre.toNumberString(FreqVariant::Hz))});
}

void DemodMode::onRbwChange()
{
    // The instrument confirming the bandwidth in force changes nothing.
    const double rbw = demodBw()->rbw().toDouble();
    if (rbw != m_statisticsRbw) {
        m_statisticsRbw = rbw;
        paramReset();
    }
    // The capture time follows the requested bandwidth, while the statistics above follow the one
    // in force.
    const double requested = demodBw()->requestedRbw().toDouble();
    if (usableHz(requested)) {
        // One point is taken per period of the bandwidth: 1000 points at 1 MHz would last 1000000
        // ns. The check above keeps a zero out of this division.
        const TimeVariant capture(m_points * 1e9 / requested, TimeVariant::Ns);
        m_data->setCaptureTime(capture);
        m_timeAxis->setCaptureTime(capture.toDouble());
    }
    if (Sweep *sweepGroup = demodSweep())
        sweepGroup->setTime(sweepGroup->time());
}

double DemodMode::captureTimeNs() const
{
    const double ns = m_data ? m_data->captureTime().toDouble() : 0.0;
    // An unusable time becomes 0, so callers need only test for a value above 0.
    return std::isfinite(ns) && ns > 0 ? ns : 0.0;
}

void DemodMode::onTimeAxisDivChange()
{
    // Puts the unchanged delay through the trigger's setter again after each change of the time
    // scale.
    m_trigger->setDelay(m_trigger->delay().toDouble());
}
