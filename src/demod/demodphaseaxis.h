#pragma once

#include "core/values/stringnumvariant.h"
#include "demod/demodverticalaxis.h"

// The vertical axis of PM demodulation, in rad: reference within about
// ±2π, scale [0.01, 1.25662] per division (10 divisions span at most 4π),
// position [0, 99]. Its inputs read the first word of the text as a plain
// number and ignore the unit.
class DemodPhaseAxis : public DemodVerticalAxis
{
    Q_OBJECT
public:
    explicit DemodPhaseAxis(QObject *parent = nullptr);

    double ref() const { return m_ref; }
    StringNumVariant div() const { return m_div; }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }

    void setDiv(double rad) override;
    void setRef(double rad) override;

public slots:
    void divAutoSwitchSlot();
    void refStepSlot(bool up);
    void refWheelSlot(int count);
    // The first word as a number; anything else counts as 0.
    void refInputSlot(QString value, signed char unit);
    // A text that is no whole number changes nothing.
    void posInputSlot(QString value, signed char unit) override;
    // The scale slots switch auto off first; a text that is no number
    // changes nothing.
    void divStepSlot(bool up);
    void divWheelSlot(int count);
    void divInputSlot(QString value, signed char unit);

protected:
    double refNumber() const override { return m_ref; }
    double divNumber() const override;

private:

    double m_ref = 0.0;
    double m_bottom = 0.0;
    double m_top = 0.0;
    StringNumVariant m_div{0.0};
};
