#pragma once

#include "ui/display/frames/waveform.h"

class EMIMode;

// The display frame of the EMI receiver: an RBW-step button in place of the
// VBW and centre buttons, and the dwell time in place of the sweep time. The
// RBW-step factor is shown once the receiver's sweep group keeps one.
class EMIWaveForm : public WaveForm
{
    Q_OBJECT
public:
    // Its own plot and overlay, on the hub's EMI mode.
    explicit EMIWaveForm(QWidget *parent = nullptr);
    EMIWaveForm(EMIMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent = nullptr);

protected slots:
    void showSweep() override;

private:
    EMIMode *emiMode;
};
