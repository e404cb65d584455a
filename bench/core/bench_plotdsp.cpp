#include "core/plot/pointlists.h"
#include "core/dsp/signalprocessing.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <complex>

namespace {

// A full-screen trace: 100,001 points over 1,920 pixel columns.
QVector<QPointF> denseTrace()
{
    QRandomGenerator rng(7);
    QVector<QPointF> points;
    points.reserve(100001);
    for (int i = 0; i <= 100000; ++i)
        points.append(QPointF(i * 1919.0 / 100000.0, rng.bounded(500.0)));
    return points;
}

QVector<std::complex<double>> randomRow(int n)
{
    QRandomGenerator rng(11);
    QVector<std::complex<double>> row(n);
    for (auto &c : row)
        c = {rng.generateDouble(), rng.generateDouble()};
    return row;
}

void BM_DecimateMinMax(benchmark::State &state)
{
    const QVector<QPointF> in = denseTrace();
    QVector<QPointF> out;
    for (auto _ : state) {
        decimatePointsMinMax(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["out_points"] = out.size();
}
BENCHMARK(BM_DecimateMinMax)->Unit(benchmark::kMicrosecond);

void BM_FftCachedPlan(benchmark::State &state)
{
    const QVector<std::complex<double>> in = randomRow(2048);
    for (auto _ : state)
        benchmark::DoNotOptimize(fft(in, FFTW_FORWARD));
}
BENCHMARK(BM_FftCachedPlan)->Unit(benchmark::kMicrosecond);

// What every call cost before the plans were cached: plan, run, destroy.
void BM_FftPlanPerCall(benchmark::State &state)
{
    const int n = 2048;
    const QVector<std::complex<double>> in = randomRow(n);
    for (auto _ : state) {
        QVector<std::complex<double>> result(n);
        fftw_complex *a = fftw_alloc_complex(n);
        fftw_complex *b = fftw_alloc_complex(n);
        for (int k = 0; k < n; ++k) {
            a[k][0] = in[k].real();
            a[k][1] = in[k].imag();
        }
        fftw_plan plan = fftw_plan_dft_1d(n, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
        fftw_execute(plan);
        for (int k = 0; k < n; ++k)
            result[k] = {b[k][0], b[k][1]};
        fftw_destroy_plan(plan);
        fftw_free(a);
        fftw_free(b);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_FftPlanPerCall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
