#pragma once

#include "demod/demodmeasure.h"

class DemodDeviationAxis;

// FM: each sample is the phase increment of one sample period in rad, so a
// frequency is value x IF bandwidth / 2π. Owns its deviation axis.
class DemodFM : public DemodMeasure
{
    Q_OBJECT
public:
    DemodFM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
            QObject *parent = nullptr);
    ~DemodFM() override;

    QString typeName() const override { return QStringLiteral("FM"); }
    QString topLabelText() const override;
    QString bottomLabelText() const override;
    // The level in Hz from the carrier's mean frequency, as a phase increment.
    double triggerThreshold(double level) const override;
    // Carson: twice the deviation plus the rate.
    double occupiedBandwidth(double rate, double value) const override;
    void paint(QPainter *painter, const QRect &rect) override;

    DemodDeviationAxis *deviationAxis() const { return m_deviationAxis; }

protected:
    void takeWaveform(const QVector<double> &waveform) override;

private:
    DemodDeviationAxis *m_deviationAxis;
};
