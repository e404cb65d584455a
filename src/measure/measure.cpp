/*
 * Routes the mode's switches, sweeps, presets and panel edits to a set of measurement objects, and
 * holds the rules that involve more than one of them. A switch request passes takeSwitch, which
 * may refuse it; an accepted one measures at once and then signals the panels. Each sweep enters
 * through measureSweep, which runs channel power before adjacent channels, because the row of the
 * channel-power log is written by whichever of the two finishes the set. Edits only change a
 * measurement's settings; its changed signal, connected in the constructor, brings the new result.
 * Preset and load first make the retuning measurements forget the instrument settings they kept,
 * and only then touch switches.
 */
#include "measure/measure.h"

#include "core/device/devicelimits.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/values/statetracevariant.h"
#include "core/widgets/filedialogsink.h"
#include "core/widgets/messagesink.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamlayout.h"
#include "measure/acprmeasure.h"
#include "measure/harmonic.h"
#include "measure/intermoddistortion.h"
#include "measure/measurepresetjudge.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/trace/trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace L = UserParamLayout;
using namespace PresetBytes;

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(data, traces, parent), m_data(data), m_traces(traces),
      m_channelMeter(new ChannelPowerMeter(data, this)),
      m_acpr(new AdjacentChannelPower(data, this)), m_obw(new OccupiedBandwidth(data, this)),
      m_traceMath(new TraceMathMeas(traces, this)),
      m_intermod(new IntermodDistortion(data, traces, this)),
      m_threeDData(new ThreeDData(data, traces, this)),
      m_persistence(new Persistence(data, traces, this)),
      m_phaseNoise(new PhaseNoise(data, traces, this)),
      m_harmonic(new Harmonic(data, traces, this)), m_sem(new SEM(data, traces, this))
{
    // These connections pass a measurement's signal on as one of this object's own, so panels need
    // to know only this class. Slots run in the order they were connected: on a change,
    // showChannelSignal goes out before the lambda below measures again.
    connect(m_channelMeter, &ChannelPowerMeter::changed, this, &Measure::showChannelSignal);
    connect(m_channelMeter, &ChannelPowerMeter::measured, this,
            &Measure::showChannelMeasValueSignal);
    connect(m_acpr, &AdjacentChannelPower::changed, this, &Measure::showAcprSignal);
    connect(m_acpr, &AdjacentChannelPower::measured, this, &Measure::updateTableAcpr);
    connect(m_acpr, &AdjacentChannelPower::offsetsReset, this, &Measure::resetTableAcpr);
    connect(m_obw, &OccupiedBandwidth::changed, this, &Measure::showObwSignal);
    connect(m_obw, &OccupiedBandwidth::measured, this, &Measure::showObwMeasValueSignal);
    // A band or a percent changed: the sweep at hand is measured again, for
    // a held sweep brings no new one.
    connect(m_channelMeter, &ChannelPowerMeter::changed, this, [this] {
        // Calls the meter itself, not measChannelPower, so a changed band is measured again
        // without adding a row to a running log.
        if (m_channelMeter->isOn())
            m_channelMeter->measure();
    });
    connect(m_acpr, &AdjacentChannelPower::changed, this, [this] {
        // Adjacent channels have no trace or main bandwidth of their own: both come from the
        // channel meter on each pass.
        if (m_acpr->isOn())
            m_acpr->measure(m_channelMeter->trace(), m_channelMeter->bandwidth());
    });
    connect(m_obw, &OccupiedBandwidth::changed, this, [this] {
        if (m_obw->isOn())
            m_obw->measure();
    });
    m_logFolder = initialLogFolder();
    // The spectrogram's own switch slot does not touch the retuning measurements; this connection
    // does it whenever the spectrogram reports a new state.
    connect(m_threeDData, &ThreeDData::stateChanged, this, &Measure::disableDynamicMeasurements);
    connect(m_harmonic, &Harmonic::query, this, &Measure::query);
    connect(m_phaseNoise, &PhaseNoise::send, this, &Measure::send);
    // The three retune the instrument each to its own settings: one going on
    // switches the others off first, so that their panels and locks follow
    // and each gives the instrument back before the next one keeps it.
    connect(m_harmonic, &Harmonic::switchingOn, this, [this] {
        m_phaseNoise->setState(false);
        m_sem->setSemState(SwitchVariant(0));
    });
    connect(m_phaseNoise, &PhaseNoise::switchingOn, this, [this] {
        m_harmonic->setState(SwitchVariant(0));
        m_sem->setSemState(SwitchVariant(0));
    });
    connect(m_sem, &SEM::switchingOn, this, [this] {
        m_phaseNoise->setState(false);
        m_harmonic->setState(SwitchVariant(0));
    });
}

