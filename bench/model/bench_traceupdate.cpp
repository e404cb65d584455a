// Merging one sweep into a trace, per trace state, at 1,001 and 10,001
// points, and the moving average at a count of 1,000. Each case runs beside
// the simplest code doing the same work on plain arrays; the ratios are
// printed at the end of the run, with the memory the averaging history holds.

#include "core/device/devicelimits.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The generator is seeded by the caller, so equal seeds and lengths give equal levels. The trace
// rig and the plain baselines both ask for seeds 1 to 4 and so merge the same data. Levels lie
// from -110 up to, but not including, -20.
QVector<double> noiseSweep(int points, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> level(-110.0, -20.0);
    QVector<double> sweep(points);
    for (double &v : sweep)
        v = level(random);
    return sweep;
}

// A trace on its own axis of `points` points, in `state`, whose first
// sweeps (`warmSweeps`) have been merged.
struct TraceRig
{
    // Everything costly, the warm-up merges included, happens here, so a caller that builds the
    // rig before its loop keeps it out of the timing.
    TraceRig(int points, StateTraceVariant::StateType state, int count, int warmSweeps)
    {
        // These limits are static and stay set after the rig is gone; each new rig writes them
        // again. 1,001 points give a limit of 1,024, 10,001 points give 10,001.
        DeviceLimits::MAX_SWEEP_POINTS = quint32(std::max(points, 1024));
        DeviceLimits::MAX_AVERGE_COUNT = 1000;
        frequency.setStop(1e9);
        sweep.setPoints(points);
        // The data object points at members of this same rig, so the rig has to stay at one
        // address while the trace is in use.
        data.frequency = &frequency;
        data.sweep = &sweep;
        trace = std::make_unique<Trace>(&data);
        trace->setState(state);
        trace->setAvgSize(qint16(count));
        for (unsigned s = 0; s < 4; ++s)
            sweeps.append(noiseSweep(points, s + 1));
        // The four sweeps are reused in turn. Offset 0 with the flag true hands over a whole sweep
        // as one final block.
        for (int s = 0; s < warmSweeps; ++s)
            trace->dataRefresh(sweeps[s % sweeps.size()], 0, true);
    }

    Frequency frequency;
    Sweep sweep;
    BaseSpectrumData data;
    // Declared after the data and settings it was built on, so it is destroyed before them.
    std::unique_ptr<Trace> trace;
    QVector<QVector<double>> sweeps;
};

void runTrace(benchmark::State &state, StateTraceVariant::StateType mode, int count, int warm)
{
    const int points = int(state.range(0));
    TraceRig rig(points, mode, count, warm);
    int s = 0;
    for (auto _ : state) {
        rig.trace->dataRefresh(rig.sweeps[s], 0, true);
        s = (s + 1) % rig.sweeps.size();
        benchmark::DoNotOptimize(rig.trace->dataRef()->constData());
    }
    // Items are points, so the reported rate is points per second and can be compared across the
    // two sizes.
    state.SetItemsProcessed(state.iterations() * points);
    // Read after the loop, when the averaging history has taken in the warm-up and all timed
    // sweeps.
    if (mode == StateTraceVariant::Average)
        state.counters["historyMiB"] = double(rig.trace->historyBytes()) / (1024.0 * 1024.0);
}

// The simplest plain-array code for the same work: the merge pass, and the
// copy a trace keeps of each completed sweep.
struct Plain
{
    // The display starts at -200, below any level noiseSweep produces, so the first max-hold pass
    // replaces every point.
    explicit Plain(int points) : display(points, -200.0), last(points)
    {
        for (unsigned s = 0; s < 4; ++s) {
            const QVector<double> v = noiseSweep(points, s + 1);
            sweeps.emplace_back(v.begin(), v.end());
        }
    }
    std::vector<double> display;
    std::vector<double> last;
    std::vector<std::vector<double>> sweeps;
};

