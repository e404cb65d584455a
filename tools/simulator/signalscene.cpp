/*
 * Holds the simulated signals and works out the power a receiver's resolution filter passes at a
 * given frequency. Texts are parsed and added to one list per kind of signal, and the calculations
 * walk those lists and add linear powers, not decibels. One calculation gives a single reading for
 * a chosen detector, the other splits the same scene into noise, steady tones and keyed carriers.
 * Both use the same Gaussian filter, so a change to its shape must reach the constant below and
 * the decibel form 12.04 x^2 alike.
 */
#include "signalscene.h"

#include "harmonicseries.h"
#include "scpivalue.h"

#include <algorithm>
#include <cmath>

namespace {

// The filter's power response is 10^(-1.204 x^2), x = offset / RBW: 3 dB
// down at x = 1/2.
const double filterShape = 1.204 * std::log(10.0);

} // namespace

bool SignalScene::apply(const QString &text)
{
    // Empty fields are kept, so a missing value fails to parse instead of moving the later ones
    // forward.
    return apply(text.split(QLatin1Char(','), Qt::KeepEmptyParts));
}

// Adds to the scene, except for CLEar, which empties it. Each kind is appended after its values
// have passed, so a rejected text leaves the scene unchanged.
bool SignalScene::apply(const QStringList &parameters)
{
    if (parameters.isEmpty())
        return false;
    const QString kind = parameters.first().trimmed();
    if (ScpiValue::keywordMatches(kind, QStringLiteral("CLEar")) && parameters.size() == 1) {
        clear();
        return true;
    }
    if (ScpiValue::keywordMatches(kind, QStringLiteral("CHANnel")) &&
        (parameters.size() == 4 || parameters.size() == 5)) {
        Channel channel{};
        if (!ScpiValue::parseNumber(parameters.at(1).trimmed(), &channel.centre) ||
            !ScpiValue::parseNumber(parameters.at(2).trimmed(), &channel.width) ||
            !ScpiValue::parseNumber(parameters.at(3).trimmed(), &channel.power))
            return false;
        if (parameters.size() == 5 &&
            !ScpiValue::parseNumber(parameters.at(4).trimmed(), &channel.falloff))
            return false;
        // The width must be positive because the density divides by it, and the negated test also
        // turns away NaN. The finite tests matter because parseNumber() checks the number before
        // applying its unit: 1e300 THz comes out infinite.
        if (!(channel.width > 0.0) || !std::isfinite(channel.centre) ||
            !std::isfinite(channel.width) || !std::isfinite(channel.power) ||
            !std::isfinite(channel.falloff) || channel.falloff < 0.0)
            return false;
        channels.append(channel);
        return true;
    }
    if (ScpiValue::keywordMatches(kind, QStringLiteral("CW")) && parameters.size() == 3) {
        Tone tone{};
        if (!ScpiValue::parseNumber(parameters.at(1).trimmed(), &tone.frequency) ||
            !ScpiValue::parseNumber(parameters.at(2).trimmed(), &tone.level))
            return false;
        if (!std::isfinite(tone.frequency) || !std::isfinite(tone.level))
            return false;
        tones.append(tone);
        return true;
    }
    if (HarmonicSeries::isKind(kind)) {
        HarmonicSeries series;
        if (!series.parse(parameters))
            return false;
        // A series is stored as separate tones, so describe() lists its orders as CW entries.
        for (const HarmonicSeries::Order &order : series.orders())
            tones.append({order.frequency, order.level});
        return true;
    }
    if (PulsedEmission::isKind(kind)) {
        PulsedEmission pulse;
        if (!pulse.parse(parameters))
            return false;
        pulses.append(pulse);
        return true;
    }
    if (PhaseNoiseCarrier::isKind(kind)) {
        PhaseNoiseCarrier carrier;
        if (!carrier.parse(parameters))
            return false;
        noisyCarriers.append(carrier);
        return true;
    }
    return false;
}

