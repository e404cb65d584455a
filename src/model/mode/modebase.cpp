/*
 * Joins the setting groups, traces and markers of one mode and carries values between them, the
 * panel and the instrument. Device replies enter at applyDeviceValue, which parses each one,
 * checks it against the device's range and hands it to a group's setter. User input enters at the
 * slots, which act on the selected trace or marker and, where a command is due from here, send it
 * through sendCommand. Groups, trace container and antenna line may each be absent, so the
 * accessors return null and callers test for it. installGroups has to run before the settings can
 * take presets or replies.
 */
#include "model/mode/modebase.h"

#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/plot/amptparams.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/sysmodevariant.h"
#include "core/values/timevariant.h"
#include "core/widgets/colorchooser.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/antennaline.h"
#include "model/mode/basetracedata.h"
#include "model/mode/modemarker.h"
#include "model/settings/commandrelay.h"
#include "model/settings/devicereplyrange.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/settingnumbers.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int emiSystemMode = 3;
constexpr int quasiPeakDetector = 6;
constexpr int dbuvUnit = 4;
constexpr int dbuvPerMetreUnit = 10;
constexpr int avgSizeStep = 10;
constexpr double peakNdbStepDb = 10.0;

// A reply outside what the device can be set to is no setting of it,
// whatever it reads as: a setter's clamp would turn it into a value the
// instrument never reported. It is dropped and logged like one that does
// not read.
void refuseReply(quint64 code, const QString &reply)
{
    // The code is logged in hexadecimal, and the reply is cut to 80 characters so that a long
    // garbled answer cannot flood the log.
    qWarning().noquote() << "[ModeBase] reply refused:" << QString::number(code, 16)
                         << reply.left(80);
}

// The marker X argument: zeros kept, no blanks ("1.500000000GHz").
QString markerFrequencyText(double hz)
{
    QString text = FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.remove(blanks);
    return text;
}

// A bare base-10 number of at most 16 bits, blanks around it allowed.
bool readShort(const QString &text, qint16 *value)
{
    bool ok = false;
    // toShort fails outside -32768 to 32767, so "40000" is refused rather than wrapped. On failure
    // *value keeps what the caller put there.
    const qint16 n = text.trimmed().toShort(&ok, 10);
    if (ok)
        *value = n;
    return ok;
}

} // namespace

ModeBase::ModeBase(QObject *parent) : SpectrumBase(parent), m_pendingAmptParams(new AmptParams())
{
}

ModeBase::~ModeBase()
{
    delete m_antennaLine;
    // Deleting the container does not delete the traces: it holds plain pointers to children of
    // the controller.
    delete m_traceData;
    delete m_spectrumData;
    delete m_pendingAmptParams;
}

QString ModeBase::presetFault(const char *block) const
{
    Q_UNUSED(block)
    return QString();
}

// Null until installGroups has filled m_spectrumData; the same holds for the three accessors
// below.
Ampt *ModeBase::ampt() const
{
    return m_spectrumData ? m_spectrumData->ampt : nullptr;
}

Frequency *ModeBase::frequency() const
{
    return m_spectrumData ? m_spectrumData->frequency : nullptr;
}

BaseBW *ModeBase::bandwidth() const
{
    return m_spectrumData ? m_spectrumData->bandwidth : nullptr;
}

Sweep *ModeBase::sweep() const
{
    return m_spectrumData ? m_spectrumData->sweep : nullptr;
}

BaseTrace *ModeBase::currentTrace() const
{
    return m_traceData ? m_traceData->currentTrace() : nullptr;
}

BaseTrace *ModeBase::trace(int i) const
{
    return m_traceData ? m_traceData->trace(i) : nullptr;
}

QVector<BaseTrace *> ModeBase::traces() const
{
    return m_traceData ? m_traceData->traces() : QVector<BaseTrace *>();
}

