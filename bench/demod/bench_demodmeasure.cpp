// The demodulation measurement's hot path and the road of a waveform from
// the instrument to it.
//
// processWaveform of AM, FM and PM at 2,048 and 16,384 points, p50 and p99
// per waveform, beside the work no measurement can avoid on the same record:
// one transform with the cached plan and one pass of the 41-tap filter. The
// 5 ms runner hands over one waveform a tick, so p99 at 2,048 points must
// stay well below 5 ms (the goal is 0.5 ms).
//
// End to end: the simulated instrument in this process, the real link and
// realtime pipeline, the demodulation mode at a 100 kHz IF bandwidth: the
// waveforms per second that reach the measurement and the depth of the
// pipeline's waveform queue, sampled every 100 ms, over
// SPECAN_DEMOD_SECONDS seconds (default 60).

#include "core/device/devicelimits.h"
#include "core/dsp/signalprocessing.h"
#include "core/values/sysmodevariant.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demodfm.h"
#include "demod/demodmode.h"
#include "demod/demodpm.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/realtime/realtimedatahandle.h"
#include "simulatorthread.h"

#include "../core/ratioreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double sampleRate = 102400.0;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

// Some 20 periods a record with a little noise, as the instrument delivers.
QVector<double> waveform(int type, int points)
{
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 0.001);
    QVector<double> values(points);
    const double periods = 20.3 * points / 2048.0;
    for (int i = 0; i < points; ++i) {
        const double s = std::sin(2 * M_PI * periods * i / points);
        values[i] = (type == 0 ? 1.0 + 0.5 * s : type == 1 ? 0.3 * s : 1.0 * s) + noise(random);
    }
    return values;
}

// The measurement objects as the mode wires them.
struct Bench
{
    QObject owner;
    ModulationData data;
    DemodBw *bw = new DemodBw(&owner);
    DemodTimeAxis *axis = new DemodTimeAxis(&owner);
    DemodTrigger *trigger = new DemodTrigger(axis, &owner);
    std::unique_ptr<DemodMeasure> measure;

    Bench(int type, int points)
    {
        DeviceLimits::DEMOD_SWEEP_POINT = quint16(std::min(points, 65535));
        data.setDemodBw(bw);
        bw->setRbwShown(sampleRate, false);
        const double capture = points * 1e9 / sampleRate;
        data.setCaptureTime(TimeVariant(capture, TimeVariant::Ns));
        axis->setCaptureTime(capture);
        if (type == 0)
            measure.reset(new DemodAM(&data, trigger, axis));
        else if (type == 1)
            measure.reset(new DemodFM(&data, trigger, axis));
        else
            measure.reset(new DemodPM(&data, trigger, axis));
        measure->setType(type);
    }
};

void processWaveform(benchmark::State &state, int type)
{
    const int points = int(state.range(0));
    Bench bench(type, points);
    const QVector<double> input = waveform(type, points);
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bench.measure->processWaveform(input);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    if (bench.measure->rateStatistics().count() == 0)
        state.SkipWithError("no result");
    state.counters["p50_us"] = percentile(us, 0.50);
    state.counters["p99_us"] = percentile(us, 0.99);
}

void BM_ProcessAM(benchmark::State &state)
{
    processWaveform(state, 0);
}

void BM_ProcessFM(benchmark::State &state)
{
    processWaveform(state, 1);
}

void BM_ProcessPM(benchmark::State &state)
{
    processWaveform(state, 2);
}

// The unavoidable work: one transform of the record with the cached plan
// and one filter pass.
void BM_TransformAndFilter(benchmark::State &state)
{
    const int points = int(state.range(0));
    const QVector<double> input = waveform(1, points);
    QVector<std::complex<double>> complexInput(points);
    for (int i = 0; i < points; ++i)
        complexInput[i] = {input[i], input[i]};
    QVector<std::complex<double>> spectrum;
    QVector<double> filtered;
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        fft(complexInput, spectrum, -1);
        filtered.resize(0);
        firFilter(input, filtered);
        benchmark::DoNotOptimize(spectrum.data());
        benchmark::DoNotOptimize(filtered.data());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["p50_us"] = percentile(us, 0.50);
    state.counters["p99_us"] = percentile(us, 0.99);
}

BENCHMARK(BM_ProcessAM)->Arg(2048)->Arg(16384);
BENCHMARK(BM_ProcessFM)->Arg(2048)->Arg(16384);
BENCHMARK(BM_ProcessPM)->Arg(2048)->Arg(16384);
BENCHMARK(BM_TransformAndFilter)->Arg(2048)->Arg(16384);

int endToEndSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("SPECAN_DEMOD_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

void BM_EndToEnd(benchmark::State &state)
{
    DeviceLimits::DEMOD_SWEEP_POINT = 2048;
    SimulatorThread sim;
    if (!sim.start()) {
        state.SkipWithError("no simulator");
        return;
    }
    QMetaObject::invokeMethod(
        sim.server(),
        [&sim] {
            InstrumentState &instrument = sim.server()->instrument();
            instrument.setMode(QStringLiteral("Modulation"));
            instrument.demod().setIfBandwidth(100e3);
            instrument.demod().rate = 1000.0;
        },
        Qt::BlockingQueuedConnection);
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    for (auto _ : state) {
        DeviceController controller;
        bool up = false;
        QObject::connect(&controller, &DeviceController::connected, [&up] { up = true; });
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = sim.port();
        controller.connectDevice(config);
        QElapsedTimer wait;
        wait.start();
        while (!up && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        DemodMode mode;
        mode.preset();
        mode.demodBw()->setRbwShown(100e3, false);
        int results = 0;
        QObject::connect(mode.amMeasure(), &DemodMeasure::updateTable, [&results] { ++results; });
        RealTimeDataHandle handle(&controller);
        handle.setMode(&mode, SysModeVariant(2u));
        handle.startNewRealtimeHandle();
        std::vector<double> depths;
        QElapsedTimer clock;
        clock.start();
        qint64 nextSample = 100;
        while (clock.elapsed() < endToEndSeconds() * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (clock.elapsed() >= nextSample) {
                depths.push_back(handle.waveformQueueDepth());
                nextSample += 100;
            }
        }
        const double wall = clock.nsecsElapsed() / 1e9;
        state.counters["waveforms_per_s"] = results / wall;
        state.counters["queue_p50"] = percentile(depths, 0.5);
        state.counters["queue_max"] = percentile(depths, 1.0);
        state.counters["queue_last"] = depths.empty() ? 0 : depths.back();
        state.counters["dropped_per_s"] = handle.droppedWaveforms() / wall;
        state.counters["rate_hz"] = mode.amMeasure()->rateStatistics().current();
        handle.stop();
        controller.unregisterAllRealtimeTasks();
        controller.disconnectDevice();
    }
}
BENCHMARK(BM_EndToEnd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

std::vector<benchratio::Pair> ratioPairs()
{
    std::vector<benchratio::Pair> pairs;
    for (const char *subject : {"BM_ProcessAM", "BM_ProcessFM", "BM_ProcessPM"}) {
        for (const char *points : {"2048", "16384"})
            pairs.push_back({std::string(subject) + "/" + points,
                             std::string("BM_TransformAndFilter/") + points});
    }
    return pairs;
}

} // namespace

int main(int argc, char **argv)
{
    // The pipeline logs its steps; keep the output readable.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv, ratioPairs());
}
