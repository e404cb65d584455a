#pragma once

#include "core/values/switchvariant.h"
#include "core/values/timevariant.h"
#include "model/settings/spectrumbase.h"

#include <QList>

struct EMIPeakSignal;

// The EMI search settings: the list of found signals, which the trace
// overlay marks on the traces (the list does not own the signals), which
// signals the final measurement measures, and one measurement detector per
// EMI detector (0 Peak, 1 QPeak, 2 Avg) with its switch and dwell time.
// GUI thread only.
class EMISearchConfig : public SpectrumBase
{
    Q_OBJECT
public:
    static constexpr int detectorCount = 3;

    explicit EMISearchConfig(QObject *parent = nullptr);

    QList<EMIPeakSignal *> signalList() const { return m_signals; }
    void setSignalList(const QList<EMIPeakSignal *> &list) { m_signals = list; }

    // 0 current signal, 1 all signals, 2 marked signals.
    int measSignal() const { return m_measSignal; }
    int currentDetect() const { return m_currentDetect; }
    // Off and 0 ns outside the detectors.
    SwitchVariant measDetectSwitch(int d) const;
    TimeVariant measDetectDwellTime(int d) const;

public slots:
    void signalSelSlot(int value);
    void detectSelSlot(int index);
    void measDetectSwitchSlot(bool on);
    // unit: the power of 1000 above ns of a bare number.
    void measDetectDwellTimeInput(QString value, signed char unit);
    void measDetectDwellTimeStep(bool up);
    void measDetectDwellTimeWheel(int count);

private:
    void setDwellTime(double ns);

    QList<EMIPeakSignal *> m_signals;
    int m_measSignal = 0;
    int m_currentDetect = 0;
    SwitchVariant m_detectOn[detectorCount] = {SwitchVariant(1), SwitchVariant(1),
                                               SwitchVariant(1)};
    double m_dwellNs[detectorCount] = {5e6, 5e6, 5e6};
};
