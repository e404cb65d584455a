#pragma once

#include "core/plot/sweepparams.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "model/settings/reportedsetting.h"
#include "model/settings/spectrumbase.h"

// How the instrument sweeps: the sweep time (held in ns; the instrument
// answers its query in ms) with automatic or manual coupling, single or
// continuous sweep, and the number of sweep points. The point count is not
// set by the user: it is learnt from the instrument and tells the realtime
// pipeline when a sweep is complete.
class Sweep : public SpectrumBase
{
    Q_OBJECT
public:
    explicit Sweep(QObject *parent = nullptr);

    TimeVariant time() const { return m_time; }
    AutoVariant timeAuto() const { return m_timeAuto; }
    virtual SweepModeVariant mode() const;
    int points() const { return m_points; }

    // Counts outside [1, MAX_SWEEP_POINTS] are refused (false, the count
    // stays): the realtime pipeline sizes its buffers by it.
    bool setPoints(qint64 count);
    // A count the instrument reported: also refused below MIN_SWEEP_POINTS,
    // which no instrument sweeps with.
    bool setReportedPoints(qint64 count);
    // Clamped to [0, MAX_SWEEP_TIME]; false for a value that is no number.
    virtual bool setTime(const TimeVariant &time);
    // Clamped to [MIN_SWEEP_TIME, MAX_SWEEP_TIME] and shown; used by playback.
    bool setTimeChecked(const TimeVariant &time);
    // A value read back from the instrument: stored, no log, no timeChanged.
    void setTimeValue(const TimeVariant &time, bool notify);
    // The instrument's sweep time reply was refused: the last time it
    // reported is shown again, or none (timeKnown() false).
    void refuseReportedTime();
    // False while the time held is no value the instrument reported or the
    // user chose: it is shown as unknown.
    bool timeKnown() const { return m_timeReport.isKnown(); }
    void applyAutoState(const AutoVariant &state);
    // Manual coupling, then the time.
    bool setTimeAuto(const TimeVariant &time);
    void setSingle(bool single);
    void setSingleAndShow(bool single);

    // Default point count, automatic time and continuous sweep; the time
    // itself stays. Sends nothing.
    void preset();
    SweepParams getParams() const;
    // Sends the time, its coupling and the sweep mode.
    void applyParams(const SweepParams &params);
    void logState() const;

signals:
    void timeChanged();
    void modeChanged();

public slots:
    void onReceived(Content data) override;
    void timeStepSlot(bool up);
    void timeWheelSlot(int count);
    // u: 0 ns, 1 us, 2 ms, 3 s for a bare number.
    void timeInputSlot(QString value, signed char u);
    void timeInputSlot(QString value);
    void timeSwitchSlot(bool b);
    void singleSweepSlot();
    void continueSweepSlot();
    void modeSwitchSlot(bool mode);
    void singleSwitch(bool b);

protected:
    int m_points;
    AutoVariant m_timeAuto;
    SweepModeVariant m_sweepMode;
    TimeVariant m_time;
    ReportedSetting m_timeReport;

private:
    // Manual coupling with the time now held, the time command and its query.
    void sendUserTime();
    // The width of one wheel notch: 0.001 of the unit the time is shown in.
    TimeVariant wheelStep() const;
};
