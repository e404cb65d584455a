#pragma once

#include "demod/demodmeasure.h"

class DemodPhaseAxis;

// PM: each sample is the phase in rad. The phase deviation is the
// amplitude of the phase samples' tone, as the FM deviation is that of its
// increments. Owns its phase axis.
class DemodPM : public DemodMeasure
{
    Q_OBJECT
public:
    DemodPM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
            QObject *parent = nullptr);
    ~DemodPM() override;

    QString typeName() const override { return QStringLiteral("PM"); }
    QString topLabelText() const override;
    QString bottomLabelText() const override;
    // The level itself, in rad.
    double triggerThreshold(double level) const override;
    // Carson: twice the phase deviation plus one, times the rate.
    double occupiedBandwidth(double rate, double value) const override;
    void paint(QPainter *painter, const QRect &rect) override;

    DemodPhaseAxis *phaseAxis() const { return m_phaseAxis; }

protected:
    void takeWaveform(const QVector<double> &waveform) override;

private:
    DemodPhaseAxis *m_phaseAxis;
};
