#include "demod/demodam.h"

#include "demod/demoddepthaxis.h"
#include "demod/demodtrigger.h"

#include <QPainter>

#include <cmath>

DemodAM::DemodAM(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
                 QObject *parent)
    : DemodMeasure(data, trigger, timeAxis, parent), m_depthAxis(new DemodDepthAxis)
{
}

DemodAM::~DemodAM()
{
    delete m_depthAxis;
}

QString DemodAM::topLabelText() const
{
    return QStringLiteral("%1%").arg(m_depthAxis->top(), 0, 'g');
}

QString DemodAM::bottomLabelText() const
{
    return QStringLiteral("%1%").arg(m_depthAxis->bottom(), 0, 'g');
}

double DemodAM::triggerThreshold(double level) const
{
    return (1.0 + m_trigger->level() / 100.0) * level;
}

double DemodAM::depthCorrection(double x)
{
    // The carrier passes the IF filter whole, the sidebands at the rate
    // each side of it only with the filter's response there. The IF
    // bandwidth is the filter's 3 dB width and its shape Gaussian, as the
    // analyzer's filters are: the sidebands keep 2^(-x^2 / 2) of their
    // amplitude, 1/sqrt(2) at the band's edge (x = 1).
    const double correction = std::pow(2.0, 0.5 * x * x);
    return std::isfinite(correction) ? qMax(1.0, correction) : 1.0;
}

double DemodAM::occupiedBandwidth(double rate, double value) const
{
    Q_UNUSED(value)
    return 2 * rate;
}

void DemodAM::takeWaveform(const QVector<double> &waveform)
{
    clearWorkingData();
    double mean = 0.0;
    double max = 0.0;
    double min = 0.0;
    m_samples.reserve(waveform.size());
    for (int i = 0; i < waveform.size(); ++i) {
        const double x = waveform[i];
        m_samples.append(x);
        mean = (i * mean + x) / (i + 1);
        if (i == 0 || x > max)
            max = x;
        if (i == 0 || x < min)
            min = x;
    }
    m_takenMax = max;
    m_takenMin = min;

    double rate = 0, sinad = 0, distortion = 0;
    if (!findRate(m_samples, mean, &rate, &sinad, &distortion))
        return;
    // The carrier is the envelope's window-weighted mean: the plain mean of
    // a record that does not hold whole periods is off by part of a period.
    const double carrier = mean + removedMean().real();
    double depth = 0.0;
    // An envelope is never negative: without a carrier above 0 (a waveform
    // around 0) the depth has nothing to be related to.
    if (carrier > 0 && max + min > 0) {
        depth = depthCorrection(2.0 * rate / sampleRate()) * fundamentalAmplitude() / carrier *
                100.0;
        if (!std::isfinite(depth))
            depth = 0.0;
    }
    recordResult(rate, depth, distortion, sinad);
}

void DemodAM::showSamples()
{
    m_max = m_takenMax;
    m_min = m_takenMin;
    DemodMeasure::showSamples();
}

void DemodAM::paint(QPainter *painter, const QRect &rect)
{
    if (m_depthAxis->divAuto().isOn())
        m_depthAxis->setDiv(m_value.current() / 5);
    // Without a carrier the samples have no percentage to be shown in.
    const double level = m_max + m_min;
    if (!(std::fabs(level) > 0) || !std::isfinite(level))
        return;
    drawWaveform(painter, rect, m_depthAxis->div().toDouble(), m_depthAxis->top(), 200.0 / level,
                 -100.0);
}
