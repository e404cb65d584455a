/*
 * Synthesises the demodulated tone sample by sample and writes it out as a SCPI block. The IF
 * bandwidth doubles as the sample rate, so it scales the automatic tone rate, the phase step and
 * the FM values alike. Successive waveforms are joined through tonePhase, which preset() leaves
 * alone.
 */
#include "demodtone.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

void DemodTone::preset()
{
    typeName = QStringLiteral("AM");
    bandwidthHz = clock / minDecimation;
    carrierHz = 100e6;
}

bool DemodTone::setType(const QString &name)
{
    for (const QString &known :
         {QStringLiteral("AM"), QStringLiteral("FM"), QStringLiteral("PM")}) {
        if (name.compare(known, Qt::CaseInsensitive) == 0) {
            // The list's spelling is stored, not the caller's, because waveform() compares the
            // type case-sensitively.
            typeName = known;
            return true;
        }
    }
    return false;
}

void DemodTone::setIfBandwidth(double hz)
{
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(hz > 0) || !std::isfinite(hz))
        return;
    // For 400 kHz: 30e6 / 4e5 = 75, halved and floored to 37, doubled to 74, giving 405.4 kHz.
    const double even = 2.0 * std::floor(clock / hz * 0.5);
    const double decimation = std::clamp(even, double(minDecimation), double(maxDecimation));
    bandwidthHz = clock / decimation;
}

double DemodTone::effectiveRate(int points) const
{
    // 600 points at 3 MHz last 200 µs, so 20 periods need 100 kHz.
    return rate > 0 ? rate : automaticPeriods * bandwidthHz / std::max(1, points);
}

double DemodTone::effectiveDeviation(int points) const
{
    return deviation > 0 ? deviation : 5.0 * effectiveRate(points);
}

QVector<double> DemodTone::waveform(int points, std::mt19937 &random)
{
    const double f = effectiveRate(points);
    const double step = 2 * M_PI * f / bandwidthHz;
    double amplitude = depth;
    double offset = 1.0;
    double peak = 1.0;
    if (typeName == QLatin1String("FM")) {
        amplitude = 2 * M_PI * effectiveDeviation(points) / bandwidthHz;
        offset = 2 * M_PI * carrierOffset / bandwidthHz;
        peak = amplitude;
    } else if (typeName == QLatin1String("PM")) {
        amplitude = phase;
        offset = 0.0;
        peak = amplitude;
    }
    std::normal_distribution<double> gauss(0.0, std::max(0.0, noise * peak));
    double fundamental = amplitude;
    double harmonic = amplitude * distortion;
    // The harmonic sits at 2f and loses more: with f at half the bandwidth the fundamental keeps
    // 0.71, the harmonic 0.25.
    if (ifFilter && typeName == QLatin1String("AM")) {
        fundamental *= ifResponse(f);
        harmonic *= ifResponse(2 * f);
    }
    QVector<double> values(std::max(0, points));
    for (int i = 0; i < values.size(); ++i) {
        const double phi = tonePhase + step * i;
        values[i] = offset + fundamental * std::sin(phi) +
                    (harmonic != 0.0 ? harmonic * std::sin(2 * phi) : 0.0) +
                    (noise > 0 ? gauss(random) : 0.0);
    }
    // Wrapped to one turn so the phase stays small however many waveforms are read.
    tonePhase = std::fmod(tonePhase + step * values.size(), 2 * M_PI);
    return values;
}

double DemodTone::ifResponse(double modulation) const
{
    const double x = modulation / bandwidthHz;
    return std::pow(10.0, -0.602 * x * x);
}

QByteArray DemodTone::block(const QVector<double> &values)
{
    QByteArray data;
    data.reserve(values.size() * 14);
    for (int i = 0; i < values.size(); ++i) {
        if (i)
            data += ',';
        data += QByteArray::number(values.at(i), 'g', 8);
    }
    // The length counts the commas but not the final newline: values 1 and 0.5 give "#9000000005"
    // and then "1,0.5".
    QByteArray out = "#9" + QByteArray::number(data.size()).rightJustified(9, '0');
    out += data;
    out += '\n';
    return out;
}
