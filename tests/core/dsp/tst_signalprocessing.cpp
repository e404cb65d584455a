/*
 * Checks the FIR filter, the FFT with its plan cache, the signal quality figures and the Gaussian
 * smoothing against answers worked out independently. Helpers above the test class supply
 * reproducible random rows, a plain DFT sum for accuracy checks and a one-off FFTW transform for
 * bit-exact checks. Quality tests build a spectrum by hand, or transform a known waveform, and
 * compare the result with ratios computed from the powers put in. The plan cache is one instance
 * shared by the tests in the process, so plan counts are compared with a bound or an earlier count
 * and not with fixed numbers.
 */
#include "core/dsp/fftplancache.h"
#include "core/dsp/signalprocessing.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using Complex = std::complex<double>;

namespace {

// Sums the DFT from its definition, in time proportional to n squared, so it shares no code with
// the transform under test. Sign -1 is forward and 1 is backward, as in FFTW, and neither divides
// by n.
QVector<Complex> directDft(const QVector<Complex> &in, int sign)
{
    // The index product is taken in 64 bits and reduced modulo n before it becomes an angle. The
    // angle therefore stays within one turn, where sine and cosine lose less precision: for n =
    // 100, j = 99 and k = 99 the product 9801 becomes 1.
    const int n = in.size();
    QVector<Complex> out(n);
    for (int k = 0; k < n; ++k) {
        Complex acc = 0;
        for (int j = 0; j < n; ++j)
            acc += in[j] * std::polar(1.0, sign * 2.0 * M_PI * double(qint64(j) * k % n) / n);
        out[k] = acc;
    }
    return out;
}

// Fills a row with real and imaginary parts from -1 up to 1. The same length and seed give the
// same row, which lets tests rebuild an input instead of keeping it.
QVector<Complex> randomRow(int n, quint32 seed)
{
    QRandomGenerator rng(seed);
    QVector<Complex> row(n);
    for (Complex &c : row)
        c = Complex(rng.generateDouble() * 2 - 1, rng.generateDouble() * 2 - 1);
    return row;
}

// The largest distance between matching elements. The length is taken from a alone, so b must be
// at least as long.
double maxDifference(const QVector<Complex> &a, const QVector<Complex> &b)
{
    double worst = 0;
    for (int i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// The three results of one calculateSignal call. They start at -1, so a call that writes nothing
// can be told from one that reports 0.
struct Quality
{
    double sinad = -1;
    double distortion = -1;
    double snr = -1;
};

Quality measure(const QVector<Complex> &spectrum, int harmonics, int mode)
{
    Quality q;
    calculateSignal(spectrum, harmonics, &q.sinad, &q.distortion, &q.snr, mode);
    return q;
}

// FFTW's own answer: a plan made for this call on fftw_malloc buffers, the
// way every transform was made before plans were cached.
QVector<Complex> fftwOnce(const QVector<Complex> &in, int sign)
{
    const int n = in.size();
    // FFTW's planner is not thread safe, so this helper must not run while another thread is
    // making plans.
    fftw_complex *a = fftw_alloc_complex(size_t(n));
    fftw_complex *b = fftw_alloc_complex(size_t(n));
    fftw_plan plan = fftw_plan_dft_1d(n, a, b, sign, FFTW_ESTIMATE);
    // The input is copied in after planning because planning may overwrite its arrays under flags
    // other than FFTW_ESTIMATE. Keeping this order stays correct if the flag changes.
    std::memcpy(a, in.constData(), sizeof(fftw_complex) * size_t(n));
    fftw_execute(plan);
    QVector<Complex> out(n);
    std::memcpy(static_cast<void *>(out.data()), b, sizeof(fftw_complex) * size_t(n));
    fftw_destroy_plan(plan);
    fftw_free(a);
    fftw_free(b);
    return out;
}

// Stricter than comparing values: 0.0 and -0.0 differ here. The sizes are compared first, so
// memcmp does not read past the shorter row.
bool sameBits(const QVector<Complex> &a, const QVector<Complex> &b)
{
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), sizeof(Complex) * size_t(a.size())) == 0;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. Since the class with Q_OBJECT lives in a source file, its
// .moc file has to be included at the end.
class TestSignalProcessing : public QObject
{
    Q_OBJECT

private slots:
    void firImpulseResponse();
    void firKeepsConstantRow();
    void firNeedsMoreThan40Samples();
    void fftMatchesDirectDft_data();
    void fftMatchesDirectDft();
    void fftSmallCases();
    void planCacheKeepsABoundedNumberOfPlans();
    void fftGivesFftwsOwnBits_data();
    void fftGivesFftwsOwnBits();
    void fftLeavesHeldRowsAlone();
    void fftIntoCallersRow();
    void fftFromManyThreads();
    void calculateSignalRejectsArguments_data();
    void calculateSignalRejectsArguments();
    void singleToneHasNoNoise();
    void cleanToneReadsItsSinadAtAnyScale_data();
    void cleanToneReadsItsSinadAtAnyScale();
    void windowsOfEachHalf_data();
    void windowsOfEachHalf();
    void toneWithKnownHarmonics_data();
    void toneWithKnownHarmonics();
    void resultsAreLimited();
    void gaussianSmoothKeepsConstantRow();
};

void TestSignalProcessing::firImpulseResponse()
{
    // The output is 40 samples shorter than the input, so 81 samples give 41. An impulse at index
    // 40, the middle, lies within reach of all 41 outputs, and the output row is the filter's
    // coefficients themselves.
    QVector<double> in(81, 0.0);
    in[40] = 1.0;
    QVector<double> h;
    firFilter(in, h);
    QCOMPARE(h.size(), 41);
    QCOMPARE(h[0], 0.00035793757873924746);
    QCOMPARE(h[20], 0.06385975706876773);
    double sum = 0;
    for (int j = 0; j < 41; ++j) {
        // Equal coefficients on both sides of h[20] mean that the filter has linear phase.
        QCOMPARE(h[j], h[40 - j]);
        sum += h[j];
    }
    QVERIFY(std::abs(sum - 1.0) < 1e-6); // unity gain at 0 Hz
}

void TestSignalProcessing::firKeepsConstantRow()
{
    // The row starts with the wrong length and other values, so the filter has to resize and
    // overwrite it: 100 - 40 = 60.
    QVector<double> out = {1, 2, 3};
    firFilter(QVector<double>(100, 2.5), out);
    QCOMPARE(out.size(), 60);
    for (double v : out)
        QVERIFY(std::abs(v - 2.5) < 1e-6);
}

void TestSignalProcessing::firNeedsMoreThan40Samples()
{
    QVector<double> out = {7};
    // The expected message must be registered before the call, and the test fails if it does not
    // arrive. With 40 samples not one output could be formed, and the caller's row keeps its old
    // content.
    QTest::ignoreMessage(QtDebugMsg, "Input signal size is too small for the filter");
    firFilter(QVector<double>(40, 1.0), out);
    QCOMPARE(out, QVector<double>{7});
}

void TestSignalProcessing::fftMatchesDirectDft_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sign");
    // Powers of two, a composite length and the primes 7 and 1021 lead FFTW to different
    // algorithms.
    for (int n : {2, 7, 64, 100, 1021, 2048}) {
        QTest::addRow("forward %d", n) << n << -1;
        QTest::addRow("backward %d", n) << n << 1;
    }
}

void TestSignalProcessing::fftMatchesDirectDft()
{
    QFETCH(int, size);
    QFETCH(int, sign);
    const QVector<Complex> in = randomRow(size, quint32(size * 3 + sign));
    const QVector<Complex> out = fft(in, sign);
    // The permitted error grows with the length, as the values and their rounding errors do: 2e-9
    // for 2 points, about 2e-6 for 2048.
    QCOMPARE(out.size(), size);
    QVERIFY2(maxDifference(out, directDft(in, sign)) < 1e-9 * size,
             qPrintable(QString::number(maxDifference(out, directDft(in, sign)))));
    // Not normalised: there and back gives n times the input.
    const QVector<Complex> back = fft(out, -sign);
    QVector<Complex> scaled = in;
    for (Complex &c : scaled)
        c *= double(size);
    QVERIFY(maxDifference(back, scaled) < 1e-9 * size);
}

void TestSignalProcessing::fftSmallCases()
{
    // An empty row gives an empty row, and a single point is its own transform.
    QCOMPARE(fft({}, -1).size(), 0);
    QCOMPARE(fft({Complex(3, -2)}, -1), QVector<Complex>{Complex(3, -2)});
    const QVector<Complex> impulse = {1, 0, 0, 0};
    QCOMPARE(fft(impulse, -1), QVector<Complex>(4, Complex(1, 0)));
    // One plan per size and direction, made once.
    const int plans = FftPlanCache::instance().size();
    fft(impulse, -1);
    fft(randomRow(4, 1), -1);
    QCOMPARE(FftPlanCache::instance().size(), plans);
}

// Waveforms of ever new lengths must not keep a plan each for good; a plan
// let go still transforms for whoever holds it, and a length planned again
// transforms as before.
void TestSignalProcessing::planCacheKeepsABoundedNumberOfPlans()
{
    FftPlanCache &cache = FftPlanCache::instance();
    // Length 48 lies below the lengths used in the loop, so nothing there asks for this plan
    // again. The loop requests four times as many lengths as the cache can hold, which forces it
    // to drop plans.
    const FftPlanCache::Plan held = cache.plan(48, FFTW_FORWARD);
    QVERIFY(held);
    for (int n = 100; n < 100 + 4 * FftPlanCache::capacity; ++n) {
        fft(randomRow(n, quint32(n)), -1);
        QVERIFY2(cache.size() <= FftPlanCache::capacity,
                 qPrintable(QStringLiteral("%1 plans after length %2").arg(cache.size()).arg(n)));
    }
    const QVector<Complex> in = randomRow(48, 3);
    // fftw_execute_dft runs a plan on arrays other than those it was made with, provided they are
    // aligned alike. Buffers from FFTW's own allocator are used for that reason, not the rows'
    // storage.
    fftw_complex *a = fftw_alloc_complex(48);
    fftw_complex *b = fftw_alloc_complex(48);
    std::memcpy(a, in.constData(), sizeof(fftw_complex) * 48);
    fftw_execute_dft(held.get(), a, b);
    QVector<Complex> out(48);
    std::memcpy(static_cast<void *>(out.data()), b, sizeof(fftw_complex) * 48);
    fftw_free(a);
    fftw_free(b);
    QCOMPARE(out, fftwOnce(in, -1));
    QCOMPARE(fft(in, -1), fftwOnce(in, -1));
}

void TestSignalProcessing::fftGivesFftwsOwnBits_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sign");
    // Length of a transform run beforehand in the opposite direction; 0 means none.
    QTest::addColumn<int>("sizeBefore");
    QTest::newRow("2048 forward") << 2048 << -1 << 0;
    QTest::newRow("2048 backward") << 2048 << 1 << 0;
    QTest::newRow("65536 forward") << 65536 << -1 << 0;
    QTest::newRow("1000 after a larger size") << 1000 << -1 << 65536;
    QTest::newRow("4096 after a smaller size") << 4096 << 1 << 16;
    QTest::newRow("prime after the same size") << 1021 << -1 << 1021;
}