QString SignalScene::describe() const
{
    if (isEmpty())
        return QStringLiteral("NONE");
    // Entries are grouped by kind, not listed in the order they were added.
    QStringList entries;
    for (const Channel &c : channels) {
        QString entry =
            QStringLiteral("CHANNEL,%1,%2,%3")
                .arg(ScpiValue::formatNumber(c.centre), ScpiValue::formatNumber(c.width),
                     ScpiValue::formatNumber(c.power));
        if (c.falloff > 0.0)
            entry += QLatin1Char(',') + ScpiValue::formatNumber(c.falloff);
        entries << entry;
    }
    for (const Tone &tone : tones)
        entries << QStringLiteral("CW,%1,%2")
                       .arg(ScpiValue::formatNumber(tone.frequency),
                            ScpiValue::formatNumber(tone.level));
    for (const PhaseNoiseCarrier &carrier : noisyCarriers)
        entries << carrier.describe();
    for (const PulsedEmission &pulse : pulses)
        entries << pulse.describe();
    return entries.join(QLatin1Char(';'));
}

// Returns a linear power, in milliwatts for levels in dBm. The detector changes the pulses alone;
// channels, tones and noisy carriers add the same power for each detector.
double SignalScene::powerAt(double frequency, double rbw, double binWidth,
                            PulsedEmission::Detector detector) const
{
    // The floor of 1 Hz keeps the divisions below defined for an RBW of zero.
    const double bandwidth = std::max(rbw, 1.0);
    // Scales a frequency offset so that erf() gives the area under the filter's Gaussian.
    const double k = std::sqrt(filterShape) / bandwidth;
    double sum = 0.0;
    // The filter of peak gain 1 passes noise of density D as D times its
    // noise bandwidth, 1.0645 RBW, as hardware's does and as an analyzer's
    // band power reading divides it out again; share is the part of the
    // filter's area that lies over the channel.
    const double noiseBandwidth = noiseBandwidthFactor() * bandwidth;
    for (const Channel &c : channels) {
        // The channel's edges as offsets from the tuned frequency. Far inside a wide channel the
        // share is 1, and exactly on one edge of it 0.5.
        const double low = c.centre - c.width / 2 - frequency;
        const double high = c.centre + c.width / 2 - frequency;
        const double share = 0.5 * (std::erf(k * high) - std::erf(k * low));
        // Power per hertz: 0 dBm in 1 MHz is 1e-6 mW/Hz, which a 100 kHz RBW reads as about 0.106
        // mW, or -9.7 dBm.
        const double density = std::pow(10.0, c.power / 10.0) / c.width;
        if (share > 0.0)
            sum += density * noiseBandwidth * share;
        // The emission outside: the channel's density falling off from its
        // edge, seen through the part of the filter not over the channel.
        const double beyond = std::fabs(frequency - c.centre) - c.width / 2;
        // The falloff is in dB per MHz and the distance in Hz: 10 dB/MHz at 3 MHz beyond the edge
        // gives 30 dB. From 200 dB on the part is left out as negligible.
        const double fallDb = c.falloff * beyond / 1e6;
        if (c.falloff > 0.0 && beyond > 0.0 && fallDb < 200.0)
            sum += density * noiseBandwidth * std::max(0.0, 1.0 - share) *
                   std::pow(10.0, -fallDb / 10.0);
    }
    for (const Tone &tone : tones) {
        // A tone within half a bin of the frequency counts at its full level, so it is not lost
        // between two points. With bins of 100 kHz, a tone 70 kHz away has an offset of 20 kHz.
        const double offset = std::max(0.0, std::fabs(tone.frequency - frequency) - binWidth / 2);
        const double x = offset / bandwidth;
        // The filter's loss in dB: 3.01 at x = 1/2 and 48.16 at x = 2.
        const double attenuationDb = 12.04 * x * x;
        if (attenuationDb < 200.0)
            sum += std::pow(10.0, (tone.level - attenuationDb) / 10.0);
    }
    for (const PhaseNoiseCarrier &carrier : noisyCarriers)
        sum += carrier.powerAt(frequency, rbw, binWidth);
    for (const PulsedEmission &pulse : pulses) {
        const double offset = std::max(0.0, std::fabs(pulse.frequency() - frequency) - binWidth / 2);
        const double x = offset / bandwidth;
        // The detector's drop is added because it is given relative to the peak, so a reading
        // below the peak needs a negative value.
        const double db = pulse.level() - 12.04 * x * x + pulse.detectorDrop(detector, rbw);
        if (db > -300.0)
            sum += std::pow(10.0, db / 10.0);
    }
    return sum;
}