ModeMarker *ModeBase::marker(int i) const
{
    return i >= 0 && i < m_markers.size() ? m_markers.at(i) : nullptr;
}

bool ModeBase::isRadiationMeasEnabled() const
{
    // Both parts are tested because setAntennaLine can take the line away while the switch still
    // stands on.
    return m_radiationMeas.isOn() && m_antennaLine;
}

// Searches the marker lists of the traces in order and returns the first match, or -1 when no
// trace carries the marker. Unlike marker(), it does not check i, which must be a valid marker
// index. found may be null.
int ModeBase::traceIndexOfMarker(int i, bool *found) const
{
    const PlacedMarker *placed = m_markers.at(i);
    const QVector<BaseTrace *> all = traces();
    for (int k = 0; k < all.size(); ++k) {
        // The cast only matches the pointer type of the list; the marker is compared by address
        // and not modified.
        if (all.at(k)->markerList().contains(const_cast<PlacedMarker *>(placed))) {
            if (found)
                *found = true;
            return k;
        }
    }
    if (found)
        *found = false;
    return -1;
}

void ModeBase::installStandardGroups()
{
    auto *frequency = new Frequency(this);
    auto *ampt = new Ampt(this);
    auto *bandwidth = new Bandwidth(this);
    installGroups(frequency, ampt, bandwidth, new Sweep(this));
}

// Takes the four groups a mode works with and makes them receivers of incoming data, with their
// commands relayed through this object. Call it once per mode: m_receivers is appended to, so a
// second call would leave the earlier groups receiving as well.
void ModeBase::installGroups(Frequency *frequency, Ampt *ampt, BaseBW *bandwidth, Sweep *sweep)
{
    auto *groups = new BaseSpectrumData;
    groups->frequency = frequency;
    groups->ampt = ampt;
    groups->bandwidth = bandwidth;
    groups->sweep = sweep;
    m_spectrumData = groups;
    const QList<SpectrumBase *> standard = {groups->frequency, groups->ampt, groups->bandwidth,
                                            groups->sweep};
    m_receivers << standard;
    for (SpectrumBase *group : standard)
        relayCommands(group, this);
}

// Takes ownership of line and deletes the one held before. Null is allowed and leaves the mode
// without a line, which also makes isRadiationMeasEnabled false.
void ModeBase::setAntennaLine(AntennaLine *line)
{
    // Without this test, setting the same line again would delete it and then keep the dangling
    // pointer.
    if (line == m_antennaLine)
        return;
    delete m_antennaLine;
    m_antennaLine = line;
}

// ---- virtual operations

void ModeBase::preset()
{
    if (Frequency *f = frequency())
        f->preset();
    if (Ampt *a = ampt())
        a->preset();
    if (BaseBW *bw = bandwidth())
        bw->preset();
    if (Sweep *s = sweep())
        s->preset();
    presetTraces();
    presetMarkers();
}

void ModeBase::restartTraces()
{
    // The guard lives until the function returns, so every restart in the loop happens under it.
    // restartTracesNoPause runs the same loop without it.
    RealtimePauseGuard pause;
    for (BaseTrace *t : traces()) {
        if (!t->isBlank())
            t->restart();
    }
}

void ModeBase::restartTracesNoPause()
{
    for (BaseTrace *t : traces()) {
        if (!t->isBlank())
            t->restart();
    }
}

void ModeBase::presetMarkers()
{
    for (ModeMarker *m : m_markers)
        m->preset();
}

QStringList ModeBase::unitNames() const
{
    return QStringList();
}