QString Measure::initialLogFolder() const
{
    const QString stored =
        SettingsStore::read(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                            QString::fromLatin1(SettingKeys::PathKey))
            .toString();
    // A remembered folder may have been deleted, or may sit on a drive that is no longer there.
    // The program's own folder then takes its place for this run, and the stored setting is left
    // as it is.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return QCoreApplication::applicationDirPath();
}

// ---- traces and switches

void Measure::setChannelPowerTrace(Trace *trace)
{
    m_channelMeter->setTrace(trace);
}

void Measure::setObwTrace(Trace *trace)
{
    m_obw->setTrace(trace);
}

void Measure::setToiTrace(Trace *trace)
{
    m_intermod->setTargetTrace(trace);
}

void Measure::followCurrentTrace(Trace *trace)
{
    // The trace is handed on unchecked, blank or null included; only the selection slots filter
    // through selectableTrace. Adjacent channels need no call here, since they read the channel
    // meter's trace.
    setChannelPowerTrace(trace);
    setObwTrace(trace);
    setToiTrace(trace);
}

SwitchVariant Measure::phaseNoiseState() const
{
    return m_phaseNoise->state();
}

bool Measure::traceMathState() const
{
    return m_traceMath->isMathOn();
}

bool Measure::isCurrentTraceBlank() const
{
    const Trace *current = m_traces ? m_traces->currentTrace() : nullptr;
    // With no container or no current trace the answer is false, so takeSwitch refuses only for a
    // trace that exists and is blank.
    return current && current->isBlank();
}

Trace *Measure::selectableTrace(int index) const
{
    Trace *trace = m_traces ? m_traces->trace(index) : nullptr;
    if (!trace || trace->state().type() == StateTraceVariant::Blank)
        return nullptr;
    return trace;
}

// Traced by cases: off requested while off returns false and changes nothing; on requested while
// already on returns true, so the caller's switching-on steps run again; on requested over a blank
// trace stores off, even if the switch was on, and returns false. An accepted request is stored as
// plain 1 or 0.
bool Measure::takeSwitch(SwitchVariant &stored, const SwitchVariant &requested)
{
    if (requested.isOn() && isCurrentTraceBlank()) {
        stored = SwitchVariant(0);
        return false;
    }
    if (!requested.isOn() && !stored.isOn())
        return false;
    stored = SwitchVariant(requested.isOn() ? 1 : 0);
    return true;
}

template <typename Measurement>
bool Measure::takeSwitch(Measurement *measurement, const SwitchVariant &requested)
{
    SwitchVariant stored = measurement->state();
    const bool follows = takeSwitch(stored, requested);
    // Written back even when the request is refused, because a refusal over a blank trace must
    // still leave the measurement off. The work is done on a copy, since the measurement gives its
    // state out only through state() and setState().
    measurement->setState(stored);
    return follows;
}

void Measure::setChannelPowerState(const SwitchVariant &state)
{
    if (!takeSwitch(m_channelMeter, state))
        return;
    if (state.isOn()) {
        // Comes before the bandwidth and the measuring: a retuning measurement going off gives its
        // kept settings back to the instrument, and done later that could undo the span set below.
        disableDynamicMeasurements();
        // Sets the bandwidth to the value it already has. The point is the side effect: as this is
        // not a drag, a span too narrow for the band is widened before the first measurement.
        setChannelBw(m_channelMeter->bandwidth(), false);
        measChannelPower();
    }
    emit showChannelWidget(state.isOn());
    emit showChannelSignal();
}

