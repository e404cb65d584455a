#pragma once

#include "analysis/mode/measuresuite.h"
#include "core/values/switchvariant.h"
#include "measure/acprresult.h"
#include "measure/adjacentchannelpower.h"
#include "measure/channelpowerlog.h"
#include "measure/channelpowermeter.h"
#include "measure/obwresult.h"
#include "measure/occupiedbandwidth.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVector>

class AcprMeasure;
class AnalyseTraceData;
class BaseSpectrumData;
class Harmonic;
class IntermodDistortion;
class Persistence;
class PhaseNoise;
class QPainter;
class SEM;
class ThreeDData;
class Trace;
class TraceMathMeas;

// The measurement hub of the spectrum-analysis mode. It owns every
// measurement of the mode and the spectrogram switch, decides which of them
// may be on together (switching off what cannot run beside one being
// switched on), hands the current trace to those that follow it, keeps the
// channel-power log, which joins channel power and adjacent channel power,
// and presets, saves and restores the suite's part of the user preset
// block. The panels talk to the channel measurements through it. Results
// are computed on the PC from the points of a trace; nothing here sends
// frequency commands itself: retuning goes through the mode's frequency
// group. GUI thread only.
//
// To add a measurement (a carrier-to-noise readout, say):
// 1. A class of its own in this folder that measures from a `Trace`'s points
//    (on `SpectrumBase` if it talks to the instrument), with its switch,
//    settings, result and a preset() (`ChannelPowerMeter`,
//    `OccupiedBandwidth` and `IntermodDistortion` are small examples).
// 2. Here: own it, switch it off where it cannot run beside another
//    (takeSwitch callers, disableDynamicMeasurements), preset it in
//    preset(), and hand it the trace in followCurrentTrace if it measures the
//    current trace.
// 3. Its panel in ui/panels/analysis and its readout in the trace overlay
//    (ui/display/overlay/analysetracewidget.cpp), texts in every language.
// Kept in user presets, it needs room in the suite's part of the preset
// block, and that part (UserParamLayout::MeasureStateSize bytes) is full but
// for a few spare bytes: 3-7 and 26-31 between the suite's own fields, and
// the unused ends of some records. A record that fits goes there: its
// offset in hub/preset/userparamlayout.h (relative to MeasureState), its
// fields in suiterecordlayout.h, written in saveState, read in loadState and
// judged in MeasurePresetJudge. A bigger
// record needs a bigger block, which is a new "*.user" file format: the
// hub's layout, its file reader and every region's offsets change with it.
// Otherwise nothing below this layer changes.
class Measure : public MeasureSuite
{
    Q_OBJECT
public:
    // The saved state has room for this many ACPR offsets.
    static constexpr int maxAcprOffsets = AdjacentChannelPower::maxOffsets;

    // data and traces: the mode's settings bundle and trace container; not owned.
    Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    BaseSpectrumData *modeData() const { return m_data; }
    AnalyseTraceData *traceData() const { return m_traces; }

    // The owned measurements; never null.
    TraceMathMeas *traceMath() const { return m_traceMath; }
    IntermodDistortion *intermodDistortion() const { return m_intermod; }
    ThreeDData *threeDData() const { return m_threeDData; }
    Persistence *persistence() const { return m_persistence; }
    PhaseNoise *phaseNoise() const { return m_phaseNoise; }
    Harmonic *harmonic() const { return m_harmonic; }
    SEM *sem() const { return m_sem; }
    ChannelPowerMeter *channelPowerMeter() const { return m_channelMeter; }
    AdjacentChannelPower *adjacentChannels() const { return m_acpr; }
    OccupiedBandwidth *occupiedBandwidth() const { return m_obw; }

    Trace *channelPowerTrace() const { return m_channelMeter->trace(); }
    Trace *obwTrace() const { return m_obw->trace(); }
    void setChannelPowerTrace(Trace *trace);
    void setObwTrace(Trace *trace);
    void setToiTrace(Trace *trace);
    // Channel power, OBW and TOI measure the current trace.
    void followCurrentTrace(Trace *trace) override;