void TestSignalProcessing::fftGivesFftwsOwnBits()
{
    QFETCH(int, size);
    QFETCH(int, sign);
    QFETCH(int, sizeBefore);
    // The thread's work rows may hold another transform, larger or smaller.
    if (sizeBefore > 0)
        fft(randomRow(sizeBefore, 5), -sign);
    const QVector<Complex> in = randomRow(size, quint32(size + sign));
    const QVector<Complex> expected = fftwOnce(in, sign);
    QVERIFY(sameBits(fft(in, sign), expected));
    // A second call, with the row of the first one let go, gives the same.
    QVERIFY(sameBits(fft(in, sign), expected));
}

void TestSignalProcessing::fftLeavesHeldRowsAlone()
{
    const QVector<Complex> first = fft(randomRow(256, 1), -1);
    // Built from iterators to force a real copy. Plain assignment would share the storage, and a
    // later transform overwriting it would change both rows unnoticed.
    const QVector<Complex> firstCopy(first.cbegin(), first.cend());
    const QVector<Complex> second = fft(randomRow(256, 2), -1);
    const QVector<Complex> third = fft(randomRow(64, 3), -1);
    QVERIFY(sameBits(first, firstCopy));
    QVERIFY(sameBits(second, fftwOnce(randomRow(256, 2), -1)));
    QVERIFY(sameBits(third, fftwOnce(randomRow(64, 3), -1)));
    // The input may be a row the transform handed out itself.
    const QVector<Complex> back = fft(second, 1);
    QVERIFY(sameBits(back, fftwOnce(second, 1)));
    QVERIFY(sameBits(second, fftwOnce(randomRow(256, 2), -1)));
}