void Measure::setAcprState(const SwitchVariant &state)
{
    if (!takeSwitch(m_acpr, state))
        return;
    if (state.isOn()) {
        m_acpr->fitSpan();
        measAcprPower();
        disableDynamicMeasurements();
    }
    emit showAcprSignal();
    // The table is reset after every accepted switch, off as well as on, so no powers of an
    // earlier run stay in it.
    emit resetTableAcpr();
}

void Measure::setObwState(const SwitchVariant &state)
{
    if (!takeSwitch(m_obw, state))
        return;
    if (state.isOn())
        measObwPercent();
    disableDynamicMeasurements();
    emit showObwWidget(state.isOn());
    emit showObwSignal();
}

void Measure::setTimeSpectrumState(const SwitchVariant &state)
{
    if (!takeSwitch(m_timeSpectrumState, state))
        return;
    // Runs for both directions of the switch; a request that changes nothing has already returned
    // above.
    disableDynamicMeasurements();
    emit showTimeSpeWidget(state.isOn());
    emit showSignal();
}

void Measure::disableDynamicMeasurements()
{
    // Called from several paths, often with all three already off. The switchingOn handlers let
    // one run at a time, so normally no more than one of these calls has something to undo.
    m_phaseNoise->setState(false);
    m_harmonic->setState(SwitchVariant(0));
    m_sem->setSemState(SwitchVariant(0));
}

void Measure::channelPowerSwitchSlot(bool value)
{
    setChannelPowerState(SwitchVariant(value ? 1 : 0));
    // ACPR follows channel power only if an offset is on: with value true and no offset on,
    // channel power goes on and ACPR is asked to go off. Channel power comes first because ACPR
    // measures with its trace and bandwidth.
    setAcprState(SwitchVariant(value && anyAcprOffsetOn() ? 1 : 0));
}

void Measure::channelPowerSelectTraceSlot(int index)
{
    Trace *trace = selectableTrace(index);
    if (!trace || trace == m_channelMeter->trace())
        return;
    m_channelMeter->setTrace(trace);
    emit showChannelSignal();
}

void Measure::obwSwitchSlot(bool value)
{
    setObwState(SwitchVariant(value ? 1 : 0));
}

void Measure::obwSelectTraceSlot(int index)
{
    if (Trace *trace = selectableTrace(index))
        m_obw->setTrace(trace);
    // Sent even when the index was refused, so listeners can read again which trace is in use.
    emit showObwSignal();
}

void Measure::timeSpectrumSwitchSlot(bool value)
{
    setTimeSpectrumState(SwitchVariant(value ? 1 : 0));
}

void Measure::threeSpectrumSwitchSlot(bool value)
{
    // Does not pass takeSwitch, so the blank-trace rule of the other switches is not applied here.
    m_threeDData->setState(SwitchVariant(value ? 1 : 0));
    emit showSignal();
}

void Measure::toiMeasSwitchSlot(bool value)
{
    m_intermod->setToiState(SwitchVariant(value ? 1 : 0));
}

void Measure::mathSwitchSlot(bool value)
{
    m_traceMath->mathSwitchSlot(value);
    // Asks for the state again instead of trusting value, since the switch may not have followed
    // the request. Calculating now gives a held sweep its result without waiting for a new one.
    if (traceMathState())
        calculateTraceMath();
    emit showSignal();
}

void Measure::calculateTraceMath()
{
    // Counts every run, whether a sweep or the switch asked for it.
    ++m_mathRuns;
    m_traceMath->calculate();
}

void Measure::measureSweep()
{
    MeasureSuite::measureSweep();
    // Channel power must come before ACPR. With both on, measChannelPower leaves the log row to
    // measAcprPower, which then joins the powers of this same sweep; in reverse order the row
    // would pair new adjacent powers with an old channel power.
    if (m_channelMeter->isOn())
        measChannelPower();
    if (m_acpr->isOn())
        measAcprPower();
    if (m_obw->isOn())
        measObwPercent();
    if (m_intermod->isToiOn())
        m_intermod->refreshMarkers();
    if (traceMathState())
        calculateTraceMath();
}

