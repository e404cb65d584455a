#pragma once

#include "demod/demodmeasure.h"

class DemodDepthAxis;

// AM: the waveform is the envelope; the depth is the tone's amplitude over
// the carrier, so only their ratio matters. Owns its depth axis.
class DemodAM : public DemodMeasure
{
    Q_OBJECT
public:
    DemodAM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
            QObject *parent = nullptr);
    ~DemodAM() override;

    QString typeName() const override { return QStringLiteral("AM"); }
    QString topLabelText() const override;
    QString bottomLabelText() const override;
    // level % above (or below) the waveform's mean.
    double triggerThreshold(double level) const override;
    // The two sidebands, each rate from the carrier.
    double occupiedBandwidth(double rate, double value) const override;
    void paint(QPainter *painter, const QRect &rect) override;

    DemodDepthAxis *depthAxis() const { return m_depthAxis; }
    // Of the waveform drawn.
    double maximum() const { return m_max; }
    double minimum() const { return m_min; }

    // What the depth read is multiplied by to undo the IF filter's loss of
    // the sidebands; x is twice the rate over the IF bandwidth (the rate
    // over the filter's 3 dB point). Never below 1.
    static double depthCorrection(double x);

protected:
    void takeWaveform(const QVector<double> &waveform) override;
    void showSamples() override;

private:
    double m_max = 0.0;
    double m_min = 0.0;
    double m_takenMax = 0.0;
    double m_takenMin = 0.0;
    DemodDepthAxis *m_depthAxis;
};