// Dispatches on the query code: each case checks that its group exists, parses the reply and
// passes it to the setter. A reply for an absent group is dropped without a log entry, and channel
// plays no part.
void ModeBase::applyDeviceValue(quint64 code, QString reply, quint16 channel)
{
    Q_UNUSED(channel)
    Frequency *freq = frequency();
    Ampt *amp = ampt();
    BaseBW *bw = bandwidth();
    Sweep *swp = sweep();

    const auto frequencyValue = [&reply] {
        FreqVariant value;
        // A reply that is no number stays the invalid value the setters reject.
        if (!value.fromString(reply, FreqVariant::Hz))
            return FreqVariant();
        return value;
    };
    // A number the device can hold for this query, or the reply is refused
    // and logged: a setting never stores what the device cannot be set to.
    const auto withinDevice = [code, &reply](const QVariant &value) {
        double number = 0.0;
        // The order matters: number is only compared once settingNumber has filled it. Cases whose
        // parse failed pass a default value in here on purpose, so that unreadable and
        // out-of-range replies are logged in one place. Replies refused by readSwitch are not
        // logged.
        if (value.isValid() && settingNumber(value, &number) &&
            DeviceReplyRange::contains(code, number))
            return true;
        refuseReply(code, reply);
        return false;
    };
    // Two-state replies that name neither state are dropped: a switch has
    // no invalid value, and a garbled answer must not flip it.
    const auto readSwitch = [&reply](SwitchVariant &value) { return value.fromString(reply); };

    switch (code) {
    case ScpiCode::FreqCenterQuery:
    case ScpiCode::FreqStartQuery:
    case ScpiCode::FreqStopQuery: {
        if (!freq)
            break;
        const FreqVariant value = frequencyValue();
        // The limits are looked up by code, so centre, start and stop share this check yet each is
        // held to the range of its own query.
        if (!withinDevice(value))
            break;
        if (code == ScpiCode::FreqCenterQuery)
            freq->setCenter(value);
        else if (code == ScpiCode::FreqStartQuery)
            freq->setStart(value);
        else
            freq->setStop(value);
        break;
    }
    case ScpiCode::FrequencyCenterStepAutoQuery: {
        AutoVariant on;
        if (freq && readSwitch(on))
            freq->setStepAuto(on);
        break;
    }
    case ScpiCode::DisplayWindowTraceXOffsetQuery:
        if (freq) {
            const FreqVariant value = frequencyValue();
            if (withinDevice(value))
                freq->setOffset(value);
        }
        break;
    case ScpiCode::FrequencyReferenceQuery: {
        IntExtVariant reference;
        if (freq && readSwitch(reference))
            freq->setReference(reference);
        break;
    }
    case ScpiCode::DisplayWindowXSpacingQuery: {
        ScaleTypeVariant scale;
        if (freq && readSwitch(scale))
            freq->setScaleType(scale);
        break;
    }
    case ScpiCode::SenseFrequencyCenterStepQuery:
    case ScpiCode::SpanQuery:
        if (freq) {
            const FreqVariant value = frequencyValue();
            // Leaves the switch, so neither span nor step is touched by a refused reply.
            if (!withinDevice(value))
                break;
            if (code == ScpiCode::SpanQuery)
                freq->setSpan(value);
            else
                freq->setStep(value);
        }
        break;
    case ScpiCode::UnitPowerQuery:
        if (amp) {
            const int unit = Ampt::unitFromReply(reply);
            // A negative result is not a unit index; it is not applied and the unit in force
            // stays.
            if (unit >= 0)
                amp->setUnitIndex(unit);
        }
        break;
    case ScpiCode::AttenuationQuery:
        if (amp) {
            AttVariant attenuation;
            if (!attenuation.fromString(reply))
                attenuation = AttVariant();
            // The group is told of a refusal too, as the sweep is for its time further down. The
            // other numeric cases simply keep the value they have.
            if (withinDevice(attenuation))
                amp->setReportedAttenuation(attenuation);
            else
                amp->refuseReportedAttenuation();
        }
        break;
    case ScpiCode::AttenuationAutoQuery: {
        AutoVariant on;
        if (amp && readSwitch(on))
            amp->setReportedAttenuationAuto(on);
        break;
    }
    case ScpiCode::DisplayWindowTraceYPdivisionQuery:
        if (amp) {
            DecibelVariant div;
            if (!div.fromString(reply))
                div = DecibelVariant();
            if (withinDevice(div))
                amp->setScaleDiv(div);
        }
        break;
    case ScpiCode::DisplayWindowYSpacingQuery: {
        // The scale alone: the unit has its own query, answered before this one.
        ScaleTypeVariant scale;
        if (amp && readSwitch(scale))
            amp->setScaleTypeOnly(scale);
        break;
    }
    case ScpiCode::DisplayWindowYRlevelOffsetQuery:
        if (amp) {
            DecibelVariant offset;
            if (!offset.fromString(reply))
                offset = DecibelVariant();
            if (withinDevice(offset))
                amp->setRefOffset(offset);
        }
        break;
    case ScpiCode::RefLevelQuery:
        if (amp) {
            // The instrument answers a bare number in its current unit.
            const QString text =
                QStringLiteral("%1 %2").arg(reply.trimmed(), AmptVariant::unitName(amp->unitIndex()));
            bool ok = false;
            // The text now carries a unit: a reply of "-10.0" with dBm in force is read as "-10.0
            // dBm". The unit index must therefore be current before this reply arrives, or the
            // number is taken in the wrong unit.
            const AmptVariant level(text.trimmed(), &ok);
            // This parser reports failure through ok, so the refusal is logged here and
            // withinDevice only sees levels that could be read.
            if (!ok) {
                refuseReply(code, reply);
                break;
            }
            if (!withinDevice(level))
                break;
            amp->setRefLevel(level);
        }
        break;
    case ScpiCode::PowerGainAutoQuery: {
        SwitchVariant on;
        if (amp && readSwitch(on))
            amp->setReportedPreamp(on);
        break;
    }
    case ScpiCode::RbwQuery:
        if (bw) {
            const FreqVariant value = frequencyValue();
            if (withinDevice(value))
                bw->setRbwShown(value, true);
        }
        break;
    case ScpiCode::BwidthAutoQuery: {
        AutoVariant on;
        if (bw && readSwitch(on))
            bw->setRbwAuto(on);
        break;
    }
    case ScpiCode::BwidthVideoQuery:
        if (bw) {
            const FreqVariant value = frequencyValue();
            if (withinDevice(value))
                bw->setVbwShown(value, true);
        }
        break;
    case ScpiCode::BwidthVideoAutoQuery: {
        AutoVariant on;
        if (bw && readSwitch(on))
            bw->setVbwAuto(on);
        break;
    }
    case ScpiCode::SweepTimeQuery:
        if (swp) {
            TimeVariant time;
            if (!time.fromString(reply, 2))
                time = TimeVariant();
            if (withinDevice(time))
                swp->setTimeValue(time, true);
            else
                swp->refuseReportedTime();
        }
        break;
    case ScpiCode::SweepTimeAutoQuery: {
        AutoVariant on;
        if (swp && readSwitch(on))
            swp->applyAutoState(on);
        break;
    }
    case ScpiCode::ContinuousQuery: {
        SweepModeVariant continuous;
        // The reply tells whether sweeping is continuous while the setter asks for single, hence
        // the negation: continuous on becomes single off.
        if (swp && readSwitch(continuous))
            swp->setSingleAndShow(!continuous.isOn());
        break;
    }
    case ScpiCode::SweepPointsQuery: {
        bool ok = false;
        // Only whole numbers are read: "1001" passes, while "1001.5" fails the conversion and is
        // refused below.
        const qint64 points = reply.trimmed().toLongLong(&ok, 10);
        if (!swp)
            break;
        if (!ok || !DeviceReplyRange::contains(code, double(points)))
            refuseReply(code, reply);
        else
            swp->setReportedPoints(points);
        break;
    }
    default:
        // Codes not listed above are ignored without a log entry.
        break;
    }
}