void TestSignalProcessing::fftIntoCallersRow()
{
    const QVector<Complex> in = randomRow(512, 9);
    // The row starts with one element, so the transform must resize it to 512.
    QVector<Complex> out = {Complex(1, 1)};
    fft(in, out, -1);
    QVERIFY(sameBits(out, fftwOnce(in, -1)));
    // A row of the right size and not shared is written where it is.
    const Complex *storage = out.constData();
    fft(randomRow(512, 10), out, -1);
    QCOMPARE(out.constData(), storage);
    QVERIFY(sameBits(out, fftwOnce(randomRow(512, 10), -1)));
    fft({}, out, -1);
    QVERIFY(out.isEmpty());
}

void TestSignalProcessing::fftFromManyThreads()
{
    // New sizes, so plans are made while other threads execute.
    QVector<int> sizes;
    // Sixteen lengths from 300 to 405, each used four times.
    for (int i = 0; i < 64; ++i)
        sizes.append(300 + (i % 16) * 7);
    QVector<QVector<Complex>> expected;
    for (int i = 0; i < sizes.size(); ++i)
        expected.append(directDft(randomRow(sizes[i], quint32(i)), -1));

    // An error of 1.0 is far above the limit of 4e-7, so a row that no thread handled fails the
    // test.
    QVector<double> errors(sizes.size(), 1.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Thread t takes rows t, t + 8, t + 16 and so on; thread 0 alternates between lengths 300
        // and 356. No two threads write the same element, so errors needs no lock.
        threads.emplace_back([&, t] {
            for (int i = t; i < sizes.size(); i += 8)
                errors[i] = maxDifference(fft(randomRow(sizes[i], quint32(i)), -1), expected[i]);
        });
    }
    // Joining comes before the results are read, and destroying a thread that is still joinable
    // would end the program.
    for (std::thread &t : threads)
        t.join();
    for (double e : errors)
        QVERIFY(e < 1e-9 * 400);
}

