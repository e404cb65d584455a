#pragma once

#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "model/settings/sweep.h"

struct EMISweepParams;
class EMIFreq;
class EMITestStandardProvider;

// How the EMI receiver sweeps: scan and meter each single or continuous,
// the number of scans of a single scan, the RBW step factor (points per
// RBW) and the dwell times of scan and meter, each held within 1 ms .. 1 s.
// The scan's RBW step and dwell time are those of the current CISPR segment
// where a standard gives them. The base sweep time is the current scan
// band's dwell time, set by the measurement sequence.
class EMISweep : public Sweep
{
    Q_OBJECT
public:
    static constexpr int minSingleCount = 1;
    static constexpr int maxSingleCount = 100000;

    // Neither is owned; a null provider stands for "no test standard".
    EMISweep(EMIFreq *frequency, EMITestStandardProvider *provider, QObject *parent = nullptr);

    // The current scan band's dwell time: the band's point count (within
    // 2 .. SWEEP_POINTS) and the time, without a signal or a command. Past
    // the last band nothing changes.
    bool setTime(const TimeVariant &time) override;
    // The scan mode.
    SweepModeVariant mode() const override;

    TimeVariant scanDwellTime() const;
    TimeVariant meterDwellTime() const { return m_meterDwellTime; }
    SweepModeVariant scanMode() const { return m_scanMode; }
    SweepModeVariant meterMode() const { return m_meterMode; }
    int singleCount() const { return m_singleCount; }
    double rbwStep() const;

    // Both clamp to 1 ms .. 1 s; false for a value that is no number.
    bool setScanDwellTime(const QVariant &value);
    bool setMeterDwellTime(const QVariant &value);
    void setSingleCount(int count);
    void setScanMode(const SweepModeVariant &mode);
    void setMeterMode(const SweepModeVariant &mode);
    // Snapped to the device's step factors; written into the current segment.
    void setRbwStep(double step);

    using Sweep::applyParams;
    using Sweep::getParams;
    void getParams(EMISweepParams &params) const;
    // Replays the record through the slots, which send it.
    void applyParams(const EMISweepParams &params);

signals:
    void meterDwellTimeChanged();
    void scanSingleChanged();
    void meterSingleChanged();

public slots:
    // The scan dwell time. u: 0 ns, 1 us, 2 ms, 3 s for a bare number.
    void timeStepSlot(bool up);
    void timeWheelSlot(int count);
    void timeInputSlot(QString value, signed char u);
    void timeInputSlot(QString value);
    void meterDTStepSlot(bool up);
    void meterDTWheelSlot(int count);
    void meterDTInputSlot(QString value, signed char u);
    void meterDTInputSlot(QString value);
    void scanSingleSlot();
    void scanContSlot();
    void scanSwitchSlot(bool mode);
    void meterSingleSlot();
    void meterContSlot();
    void meterSwitchSlot(bool mode);
    void singleCntStepSlot(bool up);
    void singleCntWheelSlot(int count);
    void singleCntInputSlot(QString value, signed char u);
    void singleCntInputSlot(QString value);
    void rbwStepStepSlot(bool up);
    void rbwStepWheelSlot(int count);
    void rbwStepInputSlot(QString value, signed char u);
    void rbwStepInputSlot(QString value);

private:
    int currentSegment() const;
    // Position of the RBW step in the device's list; when it is none, that
    // of the first factor not below it, or the list's length.
    int rbwStepIndex() const;
    void applySingleCount(qint64 count);
    void sendScanDwellTime();
    void sendMeterDwellTime();
    void sendScanSingle();
    void sendMeterSingle();
    void sendSingleCount();
    void sendRbwStep();

    int m_singleCount = minSingleCount;
    double m_rbwStep = 1.0;
    SweepModeVariant m_scanMode{0};
    SweepModeVariant m_meterMode{0};
    TimeVariant m_scanDwellTime;
    TimeVariant m_meterDwellTime;
    EMIFreq *m_frequency;
    EMITestStandardProvider *m_provider;
};
