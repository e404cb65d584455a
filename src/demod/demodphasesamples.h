#pragma once

#include <QVector>

#include <complex>

// What FM and PM take of a waveform of n values: the first n - 1 as the
// samples and the transform's input, each list closed by its last value
// repeated (the instrument's last value is not reliable), their extremes,
// and the samples low-pass filtered, where the crossings are counted.
struct DemodPhaseSamples
{
    double max = 0.0;
    double min = 0.0;

    double halfPeakToPeak() const;

    // Fills samples and input, which the caller has emptied, and filtered.
    // The caller's lists keep their capacity from one waveform to the next.
    static DemodPhaseSamples take(const QVector<double> &waveform, QVector<double> &samples,
                                  QVector<std::complex<double>> &input, QVector<double> &filtered);
};