void TestSignalProcessing::calculateSignalRejectsArguments_data()
{
    QTest::addColumn<int>("harmonics");
    QTest::addColumn<int>("mode");
    // The other rows and tests use 7 harmonics and modes -1, 0 and 1, so each row here breaks a
    // single argument.
    QTest::newRow("one harmonic") << 1 << 0;
    QTest::newRow("513 harmonics") << 513 << 0;
    QTest::newRow("mode 2") << 7 << 2;
    QTest::newRow("mode -2") << 7 << -2;
}

void TestSignalProcessing::calculateSignalRejectsArguments()
{
    QFETCH(int, harmonics);
    QFETCH(int, mode);
    // The spectrum has a clear tone, a harmonic and noise, so that only the arguments can cause
    // the rejection.
    QVector<Complex> spectrum(1000);
    spectrum[100] = 10;
    spectrum[150] = 1;
    spectrum[200] = 2;
    QTest::ignoreMessage(QtDebugMsg, "calculateSignal error code: -1");
    const Quality q = measure(spectrum, harmonics, mode);
    QCOMPARE(q.sinad, -1.0);
    QCOMPARE(q.distortion, -1.0);
    QCOMPARE(q.snr, -1.0);
}

void TestSignalProcessing::singleToneHasNoNoise()
{
    QVector<Complex> spectrum(1000);
    spectrum[100] = 10;
    const Quality q = measure(spectrum, 7, 0);
    // With nothing besides the tone there is no ratio to form, and all three figures are reported
    // as 0 instead of infinity.
    QCOMPARE(q.sinad, 0.0);
    QCOMPARE(q.distortion, 0.0);
    QCOMPARE(q.snr, 0.0);
}

void TestSignalProcessing::cleanToneReadsItsSinadAtAnyScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("sinadDb");
    // The scale of the waveform: an AM envelope near 1 or near 1e-3.
    QTest::newRow("111 dB, scale 1") << 1.0 << 111.0;
    QTest::newRow("51 dB, scale 1e-3") << 1e-3 << 51.0;
    QTest::newRow("30 dB, scale 1e-3") << 1e-3 << 30.0;
    QTest::newRow("130 dB, scale 1e3") << 1e3 << 130.0;
}

