#pragma once

#include "model/settings/bandwidthparams.h"
#include "model/settings/basebw.h"

// The bandwidth group of the spectrum-analysis mode. It computes no
// automatic bandwidth: the instrument chooses it, and every bandwidth the
// user types, steps or wheels is asked back, so the panels show what the
// instrument actually took. Step and wheel move through the device tables.
class Bandwidth : public BaseBW
{
    Q_OBJECT
public:
    explicit Bandwidth(QObject *parent = nullptr);

    // Whole Hz; emits rbwChanged.
    bool setRbw(const QVariant &value) override;
    void setRbwShown(const QVariant &value, bool show) override;
    bool setVbw(const QVariant &value) override;
    void setVbwShown(const QVariant &value, bool show) override;
    void setVbwAuto(const SwitchVariant &state) override;
    void setRbwAuto(const SwitchVariant &state) override;
    void preset() override;

    void setRbwManual(const QVariant &value);
    void setVbwManual(const QVariant &value);

    // The last RBW or VBW came from the instrument; while it is clear the
    // auto setters do not refresh the panels.
    bool isConfirmed() const { return m_confirmed; }

    BandwidthParams getParams() const;
    // Leaves both bandwidths manual at the recorded values; sends them.
    void applyParams(const BandwidthParams &params);

signals:
    void rbwChanged();

public slots:
    // u: power of 1000 of a bare number (0 Hz).
    void rbwInputSlot(QString value, signed char u);
    void rbwInputSlot(QString value);
    void rbwStepSlot(bool up);
    void rbwSwitchSlot(bool b);
    void rbwWheelSlot(int count);
    void vbwInputSlot(QString value, signed char u);
    void vbwInputSlot(QString value);
    void vbwStepSlot(bool up);
    void vbwSwitchSlot(bool b);
    void vbwWheelSlot(int count);
    void onReceived(Content data) override;

private:
    void sendRbw(bool withSweepTime);
    void sendVbw(bool sync);

    bool m_confirmed = true;
};
