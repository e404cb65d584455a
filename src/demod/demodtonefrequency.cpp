#include "demod/demodtonefrequency.h"

#include <cmath>
#include <complex>
#include <limits>

namespace {

// Golden-section steps: each keeps 0.618 of the interval, 30 of them leave
// 2e-6 of the four bins searched, a twentieth of the noise of a record with
// noise of a thousandth of the tone, and 1e-5 of the 0.1 % a rate of two
// periods a record is read to.
constexpr int searchSteps = 30;
// Bins searched either side of the peak: the window's main lobe is four
// bins wide each way, so the fit's measure of a tone has one maximum here.
constexpr double searchHalfWidth = 2.0;
// The rotation that makes cosine and sine is set afresh this often, so the
// rounding of repeated products stays at the last digits.
constexpr int resyncSamples = 128;

// The part of the samples' weighted energy that an offset plus a tone of
// omega (rad per sample) explains: r' G^-1 r of the weighted normal
// equations of the basis 1, cos, sin. Negative when the basis is degenerate.
double explainedEnergy(const QVector<double> &x, const QVector<double> &w, double omega)
{
    double g[3][3] = {};
    double r[3] = {};
    const std::complex<double> turn = std::polar(1.0, omega);
    std::complex<double> z(1.0, 0.0);
    const int n = x.size();
    for (int i = 0; i < n; ++i) {
        if (i % resyncSamples == 0)
            z = std::polar(1.0, omega * i);
        const double c = z.real();
        const double s = z.imag();
        const double wi = w[i];
        g[0][0] += wi;
        g[0][1] += wi * c;
        g[0][2] += wi * s;
        g[1][1] += wi * c * c;
        g[1][2] += wi * c * s;
        g[2][2] += wi * s * s;
        r[0] += wi * x[i];
        r[1] += wi * x[i] * c;
        r[2] += wi * x[i] * s;
        z *= turn;
    }
    g[1][0] = g[0][1];
    g[2][0] = g[0][2];
    g[2][1] = g[1][2];
    // Cholesky of the symmetric 3 x 3: r' G^-1 r = |L^-1 r|^2.
    double l[3][3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = g[i][j];
            for (int k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j) {
                if (!(sum > 1e-12 * g[0][0]))
                    return -1.0;
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    double energy = 0.0;
    double y[3];
    for (int i = 0; i < 3; ++i) {
        double sum = r[i];
        for (int k = 0; k < i; ++k)
            sum -= l[i][k] * y[k];
        y[i] = sum / l[i][i];
        energy += y[i] * y[i];
    }
    return energy;
}

} // namespace

double DemodToneFrequency::find(const QVector<double> &samples, const QVector<double> &window,
                                int peakBin)
{
    const int n = samples.size();
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (n < 4 || window.size() != n || peakBin < 1 || peakBin >= n / 2)
        return none;
    const double toOmega = 2.0 * M_PI / n;
    double lo = std::max(0.5, peakBin - searchHalfWidth);
    double hi = std::min(n / 2.0 - 0.5, peakBin + searchHalfWidth);
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = hi - golden * (hi - lo);
    double b = lo + golden * (hi - lo);
    double ea = explainedEnergy(samples, window, a * toOmega);
    double eb = explainedEnergy(samples, window, b * toOmega);
    for (int step = 0; step < searchSteps; ++step) {
        if (ea < eb) {
            lo = a;
            a = b;
            ea = eb;
            b = lo + golden * (hi - lo);
            eb = explainedEnergy(samples, window, b * toOmega);
        } else {
            hi = b;
            b = a;
            eb = ea;
            a = hi - golden * (hi - lo);
            ea = explainedEnergy(samples, window, a * toOmega);
        }
    }
    const double bins = 0.5 * (lo + hi);
    return std::isfinite(bins) && std::isfinite(ea) && std::isfinite(eb) ? bins : none;
}
