// Playback: how long a seek takes, what one tick of the player costs, and
// what a range edit pays for the time offset of its edge.
//
// - BM_Seek/<traces>/<points>/<path>: random seeks in a recording during a
//   steady playback; each iteration times the loader on the task pool from
//   the restart request to the first trace of the target handed out by the
//   cache, and beside it, in the same iteration, the floor: a bare SELECT of
//   that block by BlockID on a connection of its own plus qUncompress. p50
//   and p99 of both and the ratio of the p99s are its counters. Path 0 is
//   requestRestart, which the worker honours (range edits); path 1 is
//   restartNow, which a jump uses. Both the seek and the floor start from a
//   settled loader: its play list full, its next block read, and one pause
//   of its steps gone by, so that neither pays for the other's aftermath.
//   wake_p50/p99_ms: from the request to the restart honoured (resetSignal),
//   the part of a seek that is a thread waking.
// - BM_Tick: showNextTrace into five live traces of 801 points, beside the
//   simplest code doing the same work (the floats converted into five point
//   vectors). p50 and p99 in µs.
// - BM_TraceTimeOffset: the time offset of a random sweep, as every range
//   edit asks for it on the GUI thread. p50 and p99 in ms.

#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "core/values/sweepindexvariant.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"
#include "recording/playbackblockcache.h"
#include "recording/playbackblockmanage.h"
#include "recording/sweepplayback.h"

#include "../core/ratioreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_playback";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app)
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A recording of noise around -90 dBm with a carrier, made once per shape.
QString recording(qint64 traces, int points)
{
    static std::map<std::pair<qint64, int>, QString> made;
    const auto key = std::make_pair(traces, points);
    const auto it = made.find(key);
    if (it != made.end())
        return it->second;
    const QString path = folder().filePath(QStringLiteral("play_%1_%2.db").arg(traces).arg(points));
    RecordFileWriter writer;
    if (!writer.create(path))
        return QString();
    QRandomGenerator random(11);
    RecordedTrace trace;
    trace.startFrequency = 1e6;
    trace.stopFrequency = 3e9;
    trace.rbw = 1e6;
    trace.vbw = 1e6;
    trace.sweepTime = 1e7;
    trace.pointCount = qint16(points);
    trace.sweepComplete = 1;
    trace.points.resize(points);
    for (qint64 k = 0; k < traces; ++k) {
        for (int j = 0; j < points; ++j)
            trace.points[j] = float(-90.0 + random.bounded(6.0));
        trace.points[points / 3] = float(-20.0 + random.bounded(1.0));
        trace.maxLevel = -20;
        trace.minLevel = -90;
        trace.timeOffset = 10 * k;
        if (writer.append(trace) == RecordFileWriter::AppendResult::Failed)
            return QString();
    }
    if (!writer.finish())
        return QString();
    made[key] = path;
    return path;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size())));
    return values[index];
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        // Polls without taking a core from the worker on a loaded machine.
        QThread::usleep(20);
    }
    return true;
}

