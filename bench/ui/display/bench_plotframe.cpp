#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/style/usercolors.h"
#include "core/values/sysmodevariant.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "analysecompanionsetup.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/displayhub.h"

#include "../../analysis/analyseonlyfactory.h"
#include "../../core/cputime.h"
#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// One frame of the analysis display at 1920 x 1080, antialiased: the plot
// with its graticule and measurement overlays and the overlay with five
// traces, against the simplest code drawing the same: a grid and five
// antialiased polylines of the same points on one painter. The frame's
// median and 95th percentile are reported as counters (ms); the second
// argument switches channel power, the limit lines and trace math on. The
// idle case reports the CPU time per second (the GUI thread's: nothing else
// runs) and the repaints of plot and overlay while nothing changes.

namespace {

constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;
constexpr int TraceCount = 5;

// A noise floor with a few carriers, different per trace.
QVector<double> sweep(int points, int trace)
{
    QVector<double> values(points);
    for (int i = 0; i < points; ++i) {
        const double noise = std::sin(i * 12.9898 + trace * 78.233) * 43758.5453;
        values[i] = -90.0 + 6.0 * (noise - std::floor(noise)) - trace * 3.0;
        if (i % (points / 7 + 1) < 3)
            values[i] += 50.0;
    }
    return values;
}

struct Display
{
    explicit Display(int points, bool measurements)
    {
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        installDefaultTraceColors();
        installAnalyseCompanions();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(QColor(60, 60, 60));
        AnalyseMode *mode = DisplayHub::analyseMode();
        mode->frequency()->setCenter(1e9);
        mode->frequency()->setSpan(100e6);
        for (int t = 0; t < TraceCount; ++t) {
            Trace *trace = mode->trace(t);
            trace->setState(StateTraceVariant::Refresh);
            trace->setDisplayData(sweep(points, t));
        }
        if (measurements) {
            DisplayHub::measure()->channelPowerSwitchSlot(true);
            DisplayHub::measure()->mathSwitchSlot(true);
            DisplayHub::measure()->limitMeasSwitchSlot(true);
        }
        overlay = new AnalyseTraceWidget;
        plot.setOverlay(overlay);
        plot.resize(FrameWidth, FrameHeight);
        image = QImage(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    }
    ~Display() { DisplayHub::setSpectrum(nullptr); }

    void frame()
    {
        image.fill(Qt::black);
        plot.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    DeviceController controller;
    AnalyseOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    AnalysePlotWidget plot;
    AnalyseTraceWidget *overlay;
    QImage image;
};

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_PlotFrame(benchmark::State &state)
{
    Display display(int(state.range(0)), state.range(1) != 0);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        display.frame();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlotFrame)
    ->ArgsProduct({{1001, 10001}, {0, 1}})
    ->ArgNames({"points", "measurements"})
    ->Unit(benchmark::kMillisecond);

// The simplest code drawing the same picture on one painter.
void BM_PolylineFrame(benchmark::State &state)
{
    const int points = int(state.range(0));
    QImage image(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    QVector<QPolygonF> lines;
    for (int t = 0; t < TraceCount; ++t) {
        const QVector<double> values = sweep(points, t);
        QPolygonF line(points);
        for (int i = 0; i < points; ++i)
            line[i] = QPointF(i * (FrameWidth - 1.0) / (points - 1),
                              (0.0 - values[i]) / 100.0 * (FrameHeight - 1));
        lines << line;
    }
    installDefaultTraceColors();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(60, 60, 60));
        for (int i = 0; i <= 10; ++i) {
            painter.drawLine(QLineF(i * FrameWidth / 10.0, 0, i * FrameWidth / 10.0, FrameHeight));
            painter.drawLine(QLineF(0, i * FrameHeight / 10.0, FrameWidth, i * FrameHeight / 10.0));
        }
        for (int t = 0; t < TraceCount; ++t) {
            painter.setPen(traceColor(t));
            painter.drawPolyline(lines[t]);
        }
        painter.end();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PolylineFrame)
    ->ArgsProduct({{1001, 10001}, {0, 1}})
    ->ArgNames({"points", "measurements"})
    ->Unit(benchmark::kMillisecond);

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }
    QHash<QObject *, int> counts;
};

// One second of a shown display whose data do not change: the first
// seconds after it was shown (the overlay's clock slowing down), or, with
// `settled`, seconds after its clock came to rest (a finished single sweep
// held on the screen).
void BM_IdleSecond(benchmark::State &state)
{
    Display display(10001, false);
    display.plot.show();
    PaintCounter counter;
    display.plot.installEventFilter(&counter);
    display.overlay->installEventFilter(&counter);
    QCoreApplication::processEvents();
    if (state.range(0) != 0) {
        QEventLoop settling;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &settling, [&] {
            if (display.overlay->tickPace().isResting())
                settling.quit();
        });
        look.start(100);
        QTimer::singleShot(30000, &settling, &QEventLoop::quit);
        settling.exec();
        if (!display.overlay->tickPace().isResting()) {
            state.SkipWithError("the overlay's clock did not come to rest in 30 s");
            return;
        }
        counter.counts.clear();
    }
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        // A real event loop, which sleeps until its next event: processEvents
        // with a time limit never sleeps and would count a whole second of
        // polling.
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        cpuMs += threadCpuMs() - before;
    }
    const double seconds = double(state.iterations());
    state.counters["cpu_ms_per_s"] = cpuMs / seconds;
    state.counters["plot_paints_per_s"] = counter.counts.value(&display.plot) / seconds;
    state.counters["overlay_paints_per_s"] = counter.counts.value(display.overlay) / seconds;
}
BENCHMARK(BM_IdleSecond)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("settled")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// With SPECAN_SHOTS_DIR set, the screen as the live drawing leaves it,
// kept after two more sweeps of the first picture: the same picture
// whatever the machine managed, to be compared from build to build.
void keepLastScreen(Display &display, PaintCounter &counter,
                    const QVector<QVector<double>> &sweeps, const QString &name)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    AnalyseMode *mode = DisplayHub::analyseMode();
    for (int round = 0; round < 2; ++round) {
        const int paints = counter.counts.value(display.overlay);
        for (int t = 0; t < TraceCount; ++t)
            mode->trace(t)->setDisplayData(sweeps[t]);
        QElapsedTimer waited;
        waited.start();
        while (counter.counts.value(display.overlay) == paints && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (auto *screen = dynamic_cast<QImage *>(display.plot.backingStore()->paintDevice()))
        screen->save(dir + QLatin1Char('/') + name);
}

// The drawing alone while the instrument sweeps: a shown display whose five
// traces take a new sweep every `sweep_ms` (the simulated instrument's
// shortest sweep, as the realtime end-to-end benchmark runs it, or a slower
// one that leaves the overlay's clock quiet ticks between sweeps), painted at
// the overlay's own pace: its clock paints when the traces changed, and the
// plot under the translucent overlay is painted with it. Three windows of
// five seconds; the lowest and highest window's share give the spread.
// The process's CPU share over the windows is what the screen adds to the
// acquisition's share measured there (which draws nothing); handing the
// sweeps over costs next to nothing here. With `app_surface` the plot has
// the surface colour every widget gets from the application's style sheet,
// as in the application: its grid image is then opaque and copied as it is.
// Without, the grid image is translucent, and every frame fills the window
// under it and blends it on top.
void BM_LiveDrawing(benchmark::State &state)
{
    const int points = int(state.range(0));
    const int sweepMs = int(state.range(1));
    Display display(points, false);
    if (state.range(2) != 0)
        display.plot.setStyleSheet(QStringLiteral("QWidget { background-color: rgb(39, 44, 46); }"));
    display.plot.show();
    PaintCounter counter;
    display.plot.installEventFilter(&counter);
    display.overlay->installEventFilter(&counter);
    AnalyseMode *mode = DisplayHub::analyseMode();
    // Each sweep a little above the one before in every trace, so that no
    // picture repeats an earlier one.
    QVector<QVector<double>> sweeps;
    for (int t = 0; t < TraceCount; ++t)
        sweeps.append(sweep(points, t));
    int delivered = 0;
    QTimer instrument;
    instrument.setInterval(sweepMs);
    QObject::connect(&instrument, &QTimer::timeout, [&] {
        ++delivered;
        const double rise = 0.05 * (delivered % 200);
        for (int t = 0; t < TraceCount; ++t) {
            QVector<double> values = sweeps[t];
            for (double &value : values)
                value += rise;
            mode->trace(t)->setDisplayData(values);
        }
    });
    QCoreApplication::processEvents();
    counter.counts.clear();
    double cpuSeconds = 0;
    double wallSeconds = 0;
    std::vector<double> windowShares;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        instrument.start();
        // Sleeps until the next timer, as the application's event loop does
        // (with a time limit, processEvents would not wait and spin instead).
        while (wall.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instrument.stop();
        const double windowCpu = processCpuSeconds() - cpu0;
        const double windowWall = wall.nsecsElapsed() / 1e9;
        windowShares.push_back(100.0 * windowCpu / windowWall);
        cpuSeconds += windowCpu;
        wallSeconds += windowWall;
    }
    keepLastScreen(display, counter, sweeps,
                   QStringLiteral("live_drawing_%1_%2.png").arg(points).arg(state.range(2)));
    state.counters["drawing_cpu_pct"] = 100.0 * cpuSeconds / wallSeconds;
    // The spread over the windows: a busy machine shows in it.
    const auto range = std::minmax_element(windowShares.cbegin(), windowShares.cend());
    state.counters["lowest_window_pct"] = *range.first;
    state.counters["highest_window_pct"] = *range.second;
    state.counters["sweeps_per_s"] = delivered / wallSeconds;
    state.counters["overlay_paints_per_s"] = counter.counts.value(display.overlay) / wallSeconds;
    state.counters["plot_paints_per_s"] = counter.counts.value(&display.plot) / wallSeconds;
}
BENCHMARK(BM_LiveDrawing)
    ->ArgsProduct({{1001, 10001}, {10, 100}, {0, 1}})
    ->ArgNames({"points", "sweep_ms", "app_surface"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_PlotFrame/points:1001/measurements:0", "BM_PolylineFrame/points:1001/measurements:0"},
         {"BM_PlotFrame/points:10001/measurements:0", "BM_PolylineFrame/points:10001/measurements:0"},
         {"BM_PlotFrame/points:1001/measurements:1", "BM_PolylineFrame/points:1001/measurements:1"},
         {"BM_PlotFrame/points:10001/measurements:1", "BM_PolylineFrame/points:10001/measurements:1"}});
}