void BM_Write(benchmark::State &state)
{
    // The one warm sweep keeps the first merge into a fresh trace out of the timing.
    runTrace(state, StateTraceVariant::Refresh, 2, 1);
}

void BM_WriteBaseline(benchmark::State &state)
{
    Plain p(int(state.range(0)));
    int s = 0;
    for (auto _ : state) {
        const std::vector<double> &in = p.sweeps[s];
        std::copy(in.begin(), in.end(), p.display.begin());
        std::copy(p.display.begin(), p.display.end(), p.last.begin());
        s = (s + 1) % int(p.sweeps.size());
        benchmark::DoNotOptimize(p.last.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MaxHold(benchmark::State &state)
{
    runTrace(state, StateTraceVariant::MaxHold, 2, 1);
}

void BM_MaxHoldBaseline(benchmark::State &state)
{
    Plain p(int(state.range(0)));
    int s = 0;
    for (auto _ : state) {
        // Once all four sweeps have been merged the maxima no longer change, but each pass still
        // compares and stores every point.
        const std::vector<double> &in = p.sweeps[s];
        for (size_t i = 0; i < in.size(); ++i)
            p.display[i] = std::max(p.display[i], in[i]);
        std::copy(p.display.begin(), p.display.end(), p.last.begin());
        s = (s + 1) % int(p.sweeps.size());
        benchmark::DoNotOptimize(p.last.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MinHold(benchmark::State &state)
{
    // Has no baseline of its own: Finalize divides it by the max-hold baseline, which does the
    // same pass with the opposite comparison.
    runTrace(state, StateTraceVariant::MinHold, 2, 1);
}

// Moving average over the last 1,000 sweeps, the history full.
void BM_AverageMoving1000(benchmark::State &state)
{
    runTrace(state, StateTraceVariant::Average, 1000, 1001);
}

// A ring of N sweeps and one running sum on plain arrays: the new sweep
// replaces the oldest in the sum and in the ring.
void BM_AverageMoving1000Baseline(benchmark::State &state)
{
    const int points = int(state.range(0));
    const int count = 1000;
    Plain p(points);
    // Sweep k occupies the `points` values from k * points on. At 10,001 points this is 10,001,000
    // doubles, about 76 MiB.
    std::vector<double> ring(size_t(points) * count);
    std::vector<double> sum(points, 0.0);
    for (int k = 0; k < count; ++k) {
        const std::vector<double> &in = p.sweeps[k % p.sweeps.size()];
        std::copy(in.begin(), in.end(), ring.begin() + ptrdiff_t(k) * points);
        for (int i = 0; i < points; ++i)
            sum[i] += in[i];
    }
    // Slot 0 holds the oldest sweep after the fill. As 1,000 is a multiple of four, head and s
    // stay in step and each sweep replaces an equal one; the arithmetic done is the same as for
    // differing data.
    int head = 0;
    int s = 0;
    for (auto _ : state) {
        const double *in = p.sweeps[s].data();
        double *old = ring.data() + ptrdiff_t(head) * points;
        for (int i = 0; i < points; ++i) {
            // The old value must leave the sum before the next line overwrites it. Replacing -80
            // by -50 raises the sum by 30 and the mean by 0.03.
            sum[i] += in[i] - old[i];
            old[i] = in[i];
            p.display[i] = sum[i] / count;
        }
        std::copy(p.display.begin(), p.display.end(), p.last.begin());
        head = (head + 1) % count;
        s = (s + 1) % int(p.sweeps.size());
        benchmark::DoNotOptimize(p.last.data());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

// The same sweep cut into ten blocks, as the realtime pipeline delivers it.
void BM_AverageMoving1000TenBlocks(benchmark::State &state)
{
    const int points = int(state.range(0));
    TraceRig rig(points, StateTraceVariant::Average, 1000, 1001);
    QVector<QVector<QVector<double>>> blocks;
    // Rounded up so that ten blocks cover the sweep: 1,001 points give nine blocks of 101 and a
    // last one of 92.
    const int size = (points + 9) / 10;
    for (const QVector<double> &sweep : qAsConst(rig.sweeps)) {
        QVector<QVector<double>> cut;
        // The cutting is done ahead of the timed loop; mid() shortens the last block to what
        // remains.
        for (int start = 0; start < points; start += size)
            cut.append(sweep.mid(start, size));
        blocks.append(cut);
    }
    int s = 0;
    for (auto _ : state) {
        int start = 0;
        const QVector<QVector<double>> &cut = blocks[s];
        for (int b = 0; b < cut.size(); ++b) {
            // Only the last block carries the flag that completes the sweep, and start is the
            // index of the block's first point.
            rig.trace->dataRefresh(cut[b], start, b == cut.size() - 1);
            start += cut[b].size();
        }
        s = (s + 1) % blocks.size();
        benchmark::DoNotOptimize(rig.trace->dataRef()->constData());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void pointArgs(benchmark::internal::Benchmark *b)
{
    // The argument becomes part of the case name, as in "BM_Write/1001". Finalize looks up these
    // suffixes, so a changed size has to be changed there too.
    b->Arg(1001)->Arg(10001)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Write)->Apply(pointArgs);
BENCHMARK(BM_WriteBaseline)->Apply(pointArgs);
BENCHMARK(BM_MaxHold)->Apply(pointArgs);
BENCHMARK(BM_MaxHoldBaseline)->Apply(pointArgs);
BENCHMARK(BM_MinHold)->Apply(pointArgs);
BENCHMARK(BM_AverageMoving1000)->Apply(pointArgs);
BENCHMARK(BM_AverageMoving1000Baseline)->Apply(pointArgs);
BENCHMARK(BM_AverageMoving1000TenBlocks)->Apply(pointArgs);

// Prints, after the usual table, each case's time over its baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With --benchmark_repetitions the median stands for the case.
        for (const Run &run : runs) {
            // "BM_Write/1001_median" is cut to "BM_Write/1001", the key Finalize uses. Other
            // aggregates are skipped so they don't add keys of their own.
            std::string name = run.benchmark_name();
            const std::string median = "_median";
            if (name.size() > median.size() &&
                name.compare(name.size() - median.size(), median.size(), median) == 0)
                name.resize(name.size() - median.size());
            else if (name.find("_mean") != std::string::npos ||
                     name.find("_stddev") != std::string::npos ||
                     name.find("_cv") != std::string::npos)
                continue;
            // A later run of the same name replaces the earlier time.
            times[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::vector<std::pair<std::string, std::string>> pairs = {
            {"BM_Write", "BM_WriteBaseline"},
            {"BM_MaxHold", "BM_MaxHoldBaseline"},
            {"BM_MinHold", "BM_MaxHoldBaseline"},
            {"BM_AverageMoving1000", "BM_AverageMoving1000Baseline"},
            {"BM_AverageMoving1000TenBlocks", "BM_AverageMoving1000Baseline"}};
        std::printf("\nratio to baseline (CPU time; the machine may be shared)\n");
        for (const auto &pair : pairs) {
            for (const char *points : {"/1001", "/10001"}) {
                // A case left out by a filter has no entry, and its pair is skipped; the check on
                // b also prevents division by zero.
                const auto a = times.find(pair.first + points);
                const auto b = times.find(pair.second + points);
                if (a == times.end() || b == times.end() || b->second <= 0)
                    continue;
                // Both times share one unit, so it cancels: 30 over 20 prints 1.50x.
                std::printf("  %-40s %6.2fx  (over %s)\n", (pair.first + points).c_str(),
                            a->second / b->second, pair.second.c_str());
            }
        }
    }

private:
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    // The sweep group logs every point-count change; keep the output readable.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Takes the library's own flags, such as filters and repetitions, and must come before the
    // run. The run itself calls the reporter's Finalize, which prints the ratios.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
