#pragma once

#include "signalscene.h"

#include <QByteArray>
#include <QVector>
#include <random>

// Makes the sweeps of the simulated analyzer: thermal noise at the RBW plus
// the analyzer's noise figure, a few carriers seen through a Gaussian RBW
// filter, and the signals of the scene. Every call draws fresh noise.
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
        double rbw = 3e6;        // Hz
        double attenuation = 10; // dB
        bool preamp = false;
    };

    explicit SpectrumGenerator(quint32 seed = std::random_device{}());

    void setCarriers(const QVector<Carrier> &list) { carriers = list; }
    QVector<Carrier> carrierList() const { return carriers; }
    SignalScene &scene() { return signalScene; }

    // Displayed noise level in dBm: -174 dBm/Hz + 10 log10(RBW) + noise figure.
    static double noiseFloor(const Setup &setup);
    QVector<double> sweep(const Setup &setup);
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
};
