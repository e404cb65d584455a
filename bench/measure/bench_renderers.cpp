// The two sweep renderers of the measurement suite.
//
// Persistence frames at 800 x 400 and 1920 x 1080 under 1,001-point sweeps,
// line type and dot type at radius 1, 5 and 20, beside a bare pass over
// buffers of the same size that only fades (what every frame must pay).
// 3-D frames at 800 x 600 and 1920 x 1080 on a full picture, beside a bare
// block move of the picture and the birth stamps. Then, on the task pool
// with an event loop: the time from enqueueTrace to the picture on the GUI
// thread at 30 sweeps per second (p50, p99, max), and the process CPU time
// over 5 s with persistence on and no sweeps, beside a drawing task that
// polls an empty queue without waiting (the main thread sleeps meanwhile,
// so the process time is the pool thread's).

#include "../core/cputime.h"
#include "../core/ratioreport.h"

#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "core/style/usercolors.h"
#include "core/tasks/taskthreadpool.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "measure/renderqueue.h"
#include "measure/threeddata.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int sweepPoints = 1001;

QVector<double> noisySweep(unsigned seed)
{
    // A noise floor about 70 dB down with one carrier in the middle.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(-70.0, 3.0);
    QVector<double> sweep(sweepPoints);
    for (int i = 0; i < sweepPoints; ++i)
        sweep[i] = noise(random);
    for (int i = 490; i < 511; ++i)
        sweep[i] = -20.0 - 0.5 * std::abs(i - 500);
    return sweep;
}

// The analysis mode with its measurement hub and 1,001-point sweeps.
struct Rig
{
    Rig()
    {
        AnalyseCompanions::install(
            [](BaseSpectrumData *data, AnalyseTraceData *traces,
               QObject *parent) -> MeasureSuite * { return new Measure(data, traces, parent); },
            nullptr, nullptr);
        installDefaultGradient();
        mode = std::make_unique<AnalyseMode>();
        mode->preset();
        mode->sweep()->setPoints(sweepPoints);
        mode->frequency()->setCenter(1e9);
        mode->frequency()->setSpan(10e6);
        mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        mode->ampt()->setScaleDiv(DecibelVariant(10.0));
        mode->currentTrace()->setState(StateTraceVariant::Refresh);
        for (unsigned s = 0; s < 8; ++s)
            sweeps.append(noisySweep(s + 1));
    }
    Measure *measure() const { return qobject_cast<Measure *>(mode->measure()); }
    void feed(int n) { mode->currentTrace()->dataRefresh(sweeps[n % sweeps.size()], 0, true); }

    std::unique_ptr<AnalyseMode> mode;
    QVector<QVector<double>> sweeps;
};

const int sizes[][2] = {{800, 400}, {1920, 1080}};
const int threeDSizes[][2] = {{800, 600}, {1920, 1080}};

void BM_PersistenceFrame(benchmark::State &state, int type)
{
    Rig rig;
    const int w = sizes[state.range(0)][0];
    const int h = sizes[state.range(0)][1];
    Persistence *p = rig.measure()->persistence();
    p->targetTraceSlot(0);
    p->typeSwitchSlot(type);
    p->radiusAutoSlot(false);
    p->setRadius(double(state.range(1)));
    p->setImageSize(w, h);
    int n = 0;
    for (int i = 0; i < 30; ++i) { // hits built up as in a running display
        rig.feed(n++);
        p->enqueueTrace();
        p->renderQueued();
    }
    for (auto _ : state) {
        // Only the frame is timed: the sweep's way into the trace and the
        // queue belongs to the acquisition, not to the renderer.
        state.PauseTiming();
        rig.feed(n++);
        p->enqueueTrace();
        state.ResumeTiming();
        benchmark::DoNotOptimize(p->renderQueued());
        state.PauseTiming();
        QCoreApplication::removePostedEvents(p);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

void BM_PersistenceLine(benchmark::State &state)
{
    BM_PersistenceFrame(state, Persistence::LineType);
}

void BM_PersistenceDot(benchmark::State &state)
{
    BM_PersistenceFrame(state, Persistence::DotType);
}

// What every frame must pay: one pass over colours and hits that fades.
void BM_BareFade(benchmark::State &state)
{
    const size_t n = size_t(sizes[state.range(0)][0]) * size_t(sizes[state.range(0)][1]);
    std::vector<quint32> colours(n, 0x80102030u);
    std::vector<quint32> hits(n, 5000u);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            const quint32 c = colours[i];
            if (c != 0 && (c >> 24) != 0)
                colours[i] = c - 0x01000000u;
            if (hits[i] != 0)
                --hits[i];
        }
        benchmark::DoNotOptimize(colours.data());
        benchmark::DoNotOptimize(hits.data());
        // Keep the pass honest: nothing may fade away to a constant.
        if (hits[0] < 10) {
            std::fill(hits.begin(), hits.end(), 5000u);
            std::fill(colours.begin(), colours.end(), 0x80102030u);
        }
    }
}

