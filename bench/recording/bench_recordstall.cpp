// The GUI thread's longest stall while recording: every trace of three
// blocks handed to the recording file at 801 and 10,001 points, as the
// recorder hands them over, with the longest single hand-over measured. The
// baseline is the same recording written on the calling thread, where the
// 200th trace of each block waits for the block to be encoded and committed.
// The stall at the stop is reported apart: it is not part of recording. On
// the calling thread it is the rest written and the file closed; in the
// background only the hand-over of that work.
//
// Arguments: points.

#include "recording/file/backgroundrecordwriter.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include "../core/ratioreport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr int Blocks = 3;
constexpr int Traces = Blocks * PR_TraceDataBlock::Slots;

std::vector<RecordedTrace> noiseTraces(int points)
{
    std::vector<RecordedTrace> traces;
    QRandomGenerator random(7);
    for (int k = 0; k < PR_TraceDataBlock::Slots; ++k) {
        RecordedTrace trace;
        trace.startFrequency = 1e6;
        trace.stopFrequency = 3e9;
        trace.rbw = 1e6;
        trace.vbw = 1e6;
        trace.sweepTime = 725e6;
        trace.pointCount = qint16(points);
        trace.points.resize(points);
        for (float &p : trace.points)
            p = float(-100.0 + random.bounded(40.0));
        const auto range = std::minmax_element(trace.points.cbegin(), trace.points.cend());
        trace.maxLevel = *range.second;
        trace.minLevel = *range.first;
        traces.push_back(trace);
    }
    return traces;
}

QString benchFolder()
{
    static QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-stall-XXXXXX")));
    return folder.path();
}

QString newPath()
{
    static int files = 0;
    return QDir(benchFolder()).filePath(QStringLiteral("stall%1.db").arg(files++));
}

std::map<int, double> &longestMs(bool background)
{
    static std::map<int, double> sync;
    static std::map<int, double> async;
    return background ? async : sync;
}

// The file written on the calling thread.
struct CallingThreadFile
{
    RecordFileWriter file;
    bool open(const QString &path) { return file.create(path); }
    RecordFileWriter::AppendResult append(const RecordedTrace &trace) { return file.append(trace); }
    void stop() { file.finish(); }
    void settle() {}
};

// The file written on a writer's thread, a writer per file as the recorder has.
struct BackgroundFile
{
    std::unique_ptr<BackgroundRecordWriter> writer;
    bool open(const QString &path)
    {
        writer = std::make_unique<BackgroundRecordWriter>();
        writer->create(path, {});
        return true;
    }
    RecordFileWriter::AppendResult append(const RecordedTrace &trace)
    {
        return writer->append(trace);
    }
    void stop() { writer->finishInBackground({}); }
    // Outside the measured stall: the next file's blocks do not share the
    // disk with this one's.
    void settle() { writer->waitUntilIdle(600000); }
};

// The hand-over of one trace as the recorder makes it: a fresh record with
// its own points, passed on to the file.
template <typename Writer> void recordOnce(benchmark::State &state, Writer &writer, bool background)
{
    const int points = int(state.range(0));
    const std::vector<RecordedTrace> traces = noiseTraces(points);
    double longest = 0;
    double stopMs = 0;
    for (auto _ : state) {
        if (!writer.open(newPath())) {
            state.SkipWithError("cannot create the file");
            return;
        }
        for (int k = 0; k < Traces; ++k) {
            QElapsedTimer timer;
            timer.start();
            RecordedTrace trace = traces[size_t(k % PR_TraceDataBlock::Slots)];
            trace.timeOffset = 725 * k;
            trace.points.detach();
            if (writer.append(trace) == RecordFileWriter::AppendResult::Failed)
                state.SkipWithError("a trace was not taken");
            longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
        }
        QElapsedTimer stop;
        stop.start();
        writer.stop();
        stopMs = std::max(stopMs, double(stop.nsecsElapsed()) / 1e6);
        writer.settle();
    }
    longestMs(background)[points] = longest;
    state.counters["longest_stall_ms"] = longest;
    state.counters["stop_ms"] = stopMs;
    if (background && longestMs(false).count(points)) {
        const double baseline = longestMs(false)[points];
        std::printf("GUI thread's longest stall while recording at %d points: %.2f ms "
                    "(committed on the GUI thread: %.1f ms, %.0fx less)\n",
                    points, longest, baseline, longest > 0 ? baseline / longest : 0.0);
    }
}

void BM_RecordOnTheCallingThreadBaseline(benchmark::State &state)
{
    CallingThreadFile writer;
    recordOnce(state, writer, false);
}

void BM_RecordInTheBackground(benchmark::State &state)
{
    BackgroundFile writer;
    recordOnce(state, writer, true);
}

void cases(benchmark::internal::Benchmark *b)
{
    b->Arg(801)->Arg(10001)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RecordOnTheCallingThreadBaseline)->Apply(cases);
BENCHMARK(BM_RecordInTheBackground)->Apply(cases);

std::vector<benchratio::Pair> pairs()
{
    return {{"BM_RecordInTheBackground/801", "BM_RecordOnTheCallingThreadBaseline/801"},
            {"BM_RecordInTheBackground/10001", "BM_RecordOnTheCallingThreadBaseline/10001"}};
}
} // namespace

RATIO_BENCHMARK_MAIN(pairs())
