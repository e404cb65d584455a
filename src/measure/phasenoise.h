#pragma once

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariant.h"
#include "measure/phasenoisesegment.h"
#include "model/settings/spectrumbase.h"

#include <QStringList>
#include <QTimer>
#include <QVector>

class AnalyseTraceData;
class BaseSpectrumData;
class InstrumentSnapshot;
class PhaseNoiseTrace;
class SweepWait;

// Single-sideband phase noise of a carrier from 10 Hz to 1 MHz offset. Four
// offset segments, each with its own span and RBW, are swept one after the
// other, always starting at the carrier; every point of the two curves (the
// last sweep and the average of ten) becomes a noise density relative to
// the carrier, stored by offset in the curves' decades, and six result rows
// follow at the decade offsets. While it is on, the two curves stand in the
// mode's first two trace slots. It retunes through the mode's frequency and
// bandwidth groups and steps from a timer of its own, each step going on
// when the sweeps it needs have ended; a step whose sweeps outlast their
// bound switches it off with a message. Switching off gives the instrument
// back the settings it had. GUI thread only.
class PhaseNoise : public SpectrumBase
{
    Q_OBJECT
public:
    // Bytes of its record in the suite's part of the user preset block.
    static constexpr int RecordSize = 64;
    static constexpr int StepIntervalMs = 50;
    static constexpr int AveragedSweeps = 10;
    // The last segment, swept first: the one that reads the carrier level.
    static constexpr int CarrierSegment = 3;

    // bundle: the mode's settings groups; traces: the mode's trace list;
    // neither owned.
    PhaseNoise(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~PhaseNoise() override;

    SwitchVariant state() const { return m_state; }
    // Off while off changes nothing. On keeps the instrument's settings,
    // replaces the mode's first trace slots by the curves, empties them, sets
    // their trace modes and averaging and starts from the last segment; off
    // stops, gives the slots back and sends the kept settings back.
    void setState(const SwitchVariant &state);
    void setState(bool on) { setState(SwitchVariant(on ? 1 : 0)); }
    // The settings kept at switch-on are not sent back: a preset or a loaded
    // file is about to set them.
    void forgetInstrumentState();
    // A step waits for the sweeps of its segment.
    bool isStepRunning() const;

    FreqVariant carrierFreq() const { return m_carrierFreq; }
    FreqVariant startOffset() const { return m_startOffset; }
    FreqVariant stopOffset() const { return m_stopOffset; }
    AmptVariant carrierLevel() const { return m_carrierLevel; }
    bool isAmptAuto() const { return m_amptAuto; }
    int segmentIndex() const { return m_segmentIndex; }
    int segmentCount() const { return m_segments.size(); }
    QVector<PhaseNoiseSegment> segments() const { return m_segments; }
    PhaseNoiseTrace *trace1() const { return m_trace1; }
    PhaseNoiseTrace *trace2() const { return m_trace2; }

    // Hz, kept within the instrument's frequency range. The measurement
    // restarts from the last segment and is on afterwards.
    void setCarrierFreq(const QVariant &hz);
    void setCarrierLevel(const AmptVariant &level);

    // Tunes from the carrier to carrier + the segment's span with its RBW;
    // both curves restart on that axis. Nothing for a segment out of range.
    void setSegment(int s);
    // The curve's sweep as noise densities into the decades the current
    // segment covers; nothing while off.
    void evaluateTrace(PhaseNoiseTrace *trace);
    // The rows decade d gives, once both curves hold it and the cycle has
    // come down to it: decade 0 gives rows 1 and 2, decade d rows d + 2.
    void updateRows(int d);
    // Moves the reference level one division above the curves' highest
    // value when they leave the upper division or sink below the screen.
    void autoReference();

    // Reference auto on, carrier 1 MHz, off.
    void preset();
    void saveState(char *record) const;
    // The switch a record holds.
    static bool storedOn(const char *record);
    // Takes the record as it was saved: the carrier is set without the
    // restart a typed carrier makes, then the switch as stored.
    void loadState(const char *record);

signals:
    // Before the switch goes on, so that what cannot run beside it goes off first.
    void switchingOn();
    void showWidget(bool isShow);
    // Row num (1..6): the offset and the level of each curve.
    void updataTable(uchar num, QStringList texts);
    // The offsets the sweeps now under way measure, Hz from the carrier;
    // after the switch goes off, the measuring has ended.
    void measuringOffsets(double fromHz, double toHz);
    void measuringEnded();

public slots:
    void phaseNoiseSwitchSlot(bool value);
    void amptAutoSwitchSlot(bool value);
    void carrierFreqStepSlot(bool up);
    void carrierFreqWheelSlot(int count);
    void carrierFreqInputSlot(QString value, signed char unit);
    void carrierFreqInputSlot(QString value);
    // One segment: wait for its sweeps; the step goes on in onSweeps.
    void readTimeMeasure();

private:
    // Evaluate, publish, move to the next segment.
    void onSweeps();
    void onWaitTimedOut();
    void switchOff();
    FreqVariant limitedCarrier(const QVariant &hz) const;
    bool sweepsComplete() const;
    void emitRow(int row, double offset, double level1, double level2);

    BaseSpectrumData *m_bundle;
    AnalyseTraceData *m_traces;
    bool m_amptAuto = true;
    double m_lowerReference = -200.0;
    double m_upperReference = 0.0;
    int m_segmentIndex;
    QTimer m_timer;
    QVector<PhaseNoiseSegment> m_segments;
    SwitchVariant m_state{0};
    AmptVariant m_carrierLevel;
    FreqVariant m_carrierFreq;
    FreqVariant m_startOffset;
    FreqVariant m_stopOffset;
    SweepWait *m_wait;
    InstrumentSnapshot *m_found;
    PhaseNoiseTrace *m_trace1;
    PhaseNoiseTrace *m_trace2;
};
