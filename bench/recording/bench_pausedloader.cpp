// What a paused playback costs: the loader of a recording of 300 blocks,
// started and left alone as a paused player leaves it (nothing taken from its
// cache), beside the same on a recording of 2 blocks. The counter is the
// process's processor time as a share of one core over 3 s of waiting, with
// the calling thread asleep; the ratio of the two is printed at the end.
//
// Arguments: blocks.

#include "core/tasks/taskthreadpool.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"
#include "recording/playbackblockmanage.h"

#include "../core/cputime.h"
#include "../core/ratioreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>

namespace {
constexpr int Points = 801;
constexpr int WaitMs = 3000;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_pausedloader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app)
}

QString recording(int blocks)
{
    static QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-loader-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("blocks%1.db").arg(blocks));
    if (QFileInfo::exists(path))
        return path;
    RecordFileWriter writer;
    if (!writer.create(path))
        return QString();
    QRandomGenerator random(5);
    RecordedTrace trace;
    trace.pointCount = Points;
    trace.points.resize(Points);
    for (qint64 k = 0; k < qint64(blocks) * PR_TraceDataBlock::Slots; ++k) {
        for (float &p : trace.points)
            p = float(-100.0 + random.bounded(40.0));
        trace.maxLevel = -60;
        trace.minLevel = -100;
        trace.timeOffset = 725 * k;
        if (writer.append(trace) == RecordFileWriter::AppendResult::Failed)
            return QString();
    }
    return writer.finish() ? path : QString();
}

std::map<int, double> &sharePercent()
{
    static std::map<int, double> shares;
    return shares;
}

void BM_PausedLoader(benchmark::State &state)
{
    ensureApplication();
    const int blocks = int(state.range(0));
    const QString path = recording(blocks);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the recording");
        return;
    }
    TaskThreadPool pool;
    PlaybackBlockManage::setTaskPool(&pool);
    std::atomic<qint64> start{0};
    std::atomic<qint64> stop{qint64(blocks) * PR_TraceDataBlock::Slots - 1};
    double share = 0;
    for (auto _ : state) {
        PlaybackBlockManage loader(start, stop);
        QList<int> resolutions;
        if (!loader.openRecording(path, resolutions)) {
            state.SkipWithError("cannot open the recording");
            break;
        }
        loader.startLoading();
        // The first block is read, then nothing more is needed.
        QThread::msleep(500);
        const double before = processCpuMs();
        QThread::msleep(WaitMs);
        share = 100.0 * (processCpuMs() - before) / WaitMs;
        loader.stopLoading();
        QElapsedTimer ended;
        ended.start();
        while (loader.isLoading() && ended.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        loader.closeRecording();
    }
    PlaybackBlockManage::setTaskPool(nullptr);
    sharePercent()[blocks] = share;
    state.counters["core_percent"] = share;
    if (blocks > 2 && sharePercent().count(2))
        std::printf("Paused loader on %d blocks: %.2f %% of a core (2 blocks: %.2f %%)\n", blocks,
                    share, sharePercent()[2]);
}

BENCHMARK(BM_PausedLoader)->Arg(2)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<benchratio::Pair> pairs()
{
    return {{"BM_PausedLoader/300", "BM_PausedLoader/2"}};
}
} // namespace

RATIO_BENCHMARK_MAIN(pairs())
