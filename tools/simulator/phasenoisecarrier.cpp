/*
 * Computes what an analyzer shows of a carrier with phase noise. parse() fills frequency, level
 * and noise points, and describe() writes them back in the same parameter order. powerAt() adds
 * the filtered tone and the noise skirt as milliwatts, taking the skirt's density from
 * densityAt(), which relies on the strictly rising, positive offsets that parse() enforces.
 */
#include "phasenoisecarrier.h"

#include "scpivalue.h"

#include <algorithm>
#include <cmath>

namespace {

// How far below its power a logarithmic display shows noise, dB.
constexpr double logAverageDepression = 2.51;
// The Gaussian filter's power response in dB at x RBW from its centre.
constexpr double filterDbPerSquare = 12.04;

} // namespace

bool PhaseNoiseCarrier::isKind(const QString &kind)
{
    return ScpiValue::keywordMatches(kind.trimmed(), QStringLiteral("PNOise"));
}

bool PhaseNoiseCarrier::parse(const QStringList &parameters)
{
    // Kind, frequency, level and one offset/density pair make five; further pairs keep the count
    // odd.
    if (parameters.size() < 5 || parameters.size() % 2 == 0 || !isKind(parameters.first()))
        return false;
    double frequency = 0.0;
    double level = 0.0;
    if (!ScpiValue::parseNumber(parameters.at(1).trimmed(), &frequency) ||
        !ScpiValue::parseNumber(parameters.at(2).trimmed(), &level) || !std::isfinite(frequency) ||
        !std::isfinite(level))
        return false;
    QVector<NoisePoint> noise;
    for (int i = 3; i + 1 < parameters.size(); i += 2) {
        NoisePoint point{};
        if (!ScpiValue::parseNumber(parameters.at(i).trimmed(), &point.offset) ||
            !ScpiValue::parseNumber(parameters.at(i + 1).trimmed(), &point.density))
            return false;
        // Offsets go through log10 in densityAt(), so zero is refused; the negated test refuses
        // NaN too.
        if (!(point.offset > 0.0) || !std::isfinite(point.offset) || !std::isfinite(point.density))
            return false;
        // Two equal offsets would make the interpolation divide by zero.
        if (!noise.isEmpty() && !(point.offset > noise.last().offset))
            return false;
        noise.append(point);
    }
    // Members change only after the whole list has passed, so a refused one leaves the old carrier
    // intact.
    m_frequency = frequency;
    m_level = level;
    m_noise = noise;
    return true;
}

QString PhaseNoiseCarrier::describe() const
{
    QString text = QStringLiteral("PNOISE,%1,%2")
                       .arg(ScpiValue::formatNumber(m_frequency), ScpiValue::formatNumber(m_level));
    for (const NoisePoint &p : m_noise)
        text += QStringLiteral(",%1,%2").arg(ScpiValue::formatNumber(p.offset),
                                             ScpiValue::formatNumber(p.density));
    return text;
}

double PhaseNoiseCarrier::densityAt(double offset) const
{
    if (m_noise.isEmpty())
        return -400.0;
    const double distance = std::fabs(offset);
    if (distance <= m_noise.first().offset)
        return m_noise.first().density;
    if (distance >= m_noise.last().offset)
        return m_noise.last().density;
    // The two returns above guarantee a point on either side, so the search finds one and it is
    // not the first.
    const auto above =
        std::find_if(m_noise.cbegin(), m_noise.cend(),
                     [distance](const NoisePoint &p) { return p.offset > distance; });
    const NoisePoint &high = *above;
    const NoisePoint &low = *(above - 1);
    // With -80 at 1 kHz and -120 at 100 kHz, an offset of 10 kHz gives t = 0.5 and -100 dBc/Hz.
    const double t = (std::log10(distance) - std::log10(low.offset)) /
                     (std::log10(high.offset) - std::log10(low.offset));
    return low.density + t * (high.density - low.density);
}

double PhaseNoiseCarrier::powerAt(double frequency, double rbw, double binWidth) const
{
    const double bandwidth = std::max(rbw, 1.0);
    const double distance = std::fabs(m_frequency - frequency);
    double sum = 0.0;
    // A carrier within half a bin of the point counts as centred and shows its full level. Half an
    // RBW further out it is 3 dB down.
    const double x = std::max(0.0, distance - binWidth / 2) / bandwidth;
    const double attenuation = filterDbPerSquare * x * x;
    if (attenuation < 200.0)
        sum += std::pow(10.0, (m_level - attenuation) / 10.0);
    // The filter's noise bandwidth is the RBW.
    const double skirtDbm =
        m_level + densityAt(distance) + 10.0 * std::log10(bandwidth) - logAverageDepression;
    sum += std::pow(10.0, skirtDbm / 10.0);
    return sum;
}
