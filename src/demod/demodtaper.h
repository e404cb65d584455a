#pragma once

#include <QVector>

#include <complex>

// Prepares the complex input of the demodulation's transform. A waveform
// rarely holds whole periods of the tone; transformed as it is, the tone
// leaks far beyond the bins the signal-quality routine counts as the
// fundamental and its harmonics, and reads as noise. A four-term cosine-sum
// window keeps the tone within plus or minus 4 bins with sidelobes below
// -90 dB, inside those bins at every record length the instrument uses.
//
// The window-weighted mean is taken off first: removing the plain mean
// leaves a constant that the window would spread into the lowest bins.
// The coefficients of the last length are kept, so a stream of waveforms of
// one length allocates nothing here.
class DemodTaper
{
public:
    void apply(QVector<std::complex<double>> &input);

    // Of the last input: its window-weighted mean, which apply took off.
    std::complex<double> lastMean() const { return m_lastMean; }
    // The sum of the squared window values of the last length: a tone of
    // amplitude A, windowed, leaves A^2 / 4 times this times the length in
    // each of its two peaks of the transform.
    double windowEnergy() const { return m_windowEnergy; }
    // The window of the last length.
    const QVector<double> &window() const { return m_window; }

    static constexpr double a0 = 0.35875;
    static constexpr double a1 = 0.48829;
    static constexpr double a2 = 0.14128;
    static constexpr double a3 = 0.01168;

private:
    void makeWindow(int size);

    QVector<double> m_window;
    double m_windowSum = 0.0;
    double m_windowEnergy = 0.0;
    std::complex<double> m_lastMean;
};
