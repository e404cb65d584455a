#pragma once

#include "core/values/timevariant.h"
#include "demod/demodaxis.h"
#include "demod/demodtimeaxisparams.h"

// The horizontal axis of the demodulation plot, times in ns. It follows the
// capture time c of one waveform: the scale stays between c / waveform
// points and c / 10, so the plot never shows more than one waveform nor
// less than one sample per division, and the reference stays within
// [0, c - 5 divisions]. Every change of the scale ends in divChanged and
// showSignal.
class DemodTimeAxis : public DemodAxis
{
    Q_OBJECT
public:
    explicit DemodTimeAxis(QObject *parent = nullptr);

    TimeVariant captureTime() const { return m_captureTime; }
    TimeVariant ref() const { return m_ref; }
    TimeVariant div() const { return m_div; }
    // The times at the left and right plot edges.
    TimeVariant startTime() const { return m_startTime; }
    TimeVariant stopTime() const { return m_stopTime; }

    void setDiv(double ns);
    void setRef(double ns);
    void setPos(int percent) override;
    // Re-limits reference and scale to the new duration; in auto the scale
    // is chosen again.
    void setCaptureTime(double ns);
    // Turning auto off changes nothing else and emits nothing.
    void setDivAuto(const SwitchVariant &state) override;
    void preset();

    DemodTimeAxisParams saveState() const;
    void restoreState(const DemodTimeAxisParams &params);

signals:
    void divChanged();

public slots:
    // One scale division.
    void refStepSlot(bool up);
    // count thousandths of the unit the capture time is shown in.
    void refWheelSlot(int count);
    // unit: 0 ns, 1 us, 2 ms, 3 s for a bare number.
    void refInputSlot(QString value, signed char unit);
    void refInputSlot(QString value);
    // The scale slots switch auto off first.
    void divStepSlot(bool up);
    void divWheelSlot(int count);
    void divInputSlot(QString value, signed char unit);
    void divInputSlot(QString value);

private:
    double captureNs() const;
    double divNs() const;
    double refNs() const;
    void updateEdges();

    TimeVariant m_captureTime;
    TimeVariant m_ref{0.0, TimeVariant::Ns};
    TimeVariant m_div{1000000.0, TimeVariant::Ns};
    TimeVariant m_startTime;
    TimeVariant m_stopTime;
};
