#include "../../core/cputime.h"
#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "core/values/sysmodevariant.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demodmode.h"
#include "demod/demodtimeaxis.h"
#include "demod/modulationdata.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/panels/demod/modulationform.h"

#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

// One paint of the demodulation plot with a 2,048-point AM waveform at the
// plot's designed size (520 x 276) and at 1,920 x 1,080, with the scale-auto
// switches of the time and depth axes on (the paint sets both scales, whose
// refresh signals rewrite the scale labels) and off (the whole waveform
// shown), against the simplest code drawing the same graticule and polyline
// on one antialiased painter. The paint's median and 99th percentile are
// reported as counters (ms). The idle case shows the whole demodulation
// result panel, its waveform held, and reports the CPU time per second
// of the GUI thread and the plot's repaints.

namespace {

constexpr int Points = 2048;

QVector<double> amEnvelope()
{
    QVector<double> values(Points);
    for (int i = 0; i < Points; ++i)
        values[i] = 1.0 + 0.5 * std::sin(2 * M_PI * 20 * i / Points) +
                    0.001 * std::sin(2 * M_PI * 317.3 * i / Points);
    return values;
}

class DemodOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::Modulation ? new DemodMode(parent) : nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

// The hub in the demodulation mode with one measured AM waveform.
struct DemodHub
{
    explicit DemodHub(bool scaleAuto)
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::DEMOD_SWEEP_POINT = Points;
        SysModeVariant::initNames();
        installDefaultTraceColors();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Modulation);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(QColor(60, 60, 60));
        mode = DisplayHub::demodMode();
        mode->preset();
        mode->demodBw()->setRbwShown(102400.0, false);
        mode->measureWaveform(amEnvelope());
        mode->amMeasure()->depthAxis()->divAutoSwitchSlot(scaleAuto);
        DemodTimeAxis *time = mode->timeAxis();
        time->divAutoSwitchSlot(scaleAuto);
        if (!scaleAuto) {
            time->setDiv(mode->modulationData()->captureTime().toDouble() / 10);
            time->setRef(0);
        }
    }
    ~DemodHub() { DisplayHub::setSpectrum(nullptr); }

    DeviceController controller;
    DemodOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    DemodMode *mode = nullptr;
};

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

QSize sizeOf(const benchmark::State &state)
{
    return state.range(0) ? QSize(1920, 1080) : QSize(520, 276);
}

void BM_ModulationPlot(benchmark::State &state)
{
    DemodHub demod(state.range(1) != 0);
    ModulationPlotForm plot;
    plot.resize(sizeOf(state));
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        image.fill(Qt::black);
        plot.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_ModulationPlot)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"fullhd", "auto"})
    ->Unit(benchmark::kMillisecond);

// The same graticule and the whole waveform as one polyline, mapped once.
void BM_PlainPlot(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QVector<double> values = amEnvelope();
    const double w = size.width() - 1;
    const double h = size.height() - 1;
    QPolygonF line(Points);
    for (int i = 0; i < Points; ++i)
        line[i] = QPointF(i * w / (Points - 1), (1.5 - values[i]) * h);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(60, 60, 60));
        for (int i = 0; i <= 10; ++i) {
            painter.drawLine(QLineF(w / 10 * i, 0, w / 10 * i, h));
            painter.drawLine(QLineF(0, h / 10 * i, w, h / 10 * i));
        }
        painter.setPen(traceColor(0));
        painter.drawPolyline(line);
        painter.end();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlainPlot)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"fullhd", "auto"})
    ->Unit(benchmark::kMillisecond);

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// One second of the shown result panel while no waveform arrives.
void BM_IdlePageSecond(benchmark::State &state)
{
    DemodHub demod(state.range(0) != 0);
    ModulationForm page;
    page.resize(1200, 800);
    page.show();
    auto *plot = page.findChild<ModulationPlotForm *>();
    PaintCounter counter;
    plot->installEventFilter(&counter);
    QCoreApplication::processEvents();
    // The reference: the same page without its repaints.
    if (state.range(1) == 0)
        plot->repaintTimer()->stop();
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        // A real event loop: processEvents with a time limit never sleeps,
        // it polls for the whole second.
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        cpuMs += threadCpuMs() - before;
    }
    const double seconds = double(state.iterations());
    state.counters["cpu_ms_per_s"] = cpuMs / seconds;
    state.counters["plot_paints_per_s"] = counter.paints / seconds;
}
BENCHMARK(BM_IdlePageSecond)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"auto", "repaint"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_ModulationPlot/fullhd:0/auto:0", "BM_PlainPlot/fullhd:0/auto:0"},
         {"BM_ModulationPlot/fullhd:0/auto:1", "BM_PlainPlot/fullhd:0/auto:1"},
         {"BM_ModulationPlot/fullhd:1/auto:0", "BM_PlainPlot/fullhd:1/auto:0"},
         {"BM_ModulationPlot/fullhd:1/auto:1", "BM_PlainPlot/fullhd:1/auto:1"}});
}