// ---- operations

void ModeBase::applyAmptParams(const AmptParams &params)
{
    if (Ampt *a = ampt())
        a->applyParams(params);
}

void ModeBase::presetTraces()
{
    for (BaseTrace *t : traces())
        t->preset();
}

// This and the next two slots address trace i whatever trace is selected, and do nothing when
// trace() finds none. state is cast unchecked, so the caller must pass a StateType value.
void ModeBase::traceStateSlot(int i, int state)
{
    if (BaseTrace *t = trace(i))
        t->stateSwitchSlot(static_cast<StateTraceVariant::StateType>(state));
}

void ModeBase::traceDetectorSlot(int i, const DetectVariant &detector)
{
    if (BaseTrace *t = trace(i))
        t->detectSwitchSlot(detector);
}

void ModeBase::traceAvgSizeSlot(int i, int n)
{
    if (BaseTrace *t = trace(i))
        t->avgSizeSlot(n);
}

void ModeBase::setTracePeakExcursion(const DecibelVariant &excursion)
{
    if (BaseTrace *t = currentTrace())
        t->setPeakExcursion(excursion);
}

// Sets the switch first, since the unit chosen below depends on it. Without an antenna line a
// request to switch on ends as off. showSignal is emitted in either case, so a listener can show
// the state that was really kept.
void ModeBase::setRadiationMeas(const SwitchVariant &value)
{
    m_radiationMeas.setOn(m_antennaLine ? value.isOn() : false);
    // The mode is the application's current one, not a property of this object. In other modes the
    // switch changes but unit and traces stay.
    if (Setting::currentMode().mode() == emiSystemMode) {
        // Runs on every call, even when the switch did not change, so a unit chosen in between is
        // replaced by index 10 when on and 4 when off.
        if (Ampt *a = ampt())
            a->setUnitIndex(m_radiationMeas.isOn() ? dbuvPerMetreUnit : dbuvUnit);
        for (BaseTrace *t : traces()) {
            // Restarted after the unit is set, so that the traces begin anew under it; blank ones
            // are left alone.
            if (!t->isBlank())
                t->restart();
        }
    }
    emit showSignal();
}

