/*
 * Computes how far a pulsed carrier reads below its pulse level on different detectors. parse()
 * accepts frequency, level, repetition rate and on-time, and detectorDrop() turns the last two
 * into a correction in dB, using the duty cycle for the average and a charge/discharge model for
 * the quasi-peak.
 */
#include "pulsedemission.h"

#include "scpivalue.h"

#include <algorithm>
#include <cmath>

bool PulsedEmission::isKind(const QString &kind)
{
    return ScpiValue::keywordMatches(kind.trimmed(), QStringLiteral("PULSe"));
}

bool PulsedEmission::parse(const QStringList &parameters)
{
    if (parameters.size() != 5 || !isKind(parameters.first()))
        return false;
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!ScpiValue::parseNumber(parameters.at(i + 1).trimmed(), &values[i]) ||
            !std::isfinite(values[i]))
            return false;
    }
    const double repetition = values[2];
    const double onTime = values[3];
    // An on-time longer than the period is refused; a product of exactly 1 is a continuous signal.
    if (!(repetition > 0.0) || !(onTime > 0.0) || onTime * repetition > 1.0)
        return false;
    m_frequency = values[0];
    m_level = values[1];
    m_repetition = repetition;
    m_onTime = onTime;
    return true;
}

QString PulsedEmission::describe() const
{
    return QStringLiteral("PULSE,%1,%2,%3,%4")
        .arg(ScpiValue::formatNumber(m_frequency), ScpiValue::formatNumber(m_level),
             ScpiValue::formatNumber(m_repetition), ScpiValue::formatNumber(m_onTime));
}

double PulsedEmission::dutyCycle() const
{
    return std::clamp(m_onTime * m_repetition, 0.0, 1.0);
}

void PulsedEmission::quasiPeakTimes(double rbw, double *charge, double *discharge)
{
    if (rbw < 1e3) {
        *charge = 45e-3;
        *discharge = 500e-3;
    } else if (rbw < 50e3) {
        *charge = 1e-3;
        *discharge = 160e-3;
    } else {
        *charge = 1e-3;
        *discharge = 550e-3;
    }
}

double PulsedEmission::quasiPeakRatio(double onTime, double period, double charge,
                                      double discharge)
{
    const double off = std::max(0.0, period - onTime);
    // Without a gap the detector stays fully charged.
    if (!(off > 0.0))
        return 1.0;
    // Steady state: the voltage v1 at the end of an on-time falls to v0 = v1 b
    // by the next one, which charges it back to 1 - (1 - v0) a = v1.
    const double a = std::exp(-onTime / charge);
    const double b = std::exp(-off / discharge);
    // Putting v0 = v1 b into the charging equation gives v1 (1 - a b) = 1 - a, where 1 is the full
    // pulse level.
    const double v1 = (1.0 - a) / (1.0 - a * b);
    const double v0 = v1 * b;
    // The integrals of the rising and the falling voltage; their sum over the period is the mean
    // reading. Pulses of 1 ms every 10 ms with times of 1 ms and 160 ms give about 0.94, or -0.5
    // dB.
    const double whileOn = onTime - (1.0 - v0) * charge * (1.0 - a);
    const double whileOff = v1 * discharge * (1.0 - b);
    return (whileOn + whileOff) / period;
}

double PulsedEmission::detectorDrop(Detector detector, double rbw) const
{
    if (detector == Average)
        return 20.0 * std::log10(std::max(dutyCycle(), 1e-12));
    if (detector == QuasiPeak) {
        double charge = 0.0;
        double discharge = 0.0;
        quasiPeakTimes(rbw, &charge, &discharge);
        const double ratio = quasiPeakRatio(m_onTime, 1.0 / m_repetition, charge, discharge);
        return 20.0 * std::log10(std::max(ratio, 1e-12));
    }
    // Other detectors show the full pulse level.
    return 0.0;
}