void BM_ThreeDFrame(benchmark::State &state)
{
    Rig rig;
    const int w = threeDSizes[state.range(0)][0];
    const int h = threeDSizes[state.range(0)][1];
    ThreeDData *r = rig.measure()->threeDData();
    r->setImageSize(w, h);
    int n = 0;
    for (int i = 0; i <= h / 2; ++i) { // a full picture: every frame erases one sweep
        rig.feed(n++);
        r->enqueueTrace();
        r->renderQueued();
    }
    for (auto _ : state) {
        state.PauseTiming();
        rig.feed(n++);
        r->enqueueTrace();
        state.ResumeTiming();
        benchmark::DoNotOptimize(r->renderQueued());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

// One block move of a 16-bit picture and of its 32-bit stamps by W - 1.
void BM_BareMove(benchmark::State &state)
{
    const int w = threeDSizes[state.range(0)][0];
    const size_t n = size_t(w) * size_t(threeDSizes[state.range(0)][1]);
    const size_t step = size_t(w - 1);
    std::vector<quint16> picture(n, 0x1234);
    std::vector<qint32> stamps(n, 7);
    for (auto _ : state) {
        std::memmove(picture.data(), picture.data() + step, (n - step) * sizeof(quint16));
        std::memset(picture.data() + n - step, 0, step * sizeof(quint16));
        std::memmove(stamps.data(), stamps.data() + step, (n - step) * sizeof(qint32));
        std::memset(stamps.data() + n - step, 0, step * sizeof(qint32));
        benchmark::DoNotOptimize(picture.data());
        benchmark::DoNotOptimize(stamps.data());
    }
}

// ---- on the task pool -------------------------------------------------------

struct Latencies
{
    int arrived = 0;
    std::vector<double> ms;
    double percentile(double p)
    {
        if (ms.empty())
            return -1;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, size_t(p * (ms.size() - 1) + 0.5))];
    }
};

// 90 sweeps at 30 per second; each picture is timed from the enqueue of the
// newest sweep before it. `connectPictures` hands the receiver of the
// pictures (on the GUI thread) to the renderer.
template <typename Connect>
Latencies measureLatency(Rig &rig, const std::function<void()> &enqueue, Connect connectPictures)
{
    Latencies result;
    QElapsedTimer clock;
    clock.start();
    qint64 enqueuedAt = -1;
    connectPictures([&](const QPixmap &pix) {
        ++result.arrived;
        if (!pix.isNull() && enqueuedAt >= 0) {
            result.ms.push_back((clock.nsecsElapsed() - enqueuedAt) / 1e6);
            enqueuedAt = -1;
        }
    });
    // The GUI thread sleeps in its event loop between events, as the
    // application's does: processEvents with a time limit would poll instead
    // and take a core from the drawing thread.
    QEventLoop loop;
    int n = 0;
    QTimer sweeps;
    sweeps.setTimerType(Qt::PreciseTimer);
    sweeps.setInterval(33);
    QObject::connect(&sweeps, &QTimer::timeout, [&] {
        rig.feed(n++);
        enqueuedAt = clock.nsecsElapsed();
        enqueue();
        if (n == 90) {
            sweeps.stop();
            // The last pictures still arrive.
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
        }
    });
    sweeps.start();
    loop.exec();
    return result;
}

void reportLatency(benchmark::State &state, Latencies &l)
{
    state.counters["p50_ms"] = l.percentile(0.5);
    state.counters["p99_ms"] = l.percentile(0.99);
    state.counters["max_ms"] = l.percentile(1.0);
    state.counters["pictures"] = double(l.arrived);
}

void BM_ThreeDLatency(benchmark::State &state)
{
    TaskThreadPool pool;
    ThreeDData::setTaskPool(&pool);
    Rig rig;
    ThreeDData *r = rig.measure()->threeDData();
    r->setState(SwitchVariant(1));
    r->setImageSize(1920, 1080);
    r->startRenderTask();
    Latencies l;
    for (auto _ : state)
        l = measureLatency(
            rig, [r] { r->enqueueTrace(); },
            [r](auto onPicture) { QObject::connect(r, &ThreeDData::sendThreeDPix, r, onPicture); });
    reportLatency(state, l);
    r->stopRenderTask();
    ThreeDData::setTaskPool(nullptr);
}