void ModeBase::refreshAntennaLine()
{
    if (m_antennaLine)
        m_antennaLine->invalidateCache();
}

void ModeBase::sendCommand(const QString &text)
{
    emit send(Content{0, 0, text});
}

// ---- slots

void ModeBase::onReceived(Content data)
{
    // Every receiver gets the same data, in the order of registration; nothing is filtered here.
    for (SpectrumBase *receiver : m_receivers)
        receiver->onReceived(data);
}

void ModeBase::traceStateSwitchSlot(int type)
{
    if (BaseTrace *t = currentTrace())
        t->stateSwitchSlot(static_cast<StateTraceVariant::StateType>(type));
}

void ModeBase::traceDetectSwitchSlot(int type)
{
    BaseTrace *t = currentTrace();
    // The quasi-peak number is ignored here, whereas traceDetectorSlot passes on whichever
    // detector it is given.
    if (!t || type == quasiPeakDetector)
        return;
    const int state = t->state().type();
    // A blank trace is not drawn and a viewed one is held, so neither has its detector changed
    // from this slot.
    if (state == StateTraceVariant::Blank || state == StateTraceVariant::View)
        return;
    t->detectSwitchSlot(DetectVariant(type));
}

void ModeBase::traceAvgSizeInputSlot(QString value)
{
    BaseTrace *t = currentTrace();
    qint16 n = 0;
    // Text that is not a 16-bit whole number is ignored and the present size stays.
    if (!t || !readShort(value, &n))
        return;
    t->setAvgSize(n);
    // The size is read back from the trace, so the instrument is sent the value the trace holds
    // even if the setter adjusted the one typed.
    sendCommand(scpiAverageCountCmd(QString::number(t->avgSize()), t->index()));
}

