// The channel measurements as the plot's repaint runs them: channel power,
// occupied bandwidth and adjacent channel power (three offsets on) over
// 1,001, 10,001 and 65,535 points, each beside a bare loop that sums
// 10^(L/10) over the same points; and the measurement part of one paint
// pass (the three band painters, trace math and the intercept markers)
// into a 1,920 x 1,080 image, beside the bare sums and the plain band
// rectangles. The pass reports its p50 and p99 per pass as counters.
//
// With SPECAN_SHOT=<file> one painted pass is also written there as a PNG.

#include "../core/ratioreport.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/style/usercolors.h"
#include "core/values/statetracevariant.h"
#include "core/values/sysmodevariant.h"
#include "measure/acprmeasure.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/tracemathmeas.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double centre = 1e9;
constexpr double span = 50e6;
constexpr double channelBw = 1e6;
constexpr double offsets[3] = {5e6, 10e6, 15e6};
constexpr double offsetBw = 1e6;
const QRect plotRect(0, 0, 1920, 1080);

// A channel 1 MHz wide over noise, with weaker neighbours at the offsets.
QVector<double> spectrum(int points, int seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    QVector<double> v(points);
    for (int i = 0; i < points; ++i) {
        const double f = centre - span / 2 + span * i / points;
        double level = -100.0 + noise(random);
        if (std::abs(f - centre) < channelBw / 2)
            level = -40.0 + noise(random);
        for (double o : offsets)
            if (std::abs(std::abs(f - centre) - o) < offsetBw / 2)
                level = -80.0 + noise(random);
        v[i] = level;
    }
    return v;
}

// The analysis mode with its hub as the application builds it, tuned to
// 1 GHz over 50 MHz, channel power, OBW and three ACPR offsets on.
struct Scene
{
    explicit Scene(int points)
    {
        DeviceLimits::MAX_SWEEP_POINTS = quint32(std::max(points, 65535));
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
        Marker::installTraceMarkerFactory();
        installDefaultTraceColors();
        AnalyseCompanions::install(
            [](BaseSpectrumData *data, AnalyseTraceData *traces,
               QObject *parent) -> MeasureSuite * { return new Measure(data, traces, parent); },
            nullptr, nullptr);
        mode = std::make_unique<AnalyseMode>();
        mode->preset();
        mode->sweep()->setPoints(points);
        mode->frequency()->setCenter(centre);
        mode->frequency()->setSpan(span);
        mode->bandwidth()->setRbw(10e3);
        for (int t = 0; t < 2; ++t) {
            Trace *trace = mode->trace(t);
            trace->setState(StateTraceVariant::Refresh);
            trace->restart();
            trace->dataRefresh(spectrum(points, 7 + t), 0, true);
        }
        measure()->channelPowerSwitchSlot(true);
        measure()->obwSwitchSlot(true);
        for (int k = 0; k < 3; ++k) {
            measure()->selectAcprSlot(k);
            measure()->acprSwitchSlot(1);
            measure()->acprList().at(k)->setOffset(offsets[k], false);
        }
        levels = *mode->currentTrace()->dataRef();
        const int n = points;
        const double perHz = n / span;
        const int half = int(std::trunc(channelBw * 0.5 * perHz));
        channelBand = {n / 2 - half, n / 2 + half};
        const int c = int(std::trunc((centre - (centre - span / 2)) * perHz));
        for (double o : offsets) {
            const int op = int(std::trunc(o * perHz));
            const int w = int(std::trunc(n * offsetBw / span));
            acprBands.push_back({int(std::trunc(c - (op + w * 0.5))), 0});
            acprBands.back().second = acprBands.back().first + w;
            acprBands.push_back({int(std::trunc((op + c) - w * 0.5)), 0});
            acprBands.back().second = acprBands.back().first + w;
        }
    }

    Measure *measure() const { return qobject_cast<Measure *>(mode->measure()); }

    std::unique_ptr<AnalyseMode> mode;
    QVector<double> levels;
    std::pair<int, int> channelBand;
    std::vector<std::pair<int, int>> acprBands;
};

// The bare work: 10^(L/10) summed over the points first .. last.
double bareSum(const QVector<double> &levels, int first, int last)
{
    double sum = 0.0;
    for (int i = first; i <= last; ++i)
        sum += std::pow(10.0, levels[i] / 10.0);
    return sum;
}

void BM_ChannelPower(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    Measure *m = scene.measure();
    for (auto _ : state) {
        m->measChannelPower();
        benchmark::DoNotOptimize(m->channelPower());
    }
}

void BM_ChannelPowerBare(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareSum(scene.levels, scene.channelBand.first, scene.channelBand.second));
}