    SwitchVariant channelPowerState() const { return m_channelMeter->state(); }
    SwitchVariant acprState() const { return m_acpr->state(); }
    SwitchVariant obwState() const { return m_obw->state(); }
    SwitchVariant timeSpectrumState() const { return m_timeSpectrumState; }
    SwitchVariant phaseNoiseState() const override;
    bool traceMathState() const override;

    // Switching on is refused while the mode's current trace is blank: the
    // switch then reads off and nothing is emitted.
    void setChannelPowerState(const SwitchVariant &state);
    void setAcprState(const SwitchVariant &state);
    void setObwState(const SwitchVariant &state);
    void setTimeSpectrumState(const SwitchVariant &state);
    // Phase noise, harmonics and the emission mask off: they retune the
    // instrument and cannot run beside another measurement, nor beside each
    // other (switching one on switches the other two off).
    void disableDynamicMeasurements() override;

    void preset() override;
    // Channel power and ACPR off, the channel bandwidth and the ACPR offsets
    // back to their defaults.
    void presetChannelPower();
    // Occupied bandwidth off, the percent back to its default.
    void presetObw();
    // part: the suite's section of the user preset block.
    void saveState(char *part) override;
    void loadState(const char *part) override;
    QString presetFault(const char *part) const override;

    void calculateTraceMath() override;
    void measureSweep() override;
    int traceMathRuns() const { return m_mathRuns; }

    // Hz.
    double channelBw() const { return m_channelMeter->bandwidth(); }
    // Limited to [0, MAXFREQ]. A band that does not fit the span widens the
    // span to three times the band; a drag stops at the span instead.
    void setChannelBw(const QVariant &hz, bool fromDrag = false);
    // The last channel power, dBm; not a number before the first result.
    double channelPower() const { return m_channelMeter->power(); }
    bool isChannelPowerRecording() const { return m_channelPowerLog.isOpen(); }
    QString channelPowerFolder() const { return m_logFolder; }
    // The running or the last log.
    QString channelPowerLogFile() const { return m_channelPowerLog.fileName(); }
    // Writes one row when every result it holds is new.
    void appendChannelPowerLog();

    // True while channel power is on and pos lies within reach of an edge
    // of the channel band drawn over `frame`; side 1 when pos lies right of
    // the band's middle, else 0. Remembers pos as the start of a drag.
    bool grabChannelBwEdge(const QPointF &pos, const QRect &frame, quint8 *side);
    // points[1]: the pointer now. The band stays centred and changes by
    // twice the frequency of the move since the last point.
    void dragChannelBw(const QPointF points[2], const QRect &frame, quint8 side);

    // The painters draw the results measureSweep() took; a repaint changes
    // none. Nothing is drawn in zero span or over a blank trace.
    void paintChannelPower(QPainter *painter, const QRect &plotRect);
    void paintAcpr(QPainter *painter, const QRect &plotRect);
    void paintObw(QPainter *painter, const QRect &plotRect);
    // Where the painters draw over plotRect: the plot's full height plus a
    // pixel above and below, at least one pixel wide; empty in zero span.
    QRectF channelPowerBand(const QRect &plotRect) const;
    QRectF obwBand(const QRect &plotRect) const;
    // The lower then the upper band of every offset that is on, in list order.
    QVector<QRectF> acprBands(const QRect &plotRect) const;

    // Hz: the span that shows every ACPR band, on or off.
    double acprRequiredSpan() const { return m_acpr->requiredSpan(); }
    bool anyAcprOffsetOn() const { return m_acpr->anyOffsetOn(); }
    // Every offset off at its default distance and width.
    void resetAcprOffsets() { m_acpr->resetOffsets(); }
    int selectedAcpr() const { return m_acpr->selected(); }
    QVector<AcprMeasure *> acprList() const { return m_acpr->offsets(); }
    // 0-based offset; not a number before a pass has measured it.
    AcprResult acprPowers(int offset) const { return m_acpr->result(offset); }