// Steps go through the input slot as text, so typed and stepped sizes share one path of parsing,
// setting and sending. From 100, a step up passes "110"; a sum beyond 32767 fails readShort and
// changes nothing.
void ModeBase::traceAvgSizeStepSlot(bool up)
{
    if (BaseTrace *t = currentTrace())
        traceAvgSizeInputSlot(QString::number(t->avgSize() + (up ? avgSizeStep : -avgSizeStep)));
}

void ModeBase::traceAvgSizeWheelSlot(int count)
{
    if (BaseTrace *t = currentTrace())
        traceAvgSizeInputSlot(QString::number(t->avgSize() + count));
}

void ModeBase::traceColorSlot()
{
    BaseTrace *t = currentTrace();
    if (!t)
        return;
    const auto *shown = qobject_cast<Trace *>(t);
    // A Trace knows its own colour; for other kinds of trace the colour comes from the user
    // colours by index.
    const QColor initial = shown ? shown->color() : traceColor(t->colorIndex());
    const QColor chosen = ColorChooser::getColor(initial);
    // An invalid colour means that none was chosen, so nothing is stored or announced.
    if (!chosen.isValid())
        return;
    // The trace index counts from 1 and the colour index from 0, so trace 1 writes colour 0.
    // Listeners of traceColorChanged get the 0-based number.
    const int colourIndex = int(t->index()) - 1;
    setTraceColor(colourIndex, chosen);
    emit traceColorChanged(colourIndex);
}

// Makes the marker current and remembers the trace that carries it, on which
// markerTracePeakNdbSlot works later. If no trace carries the marker, or its carrier is not a
// Trace, m_markerTrace keeps its earlier value.
void ModeBase::markerSelectSlot(int index)
{
    if (index < 0 || index >= m_markers.size())
        return;
    m_currentMarker = m_markers.at(index);
    PlacedMarker *placed = m_currentMarker;
    for (BaseTrace *t : traces()) {
        if (t->markerList().contains(placed)) {
            if (auto *carrier = qobject_cast<Trace *>(t))
                m_markerTrace = carrier;
            break;
        }
    }
    emit showSignal();
}

void ModeBase::markerStateSlot(int index)
{
    if (m_currentMarker)
        m_currentMarker->switchState(index);
}

void ModeBase::markerContinuePeakSlot(bool value)
{
    if (m_currentMarker)
        m_currentMarker->switchPeakSearch(value);
}

void ModeBase::markerUpdateSwitchSlot(bool value)
{
    if (m_currentMarker)
        m_currentMarker->setUpdate(value);
}

// Guards the marker frequency slots. True guarantees that both m_currentMarker and frequency() are
// non-null, which those slots rely on when they use them unchecked. In zero span the X axis is
// time, so there is no frequency to move along.
bool ModeBase::markerMovable() const
{
    const Frequency *f = frequency();
    if (!m_currentMarker || !f || f->isZeroSpan())
        return false;
    const int state = m_currentMarker->state();
    return state == 1 || state == 2;
}

// Call only after markerMovable() returned true, since the marker is used without a check. Marker
// and command both get hz as asked; nothing is read back from the marker in between.
void ModeBase::moveCurrentMarker(double hz)
{
    m_currentMarker->setFreqInput(FreqVariant(hz, FreqVariant::Hz));
    sendCommand(scpiMarkerXCmd(markerFrequencyText(hz), m_currentMarker->markerNumber()));
}

void ModeBase::markerInputSlot(QString value, signed char unit)
{
    if (!markerMovable())
        return;
    FreqVariant f;
    if (!f.fromString(value, unit)) {
        // Unreadable input moves nothing and sends nothing; the marker is only asked to refresh
        // its display.
        m_currentMarker->refreshDisplay();
        return;
    }
    moveCurrentMarker(f.toDouble());
}

void ModeBase::markerInputSlot(QString value)
{
    markerInputSlot(value, 0);
}