double SignalScene::noiseBandwidthFactor()
{
    // The area under exp(-filterShape x^2) over all x, about 1.0645, which is the noise bandwidth
    // for an RBW of 1.
    return std::sqrt(M_PI / filterShape);
}

// A linear power factor, 1 at the centre and about 0.0625 one RBW away. The offset is squared, so
// its sign does not matter.
double SignalScene::filterResponse(double offset, double rbw)
{
    const double x = offset / std::max(rbw, 1.0);
    return std::exp(-filterShape * x * x);
}

// Takes no bin width or detector: the filter sits exactly on the frequency, and the caller gets
// the components from which detector readings can be formed.
SignalScene::Parts SignalScene::partsAt(double frequency, double rbw) const
{
    const double bandwidth = std::max(rbw, 1.0);
    const double noiseBandwidth = noiseBandwidthFactor() * bandwidth;
    const double k = std::sqrt(filterShape) / bandwidth;
    Parts parts;
    // The same channel sum as in powerAt(). The two must change together, or the two calculations
    // disagree about a channel.
    for (const Channel &c : channels) {
        const double low = c.centre - c.width / 2 - frequency;
        const double high = c.centre + c.width / 2 - frequency;
        const double share = 0.5 * (std::erf(k * high) - std::erf(k * low));
        const double density = std::pow(10.0, c.power / 10.0) / c.width;
        if (share > 0.0)
            parts.noise += density * noiseBandwidth * share;
        const double beyond = std::fabs(frequency - c.centre) - c.width / 2;
        const double fallDb = c.falloff * beyond / 1e6;
        if (c.falloff > 0.0 && beyond > 0.0 && fallDb < 200.0)
            parts.noise += density * noiseBandwidth * std::max(0.0, 1.0 - share) *
                           std::pow(10.0, -fallDb / 10.0);
    }
    // Tones add by power, without regard to phase, into one steady level.
    for (const Tone &tone : tones)
        parts.tone += std::pow(10.0, tone.level / 10.0) *
                      filterResponse(tone.frequency - frequency, bandwidth);
    // A noisy carrier goes into both parts: its line through the filter, and its noise density
    // taken as constant across the filter. At -10 dBm with a density of -100 dB, a 100 kHz RBW
    // collects about -59.7 dBm of noise.
    for (const PhaseNoiseCarrier &carrier : noisyCarriers) {
        const double offset = carrier.frequency() - frequency;
        parts.tone += std::pow(10.0, carrier.level() / 10.0) * filterResponse(offset, bandwidth);
        parts.noise +=
            std::pow(10.0, (carrier.level() + carrier.densityAt(offset)) / 10.0) * noiseBandwidth;
    }
    // Keyed carriers stay separate, each with its filtered on-power and duty cycle, because a sum
    // would lose how long each one is on.
    for (const PulsedEmission &pulse : pulses)
        parts.keyed.append({std::pow(10.0, pulse.level() / 10.0) *
                                filterResponse(pulse.frequency() - frequency, bandwidth),
                            pulse.dutyCycle()});
    return parts;
}