    double obwPercent() const { return m_obw->percent(); }
    const ObwResult *obwResult() const { return m_obw->result(); }
    // Takes a result as if measured; the result's readers follow it.
    void setObwResult(const ObwResult &result);

signals:
    void resetTableAcpr();
    void updateTableAcpr();
    void showChannelMeasValueSignal();
    void showChannelSignal();
    void showChannelWidget(bool isShow);
    void showAcprSignal();
    void showObwSignal();
    void showObwMeasValueSignal();
    void showObwWidget(bool isShow);
    void showTimeSpeWidget(bool isShow);
    // A text for the main window's status bar, shown for ms milliseconds.
    void statusMessage(const QString &text, int ms);

public slots:
    void onReceived(Content data) override;

    void channelPowerSwitchSlot(bool value);
    // 0-based; a missing, already measured or blank trace is not taken.
    void channelPowerSelectTraceSlot(int index);
    void obwSwitchSlot(bool value);
    void obwSelectTraceSlot(int index);
    void timeSpectrumSwitchSlot(bool value);
    void threeSpectrumSwitchSlot(bool value);
    void toiMeasSwitchSlot(bool value);
    void mathSwitchSlot(bool value);

    void measChannelPower();
    // Starts or stops the log of channel-power results.
    void channelPowerRecordSlot();
    // Asks for the log folder.
    void channelPowerDirectorySlot();
    void channelBwStepSlot(bool up);
    void channelBwWheelSlot(int count);
    // Unreadable text only refreshes.
    void channelBwInputSlot(QString value, signed char unit);

    // Both bands of every offset that is on. A band that leaves the sweep or
    // holds no power reads as not measured; the others and the log go on.
    void measAcprPower();
    // The offset of acprSwitchSlot and of the six editors; an index out of
    // the list selects the first.
    void selectAcprSlot(int index);
    // Switches the selected offset; ACPR follows: on with the first offset
    // on, off when none is left on.
    void acprSwitchSlot(int state);
    void acprOffsetStepSlot(bool up);
    void acprOffsetWheelSlot(int count);
    void acprOffsetInputSlot(QString value, signed char unit);
    void acprOffsetInputSlot(QString value);
    void acprBandwidthStepSlot(bool up);
    void acprBandwidthWheelSlot(int count);
    void acprBandwidthInputSlot(QString value, signed char unit);
    void acprBandwidthInputSlot(QString value);

    // The band that holds the percent of the trace's power, cutting half of
    // the rest from each end of the sweep.
    void measObwPercent();
    // Kept within [MIN_OBW_PERCENT, MAX_OBW_PERCENT]; a "%" may be typed, a
    // text that is no number gives the least percent, an empty one nothing.
    void percentInputSlot(QString value, signed char unit);
    void percentStepSlot(bool up);
    void percentWheelSlot(int count);

private:
    // Preset and load set the instrument themselves: the measurements that
    // retune it give back nothing when they go off on the way.
    void forgetInstrumentStates();
    bool isCurrentTraceBlank() const;
    // Stores the requested switch; false when nothing follows: switching on
    // over a blank current trace (stored off) or off when already off.
    bool takeSwitch(SwitchVariant &stored, const SwitchVariant &requested);
    template <typename Measurement>
    bool takeSwitch(Measurement *measurement, const SwitchVariant &requested);
    // Null when the index names no trace or a blank one.
    Trace *selectableTrace(int index) const;
    void stopChannelPowerLog(bool failed);
    QString initialLogFolder() const;

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    ChannelPowerLog m_channelPowerLog;
    QString m_logFolder;
    SwitchVariant m_timeSpectrumState{0};
    ChannelPowerMeter *m_channelMeter;
    AdjacentChannelPower *m_acpr;
    OccupiedBandwidth *m_obw;
    TraceMathMeas *m_traceMath;
    IntermodDistortion *m_intermod;
    ThreeDData *m_threeDData;
    Persistence *m_persistence;
    PhaseNoise *m_phaseNoise;
    Harmonic *m_harmonic;
    SEM *m_sem;
    int m_mathRuns = 0;
};