void ModeBase::markerStepSlot(bool up)
{
    if (!markerMovable())
        return;
    const double step = frequency()->step().toDouble();
    // Steps start from the marker's point frequency: at 1 GHz with a step of 1 MHz, up asks for
    // 1.001 GHz.
    moveCurrentMarker(m_currentMarker->pointFrequency() + (up ? step : -step));
}

void ModeBase::markerWheelSlot(int count)
{
    if (!markerMovable())
        return;
    const double step = frequency()->step().toDouble();
    // The sign of count gives the direction: at 1 GHz with a 1 MHz step, a count of -3 asks for
    // 0.997 GHz.
    moveCurrentMarker(m_currentMarker->pointFrequency() + count * step);
}

// Works on the trace of the selected marker, which need not be the current trace that
// peakNdbInputSlot changes.
void ModeBase::markerTracePeakNdbSlot(QString value)
{
    if (!m_markerTrace)
        return;
    DecibelVariant excursion;
    if (!excursion.fromString(value))
        return;
    m_markerTrace->setPeakExcursion(excursion);
    // Sends the excursion read back from the trace, so the command matches what was stored there.
    sendCommand(scpiPeakExcursionCmd(m_markerTrace->peakExcursion().toString(),
                                     m_markerTrace->index()));
}

void ModeBase::peakNdbInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    DecibelVariant excursion;
    if (excursion.fromString(value))
        setTracePeakExcursion(excursion);
}

void ModeBase::peakNdbInputSlot(QString value)
{
    peakNdbInputSlot(value, 0);
}

void ModeBase::peakNdbStepSlot(bool up)
{
    // The start value comes from the current marker and the result goes to the current trace, so
    // both are needed. An excursion of 6 dB becomes 16 dB on a step up; the wheel slot below adds
    // 1 dB per count.
    if (m_currentMarker)
        setTracePeakExcursion(DecibelVariant(m_currentMarker->peakExcursionDb() +
                                             (up ? peakNdbStepDb : -peakNdbStepDb)));
}

void ModeBase::peakNdbWheelSlot(int count)
{
    if (m_currentMarker)
        setTracePeakExcursion(DecibelVariant(m_currentMarker->peakExcursionDb() + count));
}

// Like the peak slots that follow, this only forwards to the current marker and does nothing when
// none is selected.
void ModeBase::markerToCenterSlot()
{
    if (m_currentMarker)
        m_currentMarker->toCenter();
}

void ModeBase::markerPeakLeft()
{
    if (m_currentMarker)
        m_currentMarker->peakLeft();
}

void ModeBase::markerPeakRight()
{
    if (m_currentMarker)
        m_currentMarker->peakRight();
}

void ModeBase::markerPeakNext()
{
    if (m_currentMarker)
        m_currentMarker->peakNext();
}

void ModeBase::markerPeakPeak()
{
    if (m_currentMarker)
        m_currentMarker->peakPeak();
}

// Sets each marker to state 0 here, then sends a single command for all of them. m_currentMarker
// stays selected, but markerMovable refuses a marker in that state.
void ModeBase::markerAllOffSlot()
{
    for (ModeMarker *m : m_markers)
        m->setState(0);
    sendCommand(scpiMarkerAllOffCmd());
}

void ModeBase::onMarkerPeakSearchChanged(ModeMarker *marker)
{
    // Changes of other markers are not passed on. The null test is needed because a null marker
    // would otherwise equal m_currentMarker while none is selected.
    if (marker && marker == m_currentMarker)
        emit markerPeakSearchChanged();
}

void ModeBase::radiationAntMenuSlot(int index)
{
    // Index 0 means off and any other index on. Going through setRadiationMeas keeps the rule that
    // the measurement stays off without an antenna line.
    setRadiationMeas(RadiationMeasVariant(index != 0 ? 1 : 0));
}