// A tone whose noise lies far below it, or whose waveform is small, is
// still a tone with a SINAD: neither is "no signal".
void TestSignalProcessing::cleanToneReadsItsSinadAtAnyScale()
{
    QFETCH(double, scale);
    QFETCH(double, sinadDb);
    const double fundPower = scale * scale;
    const double restPower = fundPower * std::pow(10.0, -sinadDb / 10);
    QVector<Complex> spectrum(1000);
    // Power is the squared magnitude, so half of it in each mirrored bin adds up to fundPower when
    // mode 0 counts both halves. Bin 150 and its mirror lie outside the fundamental and harmonic
    // windows.
    spectrum[100] = spectrum[900] = std::sqrt(fundPower / 2);
    spectrum[150] = spectrum[850] = std::sqrt(restPower / 2);
    const Quality q = measure(spectrum, 7, 0);
    // The rest is the total less the fundamental: at 130 dB that difference
    // keeps some ten of the sixteen digits.
    QVERIFY2(std::abs(q.sinad - sinadDb) < 0.01, qPrintable(QString::number(q.sinad)));
    // Distortion is the same ratio as SINAD, as an amplitude in percent: 30 dB is about 3.16
    // percent and 130 dB about 0.0000316. Hence the relative tolerance.
    const double distortion = 100 * std::pow(10.0, -sinadDb / 20);
    QVERIFY2(std::abs(q.distortion - distortion) < 1e-3 * distortion,
             qPrintable(QString::number(q.distortion)));
}

void TestSignalProcessing::windowsOfEachHalf_data()
{
    // Spectrum of 1000 bins: fundamental at 100 and 900, harmonic at 200 and
    // 800, noise at 150 and 850, plus one extra bin whose window decides
    // whether it counts as fundamental (F), harmonic (H), noise (N) or not
    // at all (-) in the chosen half.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bin");
    QTest::addColumn<QChar>("kind");

    QTest::newRow("lower: fundamental window end") << -1 << 105 << QChar('F');
    QTest::newRow("lower: past the fundamental window") << -1 << 106 << QChar('N');
    QTest::newRow("lower: before the fundamental window") << -1 << 94 << QChar('N');
    // The harmonic window is not symmetric: it runs from 4 bins below to 6 bins above 200. The
    // upper half mirrors this, from 6 below to 4 above 800.
    QTest::newRow("lower: 2nd harmonic window start") << -1 << 196 << QChar('H');
    QTest::newRow("lower: 2nd harmonic window end") << -1 << 206 << QChar('H');
    QTest::newRow("lower: before the 2nd harmonic") << -1 << 195 << QChar('N');
    QTest::newRow("lower: past the 2nd harmonic") << -1 << 207 << QChar('N');
    // Five times 100 is bin 500, exactly half of the 1000 bins, so the part of its window below
    // 500 still belongs to the lower half.
    QTest::newRow("lower: 5th harmonic at half the rate") << -1 << 496 << QChar('H');
    QTest::newRow("lower: upper half ignored") << -1 << 700 << QChar('-');
    QTest::newRow("both: upper fundamental window") << 0 << 895 << QChar('F');
    QTest::newRow("both: upper 2nd harmonic start") << 0 << 794 << QChar('H');
    QTest::newRow("both: upper 2nd harmonic end") << 0 << 804 << QChar('H');
    QTest::newRow("both: before upper 2nd harmonic") << 0 << 793 << QChar('N');
    QTest::newRow("both: past upper 2nd harmonic") << 0 << 805 << QChar('N');
    QTest::newRow("both: lower 3rd harmonic") << 0 << 300 << QChar('H');
    QTest::newRow("upper: 4th harmonic window end") << 1 << 604 << QChar('H');
    QTest::newRow("upper: past the 4th harmonic") << 1 << 605 << QChar('N');
    QTest::newRow("upper: lower half ignored") << 1 << 300 << QChar('-');
}

