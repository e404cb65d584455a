#include "analysis/marker/noisedensity.h"

#include <cmath>

namespace {

// The mean in dB of exponentially distributed power (noise through any
// detector that shows one draw of it) lies 10 log10(e) x Euler's constant
// below the mean power.
constexpr double logMeanShortfallDb = 4.342944819032518 * 0.5772156649015329; // 2.51 dB

// The square of the mean of a Rayleigh envelope is pi/4 of the mean power.
const double voltageAverageShortfallDb = 10.0 * std::log10(4.0 / M_PI); // 1.05 dB

// The mean of `value` over the finite levels; none when there are none.
template <typename Value>
std::optional<double> meanOverFinite(const QVector<double> &levelsDbm, Value value)
{
    double sum = 0.0;
    int counted = 0;
    for (double dbm : levelsDbm) {
        if (!std::isfinite(dbm))
            continue;
        sum += value(dbm);
        ++counted;
    }
    if (counted == 0)
        return std::nullopt;
    return sum / counted;
}

std::optional<double> powerMeanDb(const QVector<double> &levelsDbm)
{
    const std::optional<double> meanMw =
        meanOverFinite(levelsDbm, [](double dbm) { return std::pow(10.0, dbm / 10.0); });
    if (!meanMw || !(*meanMw > 0.0))
        return std::nullopt;
    return 10.0 * std::log10(*meanMw);
}

std::optional<double> logMeanDb(const QVector<double> &levelsDbm)
{
    return meanOverFinite(levelsDbm, [](double dbm) { return dbm; });
}

} // namespace

std::optional<double> NoiseDensity::meanPowerDbm(const QVector<double> &levelsDbm,
                                                 DetectVariant::DetectType detector,
                                                 StateTraceVariant::StateType traceState)
{
    // A hold trace keeps the extreme of many sweeps, a blank one shows
    // nothing: neither says how many draws of the noise stand behind it.
    if (traceState == StateTraceVariant::MaxHold || traceState == StateTraceVariant::MinHold ||
        traceState == StateTraceVariant::Blank)
        return std::nullopt;
    switch (detector) {
    case DetectVariant::RmsAverage:
        // Each point is already a mean power.
        return powerMeanDb(levelsDbm);
    case DetectVariant::Sample: {
        // Each point is one draw of the noise, possibly smoothed by a log
        // display's video filter or averaged over sweeps in dB; both keep the
        // mean in dB, which lies 2.51 dB below the power.
        const std::optional<double> mean = logMeanDb(levelsDbm);
        if (!mean)
            return std::nullopt;
        return *mean + logMeanShortfallDb;
    }
    case DetectVariant::VoltageAverage: {
        const std::optional<double> mean = powerMeanDb(levelsDbm);
        if (!mean)
            return std::nullopt;
        return *mean + voltageAverageShortfallDb;
    }
    default:
        // Peak, normal and quasi-peak points hold the extreme of however many
        // samples fell into a point, which the instrument does not report.
        return std::nullopt;
    }
}
