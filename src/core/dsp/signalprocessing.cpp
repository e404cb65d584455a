#include "core/dsp/signalprocessing.h"

#include "core/dsp/fftplancache.h"

#include <QDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr int firTaps = 41;
// Below this part of the fundamental's power, what is left beside it is the
// transform's own rounding (some 1e-30 in double precision): 240 dB.
constexpr double restFloor = 1e-24;

// h[0] .. h[20]; the filter is symmetric, h[40 - j] = h[j].
constexpr std::array<double, 21> firHalf = {
    0.00035793757873924746, 0.000599565792063225, 0.0009755333661769287, 0.0015427406678363408,
    0.002372521826742594,   0.003549579400680282, 0.005168275795692613,  0.00732563018290153,
    0.010110750756190603,   0.013591052640795675, 0.017796413462648295,  0.02270326681563356,
    0.028221328852196845,   0.03418596793813364,  0.04035896744640251,   0.04643950395474673,
    0.052085629939415144,   0.05694464925228515,  0.060688886430672356,  0.06305191936566283,
    0.06385975706876773};

double firCoefficient(int j)
{
    return firHalf[size_t(j <= 20 ? j : firTaps - 1 - j)];
}

constexpr int smoothTaps = 11;

// Normalised Gaussian of 11 taps centred on tap 5.
std::array<double, smoothTaps> gaussianKernel(double sigma)
{
    std::array<double, smoothTaps> c{};
    double sum = 0.0;
    for (int i = 0; i < smoothTaps; ++i) {
        const double d = i - (smoothTaps - 1) / 2;
        c[size_t(i)] = std::exp(-d * d / (2.0 * sigma * sigma));
        sum += c[size_t(i)];
    }
    for (double &v : c)
        v /= sum;
    return c;
}

// Sum of P over the bins of the window [lower, upper], the lower bound raised
// to 1 and truncated, the upper bound lowered to the last bin.
double windowPower(const QVector<double> &power, double lower, double upper)
{
    const int last = power.size() - 1;
    double sum = 0.0;
    for (int k = int(std::max(lower, 1.0)); k <= upper && k <= last; ++k)
        sum += power[k];
    return sum;
}

struct HalfPower
{
    double fund = 0.0;
    double harm = 0.0; // all harmonic windows, the fundamental's included
    double total = 0.0;
};

// Positive frequencies: harmonic i sits at bin i p, up to half the rate.
HalfPower lowerHalf(const QVector<double> &power, int p, int harmonics, double wF, int wH)
{
    const int n = power.size();
    HalfPower h;
    for (int i = 1; i <= harmonics; ++i) {
        const qint64 centre = qint64(i) * p;
        if (2 * centre > n)
            break;
        double w;
        if (i == 1) {
            w = windowPower(power, centre - wF, centre + wF);
            h.fund = w;
        } else {
            w = windowPower(power, double(centre - wH + 1), double(centre + wH + 1));
        }
        h.harm += w;
    }
    for (int k = 1; k < n / 2; ++k)
        h.total += power[k];
    return h;
}

// Negative frequencies of a complex signal: bin k of the lower half mirrors
// to bin n - k.
HalfPower upperHalf(const QVector<double> &power, int p, int harmonics, double wF, int wH)
{
    const int n = power.size();
    HalfPower h;
    for (int i = 1; i <= harmonics; ++i) {
        const qint64 centre = n - qint64(i) * p;
        if (2 * centre < n)
            break;
        double w;
        if (i == 1) {
            w = windowPower(power, centre - wF, centre + wF);
            h.fund = w;
        } else {
            w = windowPower(power, double(centre - wH - 1), double(centre + wH - 1));
        }
        h.harm += w;
    }
    for (int k = n / 2; k < n; ++k)
        h.total += power[k];
    return h;
}

// Aligned input and output rows of one thread, kept between transforms so a
// size already seen allocates nothing. They grow to the largest size the
// thread has transformed and are freed when the thread ends.
class FftWorkArrays
{
public:
    static FftWorkArrays &ofThisThread()
    {
        thread_local FftWorkArrays arrays;
        return arrays;
    }

    ~FftWorkArrays()
    {
        fftw_free(m_input);
        fftw_free(m_output);
    }

    void reserve(int n)
    {
        if (n <= m_capacity)
            return;
        fftw_free(m_input);
        fftw_free(m_output);
        // fftw_malloc aligns like the buffers every cached plan was made with.
        m_input = fftw_alloc_complex(size_t(n));
        m_output = fftw_alloc_complex(size_t(n));
        m_capacity = n;
    }

    fftw_complex *input() const { return m_input; }
    fftw_complex *output() const { return m_output; }

private:
    FftWorkArrays() = default;

    fftw_complex *m_input = nullptr;
    fftw_complex *m_output = nullptr;
    int m_capacity = 0;
};

} // namespace