void TestSignalProcessing::windowsOfEachHalf()
{
    QFETCH(int, mode);
    QFETCH(int, bin);
    QFETCH(QChar, kind);
    const double fundPower = 1e6;
    const double harmPower = 100;
    const double noisePower = 1;
    const double extraPower = 10;
    QVector<Complex> spectrum(1000);
    spectrum[100] = spectrum[900] = std::sqrt(fundPower);
    spectrum[200] = spectrum[800] = std::sqrt(harmPower);
    spectrum[150] = spectrum[850] = std::sqrt(noisePower);
    // The extra bin of each row is one that is otherwise zero, so its power adds to the sums
    // without replacing another part.
    spectrum[bin] = std::sqrt(extraPower);

    // Mode 0 adds up both halves, which doubles the three base powers, while the extra bin has no
    // mirror and counts once.
    const double halves = mode == 0 ? 2 : 1;
    double fund = fundPower * halves;
    double d = harmPower * halves;
    double noise = noisePower * halves;
    if (kind == 'F')
        fund += extraPower;
    else if (kind == 'H')
        d += extraPower;
    else if (kind == 'N')
        noise += extraPower;

    // The three figures together reveal where the 10 units went. In mode -1, bin 106 raises the
    // noise to 11 and SNR falls from 60 to about 49.59 dB. Bin 196 raises the harmonics to 110,
    // which leaves SNR at 60 and gives a SINAD of about 39.55 dB.
    const Quality q = measure(spectrum, 7, mode);
    QVERIFY2(std::abs(q.snr - 10 * std::log10(fund / noise)) < 1e-9,
             qPrintable(QString::number(q.snr)));
    QVERIFY(std::abs(q.sinad - 10 * std::log10(fund / (d + noise))) < 1e-9);
    QVERIFY(std::abs(q.distortion - 100 * std::sqrt((d + noise) / fund)) < 1e-9);
}

void TestSignalProcessing::toneWithKnownHarmonics_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("lower half") << -1;
    QTest::newRow("both halves") << 0;
    QTest::newRow("upper half") << 1;
}

void TestSignalProcessing::toneWithKnownHarmonics()
{
    QFETCH(int, mode);
    // A real waveform: fundamental at bin 100, second harmonic at -20 dB and
    // an unrelated tone at -40 dB, each split over bins k and N - k.
    const int n = 1024;
    QVector<Complex> wave(n);
    for (int i = 0; i < n; ++i) {
        // Each cosine completes a whole number of cycles in the row, so its power stays in its own
        // two bins and does not leak into others.
        const double t = 2 * M_PI * i / n;
        wave[i] = std::cos(100 * t) + 0.1 * std::cos(200 * t) + 0.01 * std::cos(150 * t);
    }
    // The transform is not normalised, but the factor cancels because the figures are ratios.
    const Quality q = measure(fft(wave, -1), 7, mode);
    QVERIFY2(std::abs(q.snr - 40.0) < 1e-6, qPrintable(QString::number(q.snr)));
    // Amplitudes 0.1 and 0.01 have relative powers 0.01 and 0.0001. SNR leaves the harmonic out
    // and is 40 dB; SINAD and distortion use the sum 0.0101, about 19.96 dB and 10.05 percent.
    QVERIFY(std::abs(q.sinad - 10 * std::log10(1 / 0.0101)) < 1e-6);
    QVERIFY(std::abs(q.distortion - 100 * std::sqrt(0.0101)) < 1e-6);
    // Both express one ratio while neither is limited.
    QVERIFY(std::abs(q.distortion - 100 / std::pow(10, q.sinad / 20)) < 1e-6);
}

void TestSignalProcessing::resultsAreLimited()
{
    QVector<Complex> spectrum(1000);
    spectrum[100] = 1;
    spectrum[200] = 1;
    spectrum[150] = 0.9999; // noise just below the fundamental
    spectrum[160] = 0.9999;
    // Against a fundamental power of 1 the rest is about 3, which unlimited would be a SINAD near
    // -4.8 dB and a distortion near 173 percent.
    const Quality q = measure(spectrum, 7, -1);
    QCOMPARE(q.sinad, 0.0);        // negative SINAD reported as 0
    QCOMPARE(q.distortion, 100.0); // above 100 percent reported as 100
    QVERIFY(q.snr >= 0.0);
}

void TestSignalProcessing::gaussianSmoothKeepsConstantRow()
{
    const QVector<double> in(20, 3.0);
    for (int kernel = 1; kernel <= 6; ++kernel) {
        // Zeros at the start make an output element that was not written fail the comparison with
        // 3.
        QVector<double> out(15, 0.0);
        gaussianSmooth(in.constData(), nullptr, out.data(), in.size(), 11, out.size(), kernel);
        for (double v : out)
            QVERIFY(std::abs(v - 3.0) < 1e-12);
    }
    // Kernels 1 to 6 are accepted; 7 must leave the output as it was, which the -1 filling shows.
    QVector<double> untouched(5, -1.0);
    gaussianSmooth(in.constData(), nullptr, untouched.data(), in.size(), 11, 5, 7);
    QCOMPARE(untouched, QVector<double>(5, -1.0));
}

// Supplies main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSignalProcessing)
#include "tst_signalprocessing.moc"
