/*
 * Prepares one waveform for the FM and PM measurements in a single pass, then filters the samples.
 */
#include "demod/demodphasesamples.h"

#include "core/dsp/signalprocessing.h"

#include <cmath>

double DemodPhaseSamples::halfPeakToPeak() const
{
    return std::fabs(max - min) * 0.5;
}

DemodPhaseSamples DemodPhaseSamples::take(const QVector<double> &waveform, QVector<double> &samples,
                                          QVector<std::complex<double>> &input,
                                          QVector<double> &filtered)
{
    DemodPhaseSamples taken;
    const int n = waveform.size();
    samples.reserve(n);
    input.reserve(n);
    // Values 1, 3, 2, 9 give samples 1, 3, 2, 2 with extremes 3 and 1. A single value gives empty
    // lists and extremes of 0.
    for (int i = 0; i + 1 < n; ++i) {
        const double x = waveform[i];
        samples.append(x);
        input.append(std::complex<double>(x, x));
        if (i == 0 || x > taken.max)
            taken.max = x;
        if (i == 0 || x < taken.min)
            taken.min = x;
    }
    if (!samples.isEmpty()) {
        samples.append(samples.last());
        input.append(input.last());
    }
    // The filter leaves its output alone for 40 samples or fewer.
    filtered.resize(0);
    // Emptied first, so a short waveform cannot leave the previous one's filtered samples behind.
    firFilter(samples, filtered);
    return taken;
}