void Measure::onReceived(Content data)
{
    m_harmonic->onReceived(data);
}

// ---- preset and saved state

void Measure::forgetInstrumentStates()
{
    m_phaseNoise->forgetInstrumentState();
    m_harmonic->forgetInstrumentState();
    m_sem->forgetInstrumentState();
}

void Measure::preset()
{
    // Has to precede the first switch-off below. Otherwise a running phase noise, harmonic or
    // emission mask measurement would send its kept settings to the instrument while the preset is
    // setting it.
    forgetInstrumentStates();
    presetChannelPower();
    presetObw();
    setTimeSpectrumState(SwitchVariant(0));
    m_threeDData->preset();
    MeasureSuite::preset();
    m_traceMath->preset();
    m_intermod->preset();
    m_phaseNoise->preset();
    m_harmonic->preset();
    m_sem->preset();
}

void Measure::presetChannelPower()
{
    // Both switches go off before the values are reset, so a changed signal from the resets finds
    // isOn() false and nothing is measured.
    setChannelPowerState(SwitchVariant(0));
    setAcprState(SwitchVariant(0));
    m_channelMeter->presetBandwidth();
    m_acpr->resetOffsets();
    // setChannelPowerState is silent when channel power was already off, so the default bandwidth
    // is announced here in either case.
    emit showChannelSignal();
}

void Measure::presetObw()
{
    setObwState(SwitchVariant(0));
    m_obw->presetPercent();
}

void Measure::saveState(char *part)
{
    putSwitch(part, L::MeasureTimeSpectrumSwitch, m_timeSpectrumState.isOn());
    putSwitch(part, L::MeasureThreeDSwitch, m_threeDData->state().isOn());
    putSwitch(part, L::MeasureChannelPowerSwitch, m_channelMeter->isOn());
    putDouble(part, L::MeasureChannelBandwidth, m_channelMeter->bandwidth());
    // A folder too long for the field leaves the field as it was.
    putStoredString(part, L::MeasureChannelPowerFolder, m_logFolder);
    putSwitch(part, L::MeasureAcprSwitch, m_acpr->isOn());
    const QVector<AcprMeasure *> offsets = m_acpr->offsets();
    // Bounded by the list and by the room in the block, so a longer list cannot write into the
    // fields behind it. Record i starts i record sizes after the first: the third offset, i = 2,
    // lies two sizes in.
    for (int i = 0; i < offsets.size() && i < L::MeasureAcprOffsetCapacity; ++i)
        offsets.at(i)->saveState(part + L::MeasureAcprOffsets + i * L::MeasureAcprOffsetSize);
    putSwitch(part, L::MeasureObwSwitch, m_obw->isOn());
    putDouble(part, L::MeasureObwPercent, m_obw->percent());
    const Trace *channelTrace = m_channelMeter->trace();
    // Trace numbers are stored counting from 1, and 0 means no trace. loadState relies on this: it
    // subtracts one and takes 0 as "keep the trace in use".
    putI32(part, L::MeasureChannelPowerTrace, channelTrace ? channelTrace->index() : 0);
    putI32(part, L::MeasureObwTrace, m_obw->trace() ? m_obw->trace()->index() : 0);
    m_traceMath->saveState(part + L::MeasureTraceMath);
    m_intermod->saveState(part + L::MeasureToi);
    MeasureSuite::saveState(part);
    m_phaseNoise->saveState(part + L::MeasurePhaseNoise);
    m_harmonic->saveState(part + L::MeasureHarmonic);
    m_sem->saveState(part + L::MeasureSem);
}

