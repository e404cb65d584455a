#pragma once

#include "core/values/freqvariant.h"
#include "demod/demodverticalaxis.h"

// The vertical axis of FM demodulation, in Hz of frequency deviation:
// reference [0, M], scale [1, M] per division (M the device's largest
// deviation), position [0, 99].
class DemodDeviationAxis : public DemodVerticalAxis
{
    Q_OBJECT
public:
    explicit DemodDeviationAxis(QObject *parent = nullptr);

    FreqVariant ref() const { return m_ref; }
    FreqVariant div() const { return m_div; }
    FreqVariant top() const { return m_top; }
    FreqVariant bottom() const { return m_bottom; }

    void setDiv(double hz) override;
    void setRef(double hz) override;

public slots:
    // The next or previous value of the 1-2-5 sequence.
    void refStepSlot(bool up);
    // count units of the unit the reference is shown in.
    void refWheelSlot(int count);
    // unit: power of 1000 of a bare number (0 Hz); other text changes nothing.
    void refInputSlot(QString value, signed char unit);
    void refInputSlot(QString value);
    // The scale slots switch auto off first.
    void divStepSlot(bool up);
    void divWheelSlot(int count);
    void divInputSlot(QString value, signed char unit);
    void divInputSlot(QString value);

protected:
    double refNumber() const override;
    double divNumber() const override;

private:

    FreqVariant m_ref{0.0, FreqVariant::Hz};
    FreqVariant m_div{0.0, FreqVariant::Hz};
    FreqVariant m_bottom;
    FreqVariant m_top;
};
