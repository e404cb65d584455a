// Drawing and signal-processing hot paths, each beside the simplest code that
// does the same work; the ratios are printed at the end of the run.

#include "core/dsp/fftplancache.h"
#include "core/dsp/signalprocessing.h"
#include "core/plot/pointlists.h"

#include "allocationcount.h"
#include "ratioreport.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <complex>
#include <cstring>

namespace {

// A full-screen trace: 100,001 points over 1,920 pixel columns.
QVector<QPointF> denseTrace()
{
    // The fixed seed gives the same points on every call, so both decimation cases reduce one and
    // the same trace and their ratio compares like with like.
    QRandomGenerator rng(7);
    QVector<QPointF> points;
    points.reserve(100001);
    // The bound is inclusive: i = 0 gives x = 0 and i = 100000 gives x = 1919. Columns 0 to 1918
    // hold about 52 points each, and column 1919 holds the last point alone.
    for (int i = 0; i <= 100000; ++i)
        points.append(QPointF(i * 1919.0 / 100000.0, rng.bounded(500.0)));
    return points;
}

QVector<std::complex<double>> randomRow(int n)
{
    // A fixed seed again: equal n gives an equal row, so the FFT cases and their baseline
    // transform the same data.
    QRandomGenerator rng(11);
    QVector<std::complex<double>> row(n);
    for (auto &c : row)
        c = {rng.generateDouble(), rng.generateDouble()};
    return row;
}

// Averages the allocations since `before` over the iterations: 2,000 more after 1,000 iterations
// show as 2. The count covers the whole process and freeing never lowers it, so `before` has to be
// read after the setup, directly ahead of the timed loop.
void countAllocations(benchmark::State &state, std::int64_t before)
{
    state.counters["allocs_per_call"] = benchmark::Counter(
        double(allocationcount::now() - before) / double(state.iterations()));
}

void BM_DecimateMinMax(benchmark::State &state)
{
    const QVector<QPointF> in = denseTrace();
    // Declared outside the loop, so storage gained in one iteration is still there for the next.
    QVector<QPointF> out;
    for (auto _ : state) {
        decimatePointsMinMax(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["out_points"] = out.size();
}
BENCHMARK(BM_DecimateMinMax)->Unit(benchmark::kMicrosecond);

// One pass over the points, a minimum and a maximum per whole-pixel column.
void BM_DecimateOnePassBaseline(benchmark::State &state)
{
    const QVector<QPointF> in = denseTrace();
    QVector<QPointF> out;
    for (auto _ : state) {
        // Without this each iteration would append to the points of the one before.
        out.clear();
        const QPointF *p = in.constData();
        const QPointF *end = p + in.size();
        while (p < end) {
            // Truncation equals rounding down because x is never negative here, and x rises
            // steadily, so the points of a column lie side by side and one pass is enough.
            const int column = int(p->x());
            double lo = p->y();
            double hi = lo;
            // Starts by stepping past the point already held in lo and hi, so the outer loop moves
            // on even when a column has a single point.
            for (++p; p < end && int(p->x()) == column; ++p) {
                lo = std::min(lo, p->y());
                hi = std::max(hi, p->y());
            }
            // Two points leave each column, even if lo equals hi: 1,920 columns make 3,840 points.
            out.append(QPointF(column, hi));
            out.append(QPointF(column, lo));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["out_points"] = out.size();
}
BENCHMARK(BM_DecimateOnePassBaseline)->Unit(benchmark::kMicrosecond);

void BM_Fft(benchmark::State &state)
{
    const QVector<std::complex<double>> in = randomRow(int(state.range(0)));
    benchmark::DoNotOptimize(fft(in, FFTW_FORWARD)); // plans the size
    const std::int64_t before = allocationcount::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(fft(in, FFTW_FORWARD));
    countAllocations(state, before);
}
BENCHMARK(BM_Fft)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);

// A caller that keeps each row until the next is made: every call needs a
// new row of its own.
void BM_FftResultsKept(benchmark::State &state)
{
    const QVector<std::complex<double>> in = randomRow(int(state.range(0)));
    QVector<std::complex<double>> kept = fft(in, FFTW_FORWARD);
    const std::int64_t before = allocationcount::now();
    for (auto _ : state) {
        // The previous row stays alive in `kept` until the new one is complete, so two rows exist
        // at once.
        kept = fft(in, FFTW_FORWARD);
        benchmark::DoNotOptimize(kept.constData());
    }
    countAllocations(state, before);
}
BENCHMARK(BM_FftResultsKept)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);

// Into a row the caller owns and reuses.
void BM_FftIntoRow(benchmark::State &state)
{
    const QVector<std::complex<double>> in = randomRow(int(state.range(0)));
    QVector<std::complex<double>> out;
    // Run once before counting, so that planning and the first sizing of `out` stay out of the
    // figure.
    fft(in, out, FFTW_FORWARD);
    const std::int64_t before = allocationcount::now();
    for (auto _ : state) {
        fft(in, out, FFTW_FORWARD);
        benchmark::DoNotOptimize(out.constData());
    }
    countAllocations(state, before);
}
BENCHMARK(BM_FftIntoRow)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);

// The same cached plan run by FFTW on buffers made once: the transform alone.
void BM_FftwExecuteBaseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QVector<std::complex<double>> in = randomRow(n);
    const FftPlanCache::Plan plan = FftPlanCache::instance().plan(n, FFTW_FORWARD);
    // fftw_execute_dft runs a plan on arrays other than those it was made with, but they must be
    // aligned alike; FFTW's own allocator provides that alignment.
    fftw_complex *a = fftw_alloc_complex(size_t(n));
    fftw_complex *b = fftw_alloc_complex(size_t(n));
    // std::complex<double> and fftw_complex are both two adjacent doubles, real part first, so the
    // row can be copied as bytes.
    std::memcpy(a, in.constData(), sizeof(fftw_complex) * size_t(n));
    const std::int64_t before = allocationcount::now();
    for (auto _ : state) {
        fftw_execute_dft(plan.get(), a, b);
        benchmark::DoNotOptimize(b);
    }
    countAllocations(state, before);
    fftw_free(a);
    fftw_free(b);
}
BENCHMARK(BM_FftwExecuteBaseline)->Arg(2048)->Arg(65536)->Unit(benchmark::kMicrosecond);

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
        // FFTW_ESTIMATE picks a plan without running trials and leaves the arrays alone. A
        // measuring flag would overwrite `a`, which is already filled at this point.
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

// Each name must equal the reported one, arguments included, or the pair is printed as not run.
// Times are compared in each benchmark's own unit, so both sides of a pair need the same Unit().
// BM_FftPlanPerCall takes no argument but has 2,048 points built in, hence its baseline.
RATIO_BENCHMARK_MAIN({{"BM_DecimateMinMax", "BM_DecimateOnePassBaseline"},
                      {"BM_Fft/2048", "BM_FftwExecuteBaseline/2048"},
                      {"BM_Fft/65536", "BM_FftwExecuteBaseline/65536"},
                      {"BM_FftResultsKept/2048", "BM_FftwExecuteBaseline/2048"},
                      {"BM_FftResultsKept/65536", "BM_FftwExecuteBaseline/65536"},
                      {"BM_FftIntoRow/2048", "BM_FftwExecuteBaseline/2048"},
                      {"BM_FftIntoRow/65536", "BM_FftwExecuteBaseline/65536"},
                      {"BM_FftPlanPerCall", "BM_FftwExecuteBaseline/2048"}})