void Measure::loadState(const char *part)
{
    // The file sets the instrument: what a running measurement kept of it
    // is not sent back when the load switches it off.
    forgetInstrumentStates();
    setTimeSpectrumState(SwitchVariant(switchAt(part, L::MeasureTimeSpectrumSwitch) ? 1 : 0));
    m_threeDData->setState(SwitchVariant(switchAt(part, L::MeasureThreeDSwitch) ? 1 : 0));
    setChannelPowerState(SwitchVariant(switchAt(part, L::MeasureChannelPowerSwitch) ? 1 : 0));
    setChannelBw(doubleAt(part, L::MeasureChannelBandwidth), false);
    // The folder is taken only when it names a folder here: the log must
    // not go wherever a file says.
    const QString folder = storedString(part, L::MeasureChannelPowerFolder);
    // A refused folder keeps the present one. An accepted one holds for this run only, since the
    // stored setting is written by channelPowerDirectorySlot alone.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_logFolder = folder;
    setAcprState(SwitchVariant(switchAt(part, L::MeasureAcprSwitch) ? 1 : 0));
    const QVector<AcprMeasure *> offsets = m_acpr->offsets();
    for (int i = 0; i < offsets.size() && i < L::MeasureAcprOffsetCapacity; ++i)
        offsets.at(i)->loadState(part + L::MeasureAcprOffsets + i * L::MeasureAcprOffsetSize);
    setObwState(SwitchVariant(switchAt(part, L::MeasureObwSwitch) ? 1 : 0));
    m_obw->restorePercent(doubleAt(part, L::MeasureObwPercent));
    // Numbers outside the mode's traces keep the trace in use.
    const auto savedTrace = [this](qint32 number) -> Trace * {
        // Number 1 gives trace(0) and TRACE_SIZE gives the last one; 0, negative and larger
        // numbers give null. The test for less than 1 comes first, so the cast sees only positive
        // numbers. Blank traces are accepted here, unlike in selectableTrace.
        if (!m_traces || number < 1 || quint32(number) > DeviceLimits::TRACE_SIZE)
            return nullptr;
        return m_traces->trace(number - 1);
    };
    if (Trace *trace = savedTrace(i32(part, L::MeasureChannelPowerTrace)))
        m_channelMeter->setTrace(trace);
    if (Trace *trace = savedTrace(i32(part, L::MeasureObwTrace)))
        m_obw->setTrace(trace);
    m_traceMath->loadState(part + L::MeasureTraceMath);
    m_intermod->loadState(part + L::MeasureToi);
    MeasureSuite::loadState(part);
    m_phaseNoise->loadState(part + L::MeasurePhaseNoise);
    m_harmonic->loadState(part + L::MeasureHarmonic);
    // A file written before the measurements excluded each other may hold
    // several on: the first of them runs, and the user is told.
    QByteArray sem(part + L::MeasureSem, SEM::RecordSize);
    // The emission mask is loaded last, and going on it would switch phase noise off through
    // switchingOn. Its switch is therefore cleared beforehand, in a copy of the record, because
    // part is read-only; the mask's other settings still load.
    if (PhaseNoise::storedOn(part + L::MeasurePhaseNoise) && SEM::storedOn(sem.constData())) {
        SEM::storeOff(sem.data());
        qWarning() << "[Measure] the preset holds phase noise and the emission mask on;"
                      " only phase noise is switched on";
        SettingNotice::show(tr("预设文件中同时打开了多项测量，只打开了第一项"));
    }
    m_sem->loadState(sem.constData());
}

QString Measure::presetFault(const char *part) const
{
    // Judges the block by itself, without this object's state, so it can be asked before loadState
    // takes anything from it.
    return MeasurePresetJudge::faultyField(part);
}

// ---- channel power

void Measure::setChannelBw(const QVariant &hz, bool fromDrag)
{
    m_channelMeter->setBandwidth(hz, fromDrag);
}

void Measure::channelBwStepSlot(bool up)
{
    m_channelMeter->stepBandwidth(up);
}

void Measure::channelBwWheelSlot(int count)
{
    m_channelMeter->wheelBandwidth(count);
}

void Measure::channelBwInputSlot(QString value, signed char unit)
{
    m_channelMeter->inputBandwidth(value, unit);
}

