#pragma once

#include "core/values/stringnumvariant.h"
#include "demod/demodverticalaxis.h"

// The vertical axis of AM demodulation, in percent of modulation depth:
// reference [0, 200], scale [1, 200] per division, position [0, 99].
class DemodDepthAxis : public DemodVerticalAxis
{
    Q_OBJECT
public:
    explicit DemodDepthAxis(QObject *parent = nullptr);

    double ref() const { return m_ref; }
    StringNumVariant div() const { return m_div; }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }

    void setDiv(double percent) override;
    void setRef(double percent) override;

public slots:
    void refStepSlot(bool up);
    void refWheelSlot(int count);
    // The first word as a number; anything else counts as 0. unit is unused.
    void refInputSlot(QString value, signed char unit);
    void refInputSlot(QString value);
    // The scale slots switch auto off first; a text that is no number
    // changes nothing.
    void divStepSlot(bool up);
    void divWheelSlot(int count);
    void divInputSlot(QString value, signed char unit);
    void divInputSlot(QString value);

protected:
    double refNumber() const override { return m_ref; }
    double divNumber() const override;

private:
    void updateEdges();

    double m_ref = 0.0;
    double m_bottom = 0.0;
    double m_top = 0.0;
    StringNumVariant m_div{20.0};
};
