/*
 * Removes the window-weighted mean from a record and tapers it in place; the window is rebuilt
 * only when the record length changes.
 */
#include "demod/demodtaper.h"

#include <cmath>

void DemodTaper::apply(QVector<std::complex<double>> &input)
{
    const int n = input.size();
    if (n < 2)
        return;
    if (m_window.size() != n)
        makeWindow(n);
    std::complex<double> weighted(0.0, 0.0);
    for (int i = 0; i < n; ++i)
        weighted += m_window[i] * input[i];
    // The tapered record then sums to zero, since the sum of w * (x - mean) equals weighted - mean
    // * m_windowSum, so bin 0 of the transform is empty up to rounding.
    const std::complex<double> mean = weighted / m_windowSum;
    m_lastMean = mean;
    for (int i = 0; i < n; ++i)
        input[i] = (input[i] - mean) * m_window[i];
}

void DemodTaper::makeWindow(int size)
{
    m_window.resize(size);
    m_windowSum = 0.0;
    m_windowEnergy = 0.0;
    // Periodic form: the record is one period of the window, as the
    // transform sees it.
    const double step = 2.0 * M_PI / size;
    for (int i = 0; i < size; ++i) {
        const double x = step * i;
        const double w = a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x);
        m_window[i] = w;
        m_windowSum += w;
        m_windowEnergy += w * w;
    }
}
