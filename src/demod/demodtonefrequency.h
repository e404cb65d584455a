#pragma once

#include <QVector>

// The frequency of the tone in a demodulated waveform, to a small part of a
// bin: the frequency at which a tone with an offset, fitted by weighted
// least squares to the samples, explains the most of them, searched around
// the transform's strongest bin. The bins alone are 2.4 % of a 2 kHz tone
// in 2048 samples at 100 kHz; counting crossings needs a low-pass filter
// that takes a fast tone away. Cosine and sine are fitted together, so a
// tone of a few periods, whose transform runs into its mirror image, stays
// in its place; the weights (the transform's window) keep an offset and the
// harmonics from pulling the fit.
class DemodToneFrequency
{
public:
    // samples and window of one length; peakBin the transform's strongest
    // bin of the positive half. The tone's frequency in bins (periods per
    // record), or NaN when the samples leave no finite answer.
    static double find(const QVector<double> &samples, const QVector<double> &window, int peakBin);
};