void stopLoading(PlaybackBlockManage &manage)
{
    manage.stopLoading();
    QElapsedTimer clock;
    clock.start();
    while (manage.isLoading() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_Seek(benchmark::State &state)
{
    ensureApplication();
    const qint64 traces = state.range(0);
    const int points = int(state.range(1));
    const bool now = state.range(2) == 1;
    const QString path = recording(traces, points);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the recording");
        return;
    }
    std::atomic<qint64> start{0};
    std::atomic<qint64> stop{traces - 1};
    PlaybackBlockManage manage(start, stop);
    QList<int> resolutions;
    if (!manage.openRecording(path, resolutions)) {
        state.SkipWithError("cannot open the recording");
        return;
    }
    std::atomic<int> resets{0};
    QElapsedTimer clock;
    std::atomic<qint64> honouredNs{0};
    QObject::connect(
        &manage, &PlaybackBlockManage::resetSignal, &manage,
        [&] {
            honouredNs.store(clock.nsecsElapsed());
            ++resets;
        },
        Qt::DirectConnection);
    // Seeks are timed from a steady playback: the time offsets of every
    // block known, so the loader reads none of them meanwhile, and the play
    // list full, so it is idle when the request comes.
    for (qint64 block = 0; block * PR_TraceDataBlock::Slots < traces; ++block)
        manage.traceTimeOffset(SweepIndexVariant(qlonglong(block * PR_TraceDataBlock::Slots)));
    manage.startLoading();

    // The floor's own connection.
    QSqlDatabase floorDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "seek-floor");
    floorDb.setDatabaseName(path);
    floorDb.open();
    QSqlQuery select(floorDb);
    select.prepare(QStringLiteral("SELECT Data FROM TRACE_DATA WHERE BlockID = ?"));

    QRandomGenerator random(5);
    std::vector<double> seekMs;
    std::vector<double> floorMs;
    std::vector<double> wakeMs;
    qint64 uncompressed = 0;
    const auto waitForSettledLoader = [&manage] {
        waitUntil([&manage] {
            return manage.cache().playListSize() == manage.cache().capacity() &&
                   !manage.cache().isPrefetchEmpty();
        });
        QThread::msleep(20);
    };
    for (auto _ : state) {
        const qint64 target = qint64(random.bounded(int(traces)));
        waitForSettledLoader();
        const int before = resets.load();
        clock.start();
        if (now)
            manage.restartNow(target);
        else
            manage.requestRestart(target);
        PlaybackBlockCache::TracePtr shown;
        const bool ok =
            waitUntil([&] { return resets.load() != before && manage.cache().takeNext(shown); });
        const double seek = double(clock.nsecsElapsed()) / 1e6;
        if (!ok || shown->index != target) {
            state.SkipWithError("the seek did not land on its target");
            break;
        }
        state.SetIterationTime(seek / 1e3);
        seekMs.push_back(seek);
        wakeMs.push_back(double(honouredNs.load()) / 1e6);

        waitForSettledLoader();
        clock.restart();
        select.addBindValue(SweepIndexVariant(qlonglong(target)).block());
        select.exec();
        QByteArray stream;
        if (select.next())
            stream = qUncompress(select.value(0).toByteArray());
        floorMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        uncompressed += stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    stopLoading(manage);
    manage.closeRecording();
    select = QSqlQuery();
    floorDb.close();
    floorDb = QSqlDatabase();
    QSqlDatabase::removeDatabase("seek-floor");

    state.counters["seek_p50_ms"] = percentile(seekMs, 0.5);
    state.counters["seek_p99_ms"] = percentile(seekMs, 0.99);
    state.counters["floor_p50_ms"] = percentile(floorMs, 0.5);
    state.counters["floor_p99_ms"] = percentile(floorMs, 0.99);
    const double floor99 = percentile(floorMs, 0.99);
    state.counters["p99_ratio"] = floor99 > 0 ? percentile(seekMs, 0.99) / floor99 : 0;
    state.counters["wake_p50_ms"] = percentile(wakeMs, 0.5);
    state.counters["wake_p99_ms"] = percentile(wakeMs, 0.99);
    state.counters["block_MB"] =
        seekMs.empty() ? 0 : double(uncompressed) / double(seekMs.size()) / 1e6;
}
BENCHMARK(BM_Seek)
    ->Args({10000, 801, 0})
    ->Args({100000, 101, 0})
    ->Args({10000, 801, 1})
    ->Args({100000, 101, 1})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Five live traces of 801 points in write state, all of the recorded detector.
struct TickScene
{
    AnalyseMode mode;
    SweepPlayback *player = nullptr;

    TickScene()
    {
        mode.preset();
        player = qobject_cast<SweepPlayback *>(mode.sweepPlayback());
        mode.sweep()->setPoints(801);
        mode.restartTraces();
        for (Trace *trace : mode.traces()) {
            trace->setDetector(DetectVariant(0));
            trace->setState(StateTraceVariant::Refresh);
        }
    }
};

void BM_Tick(benchmark::State &state)
{
    ensureApplication();
    const QString path = recording(10000, 801);
    // Before the mode exists: it makes its player as it is built.
    AnalyseCompanions::install(
        {}, {},
        [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> SweepPlayer * {
            return new SweepPlayback(data, traces, parent);
        });
    TickScene scene;
    const QFileInfo file(path);
    if (!scene.player || !scene.player->startPlayback(file.absolutePath(), file.fileName())) {
        state.SkipWithError("cannot play the recording");
        return;
    }
    scene.player->pause();
    PlaybackBlockCache &cache = scene.player->loader().cache();
    std::vector<double> tickUs;
    for (auto _ : state) {
        // Not timed: the loader keeps ahead of a 5 ms tick anyway.
        waitUntil([&] { return cache.playListSize() == cache.capacity(); });
        QElapsedTimer clock;
        clock.start();
        const bool shown = scene.player->showNextTrace();
        const double us = double(clock.nsecsElapsed()) / 1e3;
        if (!shown) {
            state.SkipWithError("no trace shown");
            break;
        }
        state.SetIterationTime(us / 1e6);
        tickUs.push_back(us);
    }
    scene.player->stopPlayback();
    stopLoading(scene.player->loader());
    state.counters["p50_us"] = percentile(tickUs, 0.5);
    state.counters["p99_us"] = percentile(tickUs, 0.99);
}
BENCHMARK(BM_Tick)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The floor of a tick: the recorded floats into five point vectors.
void BM_TickFloor(benchmark::State &state)
{
    QVector<float> recorded(801);
    for (int j = 0; j < recorded.size(); ++j)
        recorded[j] = float(-90 + j % 7);
    std::vector<QVector<double>> live(5, QVector<double>(801));
    std::vector<double> tickUs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (QVector<double> &points : live)
            std::copy(recorded.cbegin(), recorded.cend(), points.begin());
        benchmark::DoNotOptimize(live.data());
        const double us = double(clock.nsecsElapsed()) / 1e3;
        state.SetIterationTime(us / 1e6);
        tickUs.push_back(us);
    }
    state.counters["p50_us"] = percentile(tickUs, 0.5);
    state.counters["p99_us"] = percentile(tickUs, 0.99);
}
BENCHMARK(BM_TickFloor)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Wheel notches on the range start of a 10,000-sweep range: each moves it
// by a hundredth of the range and asks for the time offset of the new edge.
// Argument: 0 the player stopped, so the GUI thread reads each block the
// first time a notch reaches it; 1 after two seconds of playback, in which
// the loader has read the offsets of the blocks it was not busy with.
void BM_TraceTimeOffset(benchmark::State &state)
{
    ensureApplication();
    const QString path = recording(10000, 801);
    std::atomic<qint64> start{0};
    std::atomic<qint64> stop{9999};
    PlaybackBlockManage manage(start, stop);
    QList<int> resolutions;
    if (!manage.openRecording(path, resolutions)) {
        state.SkipWithError("cannot open the recording");
        return;
    }
    if (state.range(0) == 1) {
        manage.startLoading();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::vector<double> lookupMs;
    qint64 edge = 0;
    for (auto _ : state) {
        edge = (edge + 9999 / 100) % 10000;
        const SweepIndexVariant sweep{qlonglong(edge)};
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(manage.traceTimeOffset(sweep));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        lookupMs.push_back(ms);
    }
    if (manage.isLoading())
        stopLoading(manage);
    manage.closeRecording();
    state.counters["p50_ms"] = percentile(lookupMs, 0.5);
    state.counters["p99_ms"] = percentile(lookupMs, 0.99);
    state.counters["max_ms"] = percentile(lookupMs, 1.0);
}
BENCHMARK(BM_TraceTimeOffset)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

std::vector<benchratio::Pair> pairs()
{
    return {{"BM_Tick", "BM_TickFloor"}};
}

} // namespace

RATIO_BENCHMARK_MAIN(pairs())
