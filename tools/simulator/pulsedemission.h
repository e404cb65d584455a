#pragma once

#include <QString>
#include <QStringList>

// A carrier keyed on and off: on for a time w out of every repetition
// period T = 1 / PRF. The on-time is taken long beside 1 / RBW, so the
// envelope behind the RBW filter is a train of rectangles of the carrier's
// amplitude A. Each detector of a receiver reads that train by its own
// definition:
//   Peak     A
//   Average  the linear mean of the envelope: A w / T (20 log10 of the duty
//            cycle below the peak)
//   QPeak    the mean voltage of the quasi-peak detector's capacitor in its
//            steady state, charged through tc while the carrier is on and
//            discharged through td while it is off (the time constants of
//            the band: 45/500 ms below 1 kHz RBW, 1/160 ms below 50 kHz,
//            1/550 ms above); the meter's needle shows that mean.
//
// Text form: PULSe,<frequency Hz>,<peak level dBm>,<PRF Hz>,<on-time s>
class PulsedEmission
{
public:
    enum Detector { Peak, QuasiPeak, Average };

    static bool isKind(const QString &kind);
    // The whole parameter list, kind first; false (and nothing kept) for
    // anything but a positive PRF and an on-time within one period.
    bool parse(const QStringList &parameters);
    QString describe() const;

    double frequency() const { return m_frequency; }
    double level() const { return m_level; }
    double repetition() const { return m_repetition; }
    double onTime() const { return m_onTime; }
    double dutyCycle() const;

    // The reading of a detector relative to the peak, dB (0 for Peak).
    double detectorDrop(Detector detector, double rbw) const;
    // The quasi-peak detector's steady mean voltage for a rectangular
    // train of unit amplitude, on for w of every period T.
    static double quasiPeakRatio(double onTime, double period, double charge, double discharge);
    // The charge and discharge time constants (s) of the band an RBW
    // belongs to.
    static void quasiPeakTimes(double rbw, double *charge, double *discharge);

private:
    double m_frequency = 0.0;
    double m_level = 0.0;
    double m_repetition = 0.0;
    double m_onTime = 0.0;
};
