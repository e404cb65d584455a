#pragma once

#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"

// One axis of the demodulation plot, which has 10 divisions each way: a
// reference value, the position in percent of the plot at which the
// reference sits, a scale per division and the scale-auto switch. In auto
// the measurement sets the scale before each drawing. Axes send no
// commands; panels edit them through the slots and refresh on showSignal.
//
// A value that is not finite (a NaN or infinity from a preset file or a
// typed "nan") is never applied: each setter leaves its setting as it was.
class DemodAxis : public SpectrumBase
{
    Q_OBJECT
public:
    explicit DemodAxis(QObject *parent = nullptr);

    AutoVariant divAuto() const { return m_divAuto; }
    qint16 pos() const { return m_pos; }

    virtual void setDivAuto(const SwitchVariant &state) = 0;
    // Limited to [0, 99].
    virtual void setPos(int percent) = 0;

public slots:
    void divAutoSwitchSlot(bool value);
    void posStepSlot(bool up);
    void posWheelSlot(int count);
    // The first word as a whole number; anything else counts as 0. The
    // unit is unused: positions are percent.
    virtual void posInputSlot(QString value, signed char unit);
    void posInputSlot(QString value);

protected:
    // Manual scale before a scale the user chose.
    void setManual();
    static qint16 limitedPos(int pos);
    // The plot's top and bottom values for a vertical axis whose reference
    // and position shift the band as the instrument's own display does:
    // 2 units per unit of reference and per percent of position.
    static void bandEdges(double ref, int pos, double div, double *top, double *bottom);

    qint16 m_pos = 0;
    AutoVariant m_divAuto{1};
};
