#include "demod/demodfm.h"

#include "demod/demoddeviationaxis.h"
#include "demod/demodtrigger.h"

#include <QPainter>

#include <cmath>

DemodFM::DemodFM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
                 QObject *parent)
    : DemodMeasure(data, trigger, timeAxis, parent), m_deviationAxis(new DemodDeviationAxis)
{
    // The mode sets it again; a measurement built alone must not take its
    // filtered samples for the transform's input, as AM does.
    setType(1);
}

DemodFM::~DemodFM()
{
    delete m_deviationAxis;
}

QString DemodFM::topLabelText() const
{
    return m_deviationAxis->top().toString(true, 0);
}

QString DemodFM::bottomLabelText() const
{
    return m_deviationAxis->bottom().toString(true, 0);
}

double DemodFM::triggerThreshold(double level) const
{
    // The trigger level is a deviation from the carrier, whose own frequency
    // is the samples' mean (level): a carrier off the tuned frequency by more
    // than its deviation would otherwise never reach a level near 0 Hz.
    const double rbw = sampleRate();
    return rbw > 0 ? level + m_trigger->level() * 2 * M_PI / rbw : 0.0;
}

double DemodFM::occupiedBandwidth(double rate, double value) const
{
    return 2 * (value + rate);
}

void DemodFM::takeWaveform(const QVector<double> &waveform)
{
    double rate = 0, sinad = 0, distortion = 0;
    if (!measurePhaseSamples(waveform, &rate, &sinad, &distortion))
        return;
    recordResult(rate, fundamentalAmplitude() * sampleRate() / (2 * M_PI), distortion, sinad);
}

void DemodFM::paint(QPainter *painter, const QRect &rect)
{
    if (m_deviationAxis->divAuto().isOn())
        m_deviationAxis->setDiv(m_value.current() / 5);
    drawWaveform(painter, rect, m_deviationAxis->div().toDouble(),
                 m_deviationAxis->top().toDouble(), sampleRate() / (2 * M_PI), 0.0);
}
