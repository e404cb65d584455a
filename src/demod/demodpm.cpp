#include "demod/demodpm.h"

#include "demod/demodphaseaxis.h"
#include "demod/demodtrigger.h"

#include <QPainter>

DemodPM::DemodPM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
                 QObject *parent)
    : DemodMeasure(data, trigger, timeAxis, parent), m_phaseAxis(new DemodPhaseAxis)
{
    // The mode sets it again; a measurement built alone must not take its
    // filtered samples for the transform's input, as AM does.
    setType(2);
}

DemodPM::~DemodPM()
{
    delete m_phaseAxis;
}

// The unit with the number, as the depth's % and the deviation's Hz: a bare
// 1.2 beside the plot says nothing of radians.
QString DemodPM::topLabelText() const
{
    return QStringLiteral("%1 rad").arg(m_phaseAxis->top(), 0, 'g');
}

QString DemodPM::bottomLabelText() const
{
    return QStringLiteral("%1 rad").arg(m_phaseAxis->bottom(), 0, 'g');
}

double DemodPM::triggerThreshold(double level) const
{
    Q_UNUSED(level)
    return m_trigger->level();
}

double DemodPM::occupiedBandwidth(double rate, double value) const
{
    return 2 * (value + 1) * rate;
}

void DemodPM::takeWaveform(const QVector<double> &waveform)
{
    double rate = 0, sinad = 0, distortion = 0;
    if (!measurePhaseSamples(waveform, &rate, &sinad, &distortion))
        return;
    recordResult(rate, fundamentalAmplitude(), distortion, sinad);
}

void DemodPM::paint(QPainter *painter, const QRect &rect)
{
    if (m_phaseAxis->divAuto().isOn())
        m_phaseAxis->setDiv(m_value.current() / 5);
    drawWaveform(painter, rect, m_phaseAxis->div().toDouble(), m_phaseAxis->top(), 1.0, 0.0);
}