void firFilter(const QVector<double> &in, QVector<double> &out)
{
    const int n = in.size();
    if (n <= firTaps - 1) {
        qDebug() << "Input signal size is too small for the filter";
        return;
    }
    out.clear();
    out.reserve(n - (firTaps - 1));
    for (int k = firTaps - 1; k < n; ++k) {
        double acc = 0.0;
        for (int j = 0; j < firTaps; ++j)
            acc += firCoefficient(j) * in[k - j];
        out.append(acc);
    }
}

QVector<std::complex<double>> fft(const QVector<std::complex<double>> &in, int sign)
{
    // The row handed out last is written again when its caller has let go of
    // it, so a thread transforming rows one after the other allocates nothing;
    // a row still held is left alone (copy on write).
    thread_local QVector<std::complex<double>> result;
    fft(in, result, sign);
    return result;
}

void fft(const QVector<std::complex<double>> &in, QVector<std::complex<double>> &out, int sign)
{
    const int n = in.size();
    if (n < 1) {
        out.clear();
        return;
    }
    const int direction = sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD;
    // The plan of the size this thread used last is taken without the cache's
    // lock; holding it keeps it alive when the cache lets it go.
    thread_local int lastSize = 0;
    thread_local int lastDirection = 0;
    thread_local FftPlanCache::Plan lastPlan;
    if (!lastPlan || lastSize != n || lastDirection != direction) {
        lastPlan = FftPlanCache::instance().plan(n, direction);
        lastSize = n;
        lastDirection = direction;
    }
    if (!lastPlan) {
        out.fill(std::complex<double>(), n);
        return;
    }
    // std::complex<double> has the layout of fftw_complex, so whole rows are
    // copied at once. The rows themselves cannot be handed to FFTW: a
    // QVector's data is not aligned like the planning buffers.
    FftWorkArrays &work = FftWorkArrays::ofThisThread();
    work.reserve(n);
    const size_t bytes = sizeof(fftw_complex) * size_t(n);
    std::memcpy(work.input(), in.constData(), bytes);
    fftw_execute_dft(lastPlan.get(), work.input(), work.output());
    if (out.size() != n)
        out.resize(n);
    std::memcpy(static_cast<void *>(out.data()), work.output(), bytes);
}

void calculateSignal(const QVector<std::complex<double>> &spectrum, int harmonics, double *sinad,
                     double *distortion, double *snr, int mode)
{
    if (harmonics < 2 || harmonics > 512 || mode < -1 || mode > 1) {
        qDebug() << "calculateSignal"
                 << "error code:" << -1;
        return;
    }
    const int n = spectrum.size();
    QVector<double> power(n);
    for (int k = 0; k < n; ++k)
        power[k] = std::norm(spectrum[k]);

    const int half = n / 2;
    int p = 0;
    double best = 0.0;
    for (int k = 1; k < half; ++k) {
        if (power[k] > best) {
            best = power[k];
            p = k;
        }
    }

    const double wF = std::max(5.0, n / 200.0);
    const int wH = n / 200;
    HalfPower sum;
    if (mode <= 0)
        sum = lowerHalf(power, p, harmonics, wF, wH);
    if (mode >= 0) {
        const HalfPower upper = upperHalf(power, p, harmonics, wF, wH);
        sum.fund += upper.fund;
        sum.harm += upper.harm;
        sum.total += upper.total;
    }

    const double d = sum.harm - sum.fund;
    const double rest = sum.total - sum.fund;
    const double noise = rest - d;
    // Without a fundamental, or with a fundamental window reaching into the
    // other half (rest below 0), the ratios have no real value. What is left
    // beside the fundamental is judged against the fundamental, not against
    // a fixed power: a waveform's scale (an envelope near 1e-3, phase
    // increments of a few mrad) says nothing about how clean its tone is.
    if (!(sum.fund > 0.0) || !(rest > sum.fund * restFloor)) {
        *sinad = 0.0;
        *distortion = 0.0;
        *snr = 0.0;
        return;
    }
    *sinad = std::max(0.0, 10.0 * std::log10(sum.fund / rest));
    *distortion = std::clamp(100.0 * std::sqrt(rest / sum.fund), 0.0, 100.0);
    *snr = noise > 0.0 ? std::max(0.0, 10.0 * std::log10(sum.fund / noise)) : 0.0;
}

void gaussianSmooth(const double *in, const double *spare, double *out, int inLength, int taps,
                    int outLength, int kernel)
{
    static const std::array<double, 6> sigmas = {0.5, 0.62, 0.83, 1.25, 2.5, 28.0};
    if (kernel < 1 || kernel > 6 || inLength < 1)
        return;
    const std::array<double, smoothTaps> c = gaussianKernel(sigmas[size_t(kernel - 1)]);
    taps = std::clamp(taps, 0, smoothTaps);
    for (int j = 0; j < outLength; ++j) {
        double acc = 0.0;
        for (int i = 0; i < taps; ++i)
            acc += c[size_t(i)] * in[std::min(j + i, inLength - 1)];
        out[j] = acc;
    }
}