void Measure::measChannelPower()
{
    // With adjacent channels measured the row waits for their pass: written
    // now, it would carry their powers of the sweep before.
    if (m_channelMeter->measure() && isChannelPowerRecording() && !m_acpr->isOn())
        appendChannelPowerLog();
}

bool Measure::grabChannelBwEdge(const QPointF &pos, const QRect &frame, quint8 *side)
{
    return m_channelMeter->grabEdge(pos, frame, side);
}

void Measure::dragChannelBw(const QPointF points[2], const QRect &frame, quint8 side)
{
    m_channelMeter->drag(points, frame, side);
}

// ---- the bands on the plot

QRectF Measure::channelPowerBand(const QRect &plotRect) const
{
    return m_channelMeter->band(plotRect);
}

QRectF Measure::obwBand(const QRect &plotRect) const
{
    return m_obw->band(plotRect);
}

QVector<QRectF> Measure::acprBands(const QRect &plotRect) const
{
    return m_acpr->bands(plotRect);
}

void Measure::paintChannelPower(QPainter *painter, const QRect &plotRect)
{
    if (!m_channelMeter->isShown())
        return;
    m_channelMeter->paintBand(painter, plotRect);
}

void Measure::paintAcpr(QPainter *painter, const QRect &plotRect)
{
    // The adjacent bands are tied to the channel band they flank: when that one is not shown, they
    // are not drawn either, whatever the ACPR switch says.
    if (!m_channelMeter->isShown())
        return;
    m_acpr->paintBands(painter, plotRect);
}

void Measure::paintObw(QPainter *painter, const QRect &plotRect)
{
    m_obw->paint(painter, plotRect);
}

// ---- channel power log

void Measure::channelPowerRecordSlot()
{
    // One slot serves both directions: a running log is stopped as a normal end, otherwise a new
    // one is started.
    if (isChannelPowerRecording()) {
        stopChannelPowerLog(false);
        return;
    }
    const double centre =
        m_data && m_data->frequency ? m_data->frequency->center().toDouble() : 0.0;
    // Bandwidth and offsets are given to the log once, at its start; later rows bring only the
    // time, the channel power and the band powers. The centre frequency is 0 when the mode has no
    // frequency group.
    if (!m_channelPowerLog.start(m_logFolder, QDateTime::currentDateTime(), centre,
                                 m_channelMeter->bandwidth(), m_acpr->logOffsets())) {
        qWarning().noquote() << "[Measure] cannot write the channel power log"
                             << m_channelPowerLog.fileName();
        MessageSink::warning(tr("警告"),
                             tr("无法写入记录文件") + QLatin1Char(':') +
                                 QDir::toNativeSeparators(m_channelPowerLog.fileName()),
                             false);
    }
    // Sent after a failed start too, so the panels read the real recording state and not the one
    // the user asked for.
    emit showChannelSignal();
}

void Measure::stopChannelPowerLog(bool failed)
{
    // Stopped before any message or signal, so whoever asks from here on sees the recording as
    // ended. The file name stays readable afterwards for the messages.
    m_channelPowerLog.stop();
    if (failed) {
        qWarning().noquote() << "[Measure] channel power log ended by a write error"
                             << m_channelPowerLog.fileName();
        MessageSink::warning(tr("警告"),
                             tr("无法写入记录文件") + QLatin1Char(':') +
                                 QDir::toNativeSeparators(m_channelPowerLog.fileName()),
                             false);
    } else {
        MessageSink::information(tr("保存状态"), tr("保存的路径") + QLatin1Char(':') + m_logFolder,
                                 false);
    }
    emit showChannelSignal();
}

void Measure::appendChannelPowerLog()
{
    // Tested again although the callers in this class do so too, because the method is public. An
    // incomplete set skips the whole row; rows with gaps are not written.
    if (!isChannelPowerRecording() || !m_channelMeter->isNewPower())
        return;
    QVector<ChannelPowerLog::BandPowers> bands;
    if (!m_acpr->logBands(&bands))
        return;
    // The first row that cannot be written ends the log, so a full disk gives one warning and not
    // one for every sweep.
    if (!m_channelPowerLog.append(QDateTime::currentDateTime(), m_channelMeter->power(), bands))
        stopChannelPowerLog(true);
}

