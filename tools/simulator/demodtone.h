#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <random>

// The demodulated waveform of the simulated analyzer: a tone sampled at the
// IF bandwidth in force, shaped by the demodulation type, with a little
// Gaussian noise. AM gives the envelope 1 + m sin(2π f t), FM the phase
// increment of each sample 2π df sin(2π f t) / IFBW, PM the phase
// b sin(2π f t). The tone's phase runs on from one waveform to the next, as
// a real signal does between two readings.
//
// A distorting modulator adds a second harmonic of the tone, d times the
// fundamental's amplitude (a THD of d): sin(φ) becomes sin(φ) + d sin(2φ).
// With the IF filter on, an AM signal's sidebands pass a Gaussian filter 3 dB
// down at half the IF bandwidth on either side of the carrier, so a
// modulation at f keeps 10^(-0.602 (f / IFBW)²) of its amplitude (its
// harmonic at 2f likewise); FM and PM pass unfiltered.
//
// An FM signal's carrier may stand off the frequency the analyzer is tuned
// to (carrierOffset, Hz, signed): the discriminator then reads that offset as
// well, a constant 2π offset / IFBW in every phase increment besides the
// tone. AM and PM tones stay centred.
class DemodTone
{
public:
    static constexpr double clock = 30e6; // Hz; the bandwidth is clock / decimation
    static constexpr int minDecimation = 10;
    static constexpr int maxDecimation = 6000;
    // Periods per waveform of the tone at its automatic rate.
    static constexpr double automaticPeriods = 20.0;

    // Type AM, the widest bandwidth, carrier 100 MHz; the tone's simulator-only
    // settings below stay.
    void preset();

    // "AM", "FM" or "PM".
    QString type() const { return typeName; }
    // False, with nothing changed, for any other name (case ignored).
    bool setType(const QString &name);

    double ifBandwidth() const { return bandwidthHz; }
    // Snapped to clock divided by the largest even decimation that does not
    // exceed clock / hz, within the decimation limits.
    void setIfBandwidth(double hz);
    double carrier() const { return carrierHz; }
    void setCarrier(double hz) { carrierHz = hz; }

    // 0 for the rate, deviation or noise means automatic: the rate gives
    // automaticPeriods per waveform, the deviation is five times the rate.
    double rate = 0.0;      // Hz
    double depth = 0.5;     // AM, 0..1
    double deviation = 0.0; // FM, Hz
    double phase = 1.0;     // PM, rad
    double noise = 0.001;   // sigma, relative to the waveform's peak (the carrier for AM)
    double distortion = 0.0; // second harmonic per fundamental, amplitude
    double carrierOffset = 0.0; // FM, Hz: the carrier minus the tuned frequency
    bool ifFilter = false;   // AM sidebands through the IF filter

    // The amplitude an AM sideband at a modulation frequency keeps through
    // the IF filter.
    double ifResponse(double modulation) const;
    double effectiveRate(int points) const;
    double effectiveDeviation(int points) const;
    QVector<double> waveform(int points, std::mt19937 &random);
    // "#9" block of the values with eight significant digits: phase
    // increments are small numbers.
    static QByteArray block(const QVector<double> &values);

private:
    QString typeName = QStringLiteral("AM");
    double bandwidthHz = clock / minDecimation;
    double carrierHz = 100e6;
    double tonePhase = 0.0; // rad, where the next waveform begins
};
