#pragma once

#include "demod/demodaxis.h"
#include "demod/demodaxisparams.h"

// What the three vertical axes (AM depth, FM deviation, PM phase) share:
// their record, preset and the position and auto rules, which refresh at
// once. Each keeps its own unit, limits and edge values.
class DemodVerticalAxis : public DemodAxis
{
    Q_OBJECT
public:
    explicit DemodVerticalAxis(QObject *parent = nullptr);

    virtual void setRef(double ref) = 0;
    virtual void setDiv(double div) = 0;
    void setPos(int percent) override;
    void setDivAuto(const SwitchVariant &state) override;
    // Reference 0, auto, centred.
    void preset();

    DemodAxisParams saveState() const;
    void restoreState(const DemodAxisParams &params);

protected:
    // The reference and the scale as plain numbers in the axis' unit.
    virtual double refNumber() const = 0;
    virtual double divNumber() const = 0;
};
