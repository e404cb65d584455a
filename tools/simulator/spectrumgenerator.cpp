#include "spectrumgenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// Noise figure of the front end with 10 dB input attenuation; more
// attenuation adds to it dB for dB, the preamplifier takes most of it away.
constexpr double baseNoiseFigure = 24.0;
constexpr double preampGain = 15.0;

double dbmToMw(double dbm)
{
    return std::pow(10.0, dbm / 10.0);
}

} // namespace

SpectrumGenerator::SpectrumGenerator(quint32 seed)
    : carriers{{100e6, -20.0}, {1e9, -35.0}, {2.45e9, -50.0}, {5.8e9, -60.0}}, random(seed)
{
}

double SpectrumGenerator::noiseFloor(const Setup &setup)
{
    const double figure =
        baseNoiseFigure + (setup.attenuation - 10.0) - (setup.preamp ? preampGain : 0.0);
    return -174.0 + 10.0 * std::log10(std::max(setup.rbw, 1.0)) + figure;
}

QVector<double> SpectrumGenerator::sweep(const Setup &setup)
{
    const int n = std::max(setup.points, 1);
    const double floorMw = dbmToMw(noiseFloor(setup));
    const double binWidth = n > 1 ? (setup.stop - setup.start) / (n - 1) : 0.0;
    std::exponential_distribution<double> noisePower(1.0);
    QVector<double> values(n);
    for (int i = 0; i < n; ++i) {
        const double f = setup.start + i * binWidth;
        double powerMw = floorMw * noisePower(random);
        for (const Carrier &c : carriers) {
            // A peak detector sees the carrier at the point of its bin
            // nearest to it; the Gaussian RBW filter is 3 dB down at RBW/2.
            const double offset = std::max(0.0, std::fabs(c.frequency - f) - binWidth / 2);
            const double x = offset / std::max(setup.rbw, 1.0);
            const double attenuationDb = 12.04 * x * x;
            if (attenuationDb < 200.0)
                powerMw += dbmToMw(c.level - attenuationDb);
        }
        if (!signalScene.isEmpty())
            powerMw += signalScene.powerAt(f, setup.rbw, binWidth);
        values[i] = 10.0 * std::log10(powerMw);
    }
    return values;
}

double SpectrumGenerator::carrierPowerAt(double frequency, double rbw) const
{
    double mw = 0.0;
    for (const Carrier &c : carriers)
        mw += dbmToMw(c.level) * SignalScene::filterResponse(c.frequency - frequency, rbw);
    return mw;
}

double SpectrumGenerator::noisePower(const Setup &setup)
{
    return dbmToMw(noiseFloor(setup)) * SignalScene::noiseBandwidthFactor();
}

SweepLevels SpectrumGenerator::measure(const Setup &setup)
{
    if (samples <= 0)
        return sweep(setup);
    const int n = std::max(setup.points, 1);
    const double binWidth = n > 1 ? (setup.stop - setup.start) / (n - 1) : 0.0;
    const double floorMw = noisePower(setup);
    // Each sample is the complex envelope behind the filter: the steady part
    // in phase, circular Gaussian noise of the point's noise power around it.
    std::normal_distribution<double> gauss(0.0, std::sqrt(0.5));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    QVector<QVector<double>> rows(SweepLevels::Count, QVector<double>(n));
    QVector<double> powers(samples);
    // The samples of the filter's output lie 1 / RBW apart, the noise in
    // them independent; the video filter is one pole 3 dB down at the VBW,
    // running on from point to point over the whole sweep.
    const bool smoothing = setup.vbw > 0 && setup.rbw > 0;
    const double videoGain = smoothing ? 1.0 - std::exp(-2.0 * M_PI * setup.vbw / setup.rbw) : 1.0;
    const bool logVideo = video == VideoScale::Log;
    bool videoSettled = false;
    double videoLevel = 0.0;
    for (int i = 0; i < n; ++i) {
        const double f = setup.start + i * binWidth;
        const SignalScene::Parts parts = signalScene.partsAt(f, setup.rbw);
        const double steady = parts.tone + carrierPowerAt(f, setup.rbw);
        const double sigma = std::sqrt(floorMw + parts.noise);
        for (int k = 0; k < samples; ++k) {
            double on = steady;
            for (const SignalScene::Parts::Keyed &keyed : parts.keyed) {
                if (uniform(random) < keyed.duty)
                    on += keyed.power;
            }
            const double re = std::sqrt(on) + sigma * gauss(random);
            const double im = sigma * gauss(random);
            const double power = std::max(re * re + im * im, 1e-30);
            if (!smoothing) {
                powers[k] = power;
                continue;
            }
            const double input = logVideo ? std::log10(power) : power;
            videoLevel = videoSettled ? videoLevel + videoGain * (input - videoLevel) : input;
            videoSettled = true;
            powers[k] = logVideo ? std::pow(10.0, videoLevel) : videoLevel;
        }
        double peak = powers.first();
        double low = powers.first();
        double sum = 0.0;
        double voltage = 0.0;
        for (double p : powers) {
            peak = std::max(peak, p);
            low = std::min(low, p);
            sum += p;
            voltage += std::sqrt(p);
        }
        const auto db = [](double mw) { return 10.0 * std::log10(std::max(mw, 1e-30)); };
        voltage /= samples;
        rows[SweepLevels::Positive][i] = db(peak);
        rows[SweepLevels::Negative][i] = db(low);
        rows[SweepLevels::Sample][i] = db(powers.first());
        rows[SweepLevels::Rms][i] = db(sum / samples);
        rows[SweepLevels::VoltageAverage][i] = db(voltage * voltage);
        // A spectrum trace has no quasi-peak weighting of its own, and the
        // normal detector shows the peak of the bin.
        rows[SweepLevels::Normal][i] = db(peak);
        rows[SweepLevels::QuasiPeak][i] = db(peak);
    }
    SweepLevels levels;
    levels.setDetectorRows(rows);
    return levels;
}

QByteArray SpectrumGenerator::definiteLengthBlock(const QVector<double> &values)
{
    QByteArray data;
    data.reserve(values.size() * 9);
    for (int i = 0; i < values.size(); ++i) {
        if (i)
            data += ',';
        data += QByteArray::number(values.at(i), 'f', 2);
    }
    QByteArray block = "#9" + QByteArray::number(data.size()).rightJustified(9, '0');
    block += data;
    block += '\n';
    return block;
}