void BM_Obw(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    Measure *m = scene.measure();
    for (auto _ : state) {
        m->measObwPercent();
        benchmark::DoNotOptimize(m->obwResult()->bandwidth);
    }
}

void BM_ObwBare(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSum(scene.levels, 0, scene.levels.size() - 1));
}

void BM_Acpr(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    Measure *m = scene.measure();
    for (auto _ : state) {
        m->measAcprPower();
        benchmark::DoNotOptimize(m->acprPowers(2).upper);
    }
}

void BM_AcprBare(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        double sum = 0.0;
        for (const auto &band : scene.acprBands)
            sum += bareSum(scene.levels, band.first, band.second);
        benchmark::DoNotOptimize(sum);
    }
}

// Per-pass times in microseconds, p50 and p99, as counters: the processor
// time the pass took (what the code costs on a shared machine) and the wall
// time (what a frame waits for, other processes included).
class PassTimes
{
public:
    template <typename Pass> void time(benchmark::State &state, Pass &&pass)
    {
        for (auto _ : state) {
            const std::clock_t cpuBegin = std::clock();
            const auto wallBegin = std::chrono::steady_clock::now();
            pass();
            wall.push_back(std::chrono::duration<double, std::micro>(
                               std::chrono::steady_clock::now() - wallBegin)
                               .count());
            cpu.push_back(double(std::clock() - cpuBegin) * 1e6 / CLOCKS_PER_SEC);
        }
        report(state, cpu, "cpu");
        report(state, wall, "wall");
    }

private:
    static void report(benchmark::State &state, std::vector<double> &times, const char *kind)
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        state.counters[std::string("p50_") + kind + "_us"] = times[times.size() / 2];
        state.counters[std::string("p99_") + kind + "_us"] =
            times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }

    std::vector<double> cpu;
    std::vector<double> wall;
};

void BM_PaintPass(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    Measure *m = scene.measure();
    m->mathSwitchSlot(true);
    m->toiMeasSwitchSlot(true);
    QImage image(plotRect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A sweep's arrival measures; the plot's paint handler then draws the
    // measurements' part in this order.
    const auto pass = [&] {
        m->measureSweep();
        painter.save();
        m->paintChannelPower(&painter, plotRect);
        painter.restore();
        painter.save();
        m->paintAcpr(&painter, plotRect);
        painter.restore();
        painter.save();
        m->paintObw(&painter, plotRect);
        painter.restore();
    };
    PassTimes().time(state, pass);
    // One pass on a clean image: the timed ones piled their fills up.
    const QString shot = qEnvironmentVariable("SPECAN_SHOT");
    if (!shot.isEmpty()) {
        image.fill(Qt::black);
        pass();
        image.save(shot);
    }
    painter.end();
}

// The same sums, and the six bands and two more drawn as plain rectangles.
void BM_PaintPassBare(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    Measure *m = scene.measure();
    QImage image(plotRect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QVector<QRectF> bands = m->acprBands(plotRect);
    bands << m->channelPowerBand(plotRect) << m->obwBand(plotRect);
    const auto pass = [&] {
        double sum = bareSum(scene.levels, scene.channelBand.first, scene.channelBand.second);
        sum += bareSum(scene.levels, 0, scene.levels.size() - 1);
        for (const auto &band : scene.acprBands)
            sum += bareSum(scene.levels, band.first, band.second);
        benchmark::DoNotOptimize(sum);
        for (const QRectF &band : qAsConst(bands))
            painter.fillRect(band, QColor(150, 200, 200, 50));
    };
    PassTimes().time(state, pass);
}

const std::vector<int64_t> pointCounts = {1001, 10001, 65535};

} // namespace

BENCHMARK(BM_ChannelPower)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelPowerBare)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Obw)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObwBare)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Acpr)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcprBare)->ArgsProduct({pointCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPass)->Arg(10001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPassBare)->Arg(10001)->Unit(benchmark::kMicrosecond);

// The intercept's markers need a GUI application; offscreen needs no display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_ChannelPower/1001", "BM_ChannelPowerBare/1001"},
                                      {"BM_ChannelPower/10001", "BM_ChannelPowerBare/10001"},
                                      {"BM_ChannelPower/65535", "BM_ChannelPowerBare/65535"},
                                      {"BM_Obw/1001", "BM_ObwBare/1001"},
                                      {"BM_Obw/10001", "BM_ObwBare/10001"},
                                      {"BM_Obw/65535", "BM_ObwBare/65535"},
                                      {"BM_Acpr/1001", "BM_AcprBare/1001"},
                                      {"BM_Acpr/10001", "BM_AcprBare/10001"},
                                      {"BM_Acpr/65535", "BM_AcprBare/65535"},
                                      {"BM_PaintPass/10001", "BM_PaintPassBare/10001"}});
}
