#pragma once

#include "signalscene.h"
#include "sweeplevels.h"

#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <random>

// Makes the sweeps of the simulated analyzer: thermal noise at the RBW plus
// the analyzer's noise figure, a few carriers seen through a Gaussian RBW
// filter, and the signals of the scene. Every call draws fresh noise.
//
// A plain sweep (the default) is one level a point, as a peak detector over
// the point's bin reads it; the other detectors are fixed shifts of it. With
// samples per point set, the analyzer measures like hardware: every point
// is the RBW filter's output at its own frequency, sampled that many times
// with fresh noise, smoothed by the video filter, and each detector is
// computed from those samples.
class SpectrumGenerator
{
public:
    struct Carrier
    {
        double frequency; // Hz
        double level;     // dBm
    };
    struct Setup
    {
        double start = 0; // Hz
        double stop = 0;  // Hz
        int points = 801;
        double rbw = 3e6; // Hz
        // Video bandwidth, Hz; 0 leaves the detectors' input unsmoothed.
        double vbw = 0;
        double attenuation = 10; // dB
        bool preamp = false;
    };

    explicit SpectrumGenerator(quint32 seed = std::random_device{}());

    void setCarriers(const QVector<Carrier> &list) { carriers = list; }
    QVector<Carrier> carrierList() const { return carriers; }
    SignalScene &scene() { return signalScene; }

    // Displayed noise level in dBm: -174 dBm/Hz + 10 log10(RBW) + noise figure.
    static double noiseFloor(const Setup &setup);
    // A plain sweep: one peak-detected level a point.
    QVector<double> sweep(const Setup &setup);
    // The sweep as the traces see it: plain, or with every detector's row
    // when samples per point are set.
    SweepLevels measure(const Setup &setup);

    // 0: plain sweeps; else the samples each point's detectors work on.
    int samplesPerPoint() const { return samples; }
    void setSamplesPerPoint(int count) { samples = std::max(0, count); }
    static constexpr int maxSamplesPerPoint = 1024;

    // What the video filter smooths: the log envelope, as a log display's
    // video filter does (noise reads 2.51 dB below its power), or the power.
    enum class VideoScale
    {
        Log,
        Power
    };
    VideoScale videoScale() const { return video; }
    void setVideoScale(VideoScale scale) { video = scale; }

    // The fixed carriers' power (mW) through the RBW filter at f.
    double carrierPowerAt(double frequency, double rbw) const;
    // The displayed noise power (mW) of a hardware-like sweep: the noise
    // density behind noiseFloor over the filter's noise bandwidth.
    static double noisePower(const Setup &setup);
    // An IEEE 488.2 definite-length block: "#9", nine length digits, the
    // comma-separated values with two decimals, LF.
    static QByteArray definiteLengthBlock(const QVector<double> &values);
    // The generator's random numbers, for other signals of the instrument
    // that must repeat with the seed too.
    std::mt19937 &engine() { return random; }

private:
    QVector<Carrier> carriers;
    SignalScene signalScene;
    std::mt19937 random;
    int samples = 0;
    VideoScale video = VideoScale::Log;
};