void Measure::channelPowerDirectorySlot()
{
    const QString folder =
        FileDialogSink::current()->existingDirectory(tr("选择保存的位置"), m_logFolder);
    // A cancelled dialog answers nothing and changes nothing.
    if (folder.isEmpty())
        return;
    // mkdir creates the last level only: a new folder c in a/b succeeds when a/b exists and fails
    // when b is missing too. On failure the old folder and the stored setting both stay.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        qWarning() << "Directory created Faild";
        MessageSink::warning(tr("警告"), tr("创建文件夹失败"), false);
        return;
    }
    // Used at the next start of a log; one that is already running keeps writing to its file.
    m_logFolder = folder;
    SettingsStore::write(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                         QString::fromLatin1(SettingKeys::PathKey), folder);
    emit statusMessage(folder, 4000);
}

// ---- adjacent channels

void Measure::measAcprPower()
{
    // Completes what measChannelPower put off: with ACPR on, this is where a sweep's row is
    // written, and only if the pass succeeded.
    if (m_acpr->measure(m_channelMeter->trace(), m_channelMeter->bandwidth()) &&
        isChannelPowerRecording())
        appendChannelPowerLog();
}

void Measure::selectAcprSlot(int index)
{
    m_acpr->select(index);
}

void Measure::acprSwitchSlot(int state)
{
    if (!m_acpr->switchSelected(state != 0))
        return;
    // Switching the first offset on finds ACPR off and starts it. A second one finds ACPR on and
    // an offset on, so neither branch runs. Switching the last one off leaves none and stops ACPR.
    // If the start was refused over a blank trace the offset stays on, and the next offset
    // switched on tries again.
    if (state != 0 && !m_acpr->isOn())
        setAcprState(SwitchVariant(1));
    else if (!anyAcprOffsetOn())
        setAcprState(SwitchVariant(0));
}

void Measure::acprOffsetStepSlot(bool up)
{
    // This and the other offset and width editors only change the selected offset. The new result
    // comes through AdjacentChannelPower::changed, which measures without writing a log row.
    m_acpr->stepOffset(up);
}

void Measure::acprOffsetWheelSlot(int count)
{
    m_acpr->wheelOffset(count);
}

void Measure::acprOffsetInputSlot(QString value, signed char unit)
{
    m_acpr->inputOffset(value, unit);
}

void Measure::acprOffsetInputSlot(QString value)
{
    // Text that comes without a unit is passed on with unit 0.
    acprOffsetInputSlot(value, 0);
}

void Measure::acprBandwidthStepSlot(bool up)
{
    m_acpr->stepBandwidth(up);
}

void Measure::acprBandwidthWheelSlot(int count)
{
    m_acpr->wheelBandwidth(count);
}

void Measure::acprBandwidthInputSlot(QString value, signed char unit)
{
    m_acpr->inputBandwidth(value, unit);
}

void Measure::acprBandwidthInputSlot(QString value)
{
    acprBandwidthInputSlot(value, 0);
}

// ---- occupied bandwidth

void Measure::measObwPercent()
{
    // The result is not returned here; readers are told by the measured signal and fetch it
    // through obwResult().
    m_obw->measure();
}

void Measure::setObwResult(const ObwResult &result)
{
    m_obw->setResult(result);
}

void Measure::percentInputSlot(QString value, signed char unit)
{
    // A percentage has no unit to choose; the parameter keeps the signature in line with the other
    // input slots.
    Q_UNUSED(unit)
    m_obw->inputPercent(value);
}

void Measure::percentStepSlot(bool up)
{
    // No measuring here: while OBW is on, the changed signal has the sweep at hand measured with
    // the new percent.
    m_obw->stepPercent(up);
}

void Measure::percentWheelSlot(int count)
{
    m_obw->wheelPercent(count);
}