void BM_PersistenceLatency(benchmark::State &state)
{
    TaskThreadPool pool;
    Persistence::setTaskPool(&pool);
    Rig rig;
    Persistence *p = rig.measure()->persistence();
    p->targetTraceSlot(0);
    p->typeSwitchSlot(int(state.range(0)));
    p->setImageSize(sizes[state.range(1)][0], sizes[state.range(1)][1]);
    p->perSwitchSlot(true);
    Latencies l;
    for (auto _ : state)
        l = measureLatency(
            rig, [p] { p->enqueueTrace(); },
            [p](auto onPicture) { QObject::connect(p, &Persistence::sendPixmap, p, onPicture); });
    reportLatency(state, l);
    p->perSwitchSlot(false);
    Persistence::setTaskPool(nullptr);
}

// What every picture must pay on its way, without a frame: the sweep is
// queued, the waiting task wakes and takes it, and a ready picture of the
// size and format of the renderer's goes to the GUI thread, where it becomes
// a pixmap. Left to right: the 3-D picture (RGB16), the persistence picture
// (ARGB32), both 1,920 x 1,080.
void BM_BareHandOverLatency(benchmark::State &state)
{
    TaskThreadPool pool;
    Rig rig;
    QObject owner;
    RenderQueue queue;
    QImage ready(1920, 1080, state.range(0) == 0 ? QImage::Format_RGB16 : QImage::Format_ARGB32);
    ready.fill(0x12345678u);
    std::function<void(const QPixmap &)> deliver;
    pool.startTask(
        [&] {
            if (queue.take().isEmpty())
                return;
            QMetaObject::invokeMethod(
                &owner, [&deliver, ready] { deliver(QPixmap::fromImage(ready)); },
                Qt::QueuedConnection);
        },
        TaskThreadPool::Waiting, &owner);
    Latencies l;
    for (auto _ : state)
        l = measureLatency(
            rig,
            [&] {
                queue.push(*rig.mode->currentTrace()->dataRef());
                pool.awakenWaitingTask(&owner);
            },
            [&deliver](auto onPicture) { deliver = onPicture; });
    reportLatency(state, l);
    deliver = [](const QPixmap &) {}; // the receiver above is gone
    pool.stopTask(&owner);
    QThread::msleep(100);
    QCoreApplication::processEvents();
}

constexpr unsigned long idleSeconds = 5;

// Persistence on, no sweep: the drawing task waits.
void BM_PersistenceIdleCpu(benchmark::State &state)
{
    TaskThreadPool pool;
    Persistence::setTaskPool(&pool);
    Rig rig;
    Persistence *p = rig.measure()->persistence();
    p->targetTraceSlot(0);
    p->perSwitchSlot(true);
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuMs();
        QThread::sleep(idleSeconds);
        cpu = processCpuMs() - before;
        state.SetIterationTime(double(idleSeconds));
    }
    state.counters["cpu_ms_per_5s"] = cpu;
    p->perSwitchSlot(false);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    Persistence::setTaskPool(nullptr);
}

// The same task that polls an empty queue without waiting.
void BM_SpinningPollIdleCpu(benchmark::State &state)
{
    TaskThreadPool pool;
    QObject owner;
    RenderQueue queue;
    pool.startTask([&queue] { benchmark::DoNotOptimize(queue.take()); }, TaskThreadPool::Polling,
                   &owner);
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuMs();
        QThread::sleep(idleSeconds);
        cpu = processCpuMs() - before;
        state.SetIterationTime(double(idleSeconds));
    }
    state.counters["cpu_ms_per_5s"] = cpu;
    pool.stopTask(&owner);
    QThread::msleep(100);
}

} // namespace

BENCHMARK(BM_PersistenceLine)->ArgsProduct({{0, 1}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersistenceDot)->ArgsProduct({{0, 1}, {1, 5, 20}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeDFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeDLatency)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHandOverLatency)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersistenceLatency)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersistenceIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinningPollIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv,
                                     {
                                         {"BM_PersistenceLine/0/1", "BM_BareFade/0"},
                                         {"BM_PersistenceLine/1/1", "BM_BareFade/1"},
                                         {"BM_PersistenceDot/0/1", "BM_BareFade/0"},
                                         {"BM_PersistenceDot/0/5", "BM_BareFade/0"},
                                         {"BM_PersistenceDot/0/20", "BM_BareFade/0"},
                                         {"BM_PersistenceDot/1/1", "BM_BareFade/1"},
                                         {"BM_PersistenceDot/1/5", "BM_BareFade/1"},
                                         {"BM_PersistenceDot/1/20", "BM_BareFade/1"},
                                         {"BM_ThreeDFrame/0", "BM_BareMove/0"},
                                         {"BM_ThreeDFrame/1", "BM_BareMove/1"},
                                     });
}
