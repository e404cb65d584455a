#pragma once

#include <QVector>
#include <complex>

// Signal-processing helpers of the demodulated waveform. firFilter, fft and
// calculateSignal are reentrant; gaussianSmooth is not (shared scratch).

// Low-pass FIR filter of 41 taps with unity gain at 0 Hz. Writes the n - 40
// fully overlapped outputs, delayed by 20 samples; with 40 samples or fewer
// `out` is left unchanged.
void firFilter(const QVector<double> &in, QVector<double> &out);

// Discrete Fourier transform, not normalised. `sign` is FFTW's direction:
// -1 (FFTW_FORWARD) or +1 (FFTW_BACKWARD). Safe to call from several threads.
QVector<std::complex<double>> fft(const QVector<std::complex<double>> &in, int sign);
// The same into `out`, which is resized to the input's size; a thread that
// transforms a size it has transformed before into a row of that size
// allocates nothing.
void fft(const QVector<std::complex<double>> &in, QVector<std::complex<double>> &out, int sign);

// The strongest tone of a spectrum against its harmonics and the rest:
// sinad and snr in dB, distortion in percent. `harmonics` counts the windows
// including the fundamental (2..512); `mode` -1 the lower half of the
// spectrum, 1 the upper half (negative frequencies), 0 both. The outputs are
// left unchanged when the arguments are out of range.
void calculateSignal(const QVector<std::complex<double>> &spectrum, int harmonics, double *sinad,
                     double *distortion, double *snr, int mode);

// Gaussian smoothing with one of six 11-tap kernels (1..6, growing width);
// the last input sample repeats past the end. `spare` is not read.
void gaussianSmooth(const double *in, const double *spare, double *out, int inLength, int taps,
                    int outLength, int kernel);
