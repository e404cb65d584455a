// One frame of the EMI plot: three EMI traces of 11 or 100 scan bands of
// 801 points painted into a 1,920 x 1,080 image on the logarithmic axis,
// as the trace overlay paints them (all band data gathered, then the
// paint). Three cases: nothing changed since the last frame (the bands'
// points are cached), new data in one band of every trace, and the peak
// lists rebuilt on every frame. The floor draws the same concatenated plot
// points of each trace reduced to a minimum and a maximum per pixel column
// with one polyline. Each reports the median (p50) and the 95th percentile
// (p95) of its frame times in ms of CPU time; the ratio table compares the
// CPU time of whole iterations.
//
// With SPECAN_SHOT=<folder> in the environment the last frame of each case
// is written into that folder as a PNG, to be looked at.

#include "../core/cputime.h"
#include "../core/ratioreport.h"
#include "core/device/devicelimits.h"
#include "core/plot/pointlists.h"
#include "core/style/usercolors.h"
#include "emi/emifreq.h"
#include "emi/emimode.h"
#include "emi/emitestsegparam.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace {

const QRect frameRect(0, 0, 1920, 1080);
constexpr int traceCount = 3;
constexpr int bandPoints = 801;
constexpr double rangeStart = 150e3;
constexpr double rangeStop = 1e9;

enum Case
{
    Unchanged = 0,
    NewBandData = 1,
    PeakRefresh = 2
};

QVector<double> bandValues(int band, int trace, std::mt19937 &random)
{
    std::normal_distribution<double> noise(0.0, 1.5);
    QVector<double> v(bandPoints);
    const double floor = -95.0 + 8.0 * trace;
    for (int i = 0; i < bandPoints; ++i) {
        double level = floor + noise(random);
        const int at = (97 * (band + 1) + 31 * trace) % bandPoints;
        level = std::max(level, -30.0 - (band % 7) * 4.0 - std::abs(i - at) * 2.0);
        v[i] = level;
    }
    return v;
}

QVector<EMITestSEGParam> scanBands(int count)
{
    QVector<EMITestSEGParam> bands;
    const double ratio = std::pow(rangeStop / rangeStart, 1.0 / count);
    double start = rangeStart;
    for (int b = 0; b < count; ++b) {
        const double stop = b == count - 1 ? rangeStop : start * ratio;
        EMITestSEGParam band;
        band.start = FreqVariant(start, FreqVariant::Hz);
        band.stop = FreqVariant(stop, FreqVariant::Hz);
        band.rbw = FreqVariant(9e3, FreqVariant::Hz);
        band.pointCount = bandPoints;
        band.number = 1 + b / 10;
        band.peakMaxNumber = 10;
        bands.append(band);
        start = stop;
    }
    return bands;
}

struct EmiFrame
{
    explicit EmiFrame(int bandCount) : random(4321)
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 9e3;
        DeviceLimits::MAXFREQ = 3.2e9;
        DeviceLimits::MINFFTSPAN = 100;
        installDefaultTraceColors();
        mode = std::make_unique<EMIMode>();
        EMIFreq *freq = mode->emiFreq();
        freq->setScaleType(SwitchVariant(0));
        freq->setStart(rangeStart);
        freq->setStop(rangeStop);
        mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        mode->ampt()->setScaleDiv(DecibelVariant(10.0));
        freq->setBands(scanBands(bandCount));
        for (int t = 0; t < traceCount; ++t) {
            EMITrace *trace = mode->trace(t);
            trace->setState(StateTraceVariant::Refresh);
            for (int b = 0; b < bandCount; ++b) {
                freq->setCurrentBand(b);
                trace->dataRefresh(bandValues(b, t, random), 0, true);
            }
        }
        QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
        paint(image);
    }

    void feedOneBand()
    {
        EMIFreq *freq = mode->emiFreq();
        const int band = nextBand++ % freq->bandCount();
        freq->setCurrentBand(band);
        for (int t = 0; t < traceCount; ++t)
            mode->trace(t)->dataRefresh(bandValues(band, t, random), 0, true);
    }

    void paint(QImage &image)
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        for (int t = 0; t < traceCount; ++t) {
            EMITrace *trace = mode->trace(t);
            const QVector<double> data = trace->allBandData();
            painter.save();
            trace->paint(&painter, &data, frameRect, 0.0);
            painter.restore();
        }
    }

    std::mt19937 random;
    std::unique_ptr<EMIMode> mode;
    int nextBand = 0;
};

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, size_t(q * (ms.size() - 1) + 0.5))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
}

// Times one frame in the thread's CPU time, which other processes on a
// shared machine do not stretch; only the frame counts, not what prepares it.
template <typename Frame>
void timeFrame(benchmark::State &state, std::vector<double> &ms, Frame frame)
{
    const double begin = threadCpuSeconds();
    frame();
    const double seconds = threadCpuSeconds() - begin;
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1e3);
}

void shoot(const QImage &image, const QString &name)
{
    if (qEnvironmentVariableIsSet("SPECAN_SHOT"))
        image.save(qEnvironmentVariable("SPECAN_SHOT") + QLatin1Char('/') + name);
}

void BM_EmiTraceFrame(benchmark::State &state)
{
    const int bands = int(state.range(0));
    const int kind = int(state.range(1));
    EmiFrame frame(bands);
    for (int t = 0; t < traceCount; ++t)
        frame.mode->trace(t)->setPeakRefresh(kind == PeakRefresh);
    QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (auto _ : state) {
        if (kind == NewBandData)
            frame.feedOneBand();
        timeFrame(state, ms, [&] { frame.paint(image); });
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPercentiles(state, ms);
    shoot(image, QStringLiteral("emitrace_%1_%2.png").arg(bands).arg(kind));
}

// The same plot points of each trace, reduced per pixel column and drawn
// with one polyline.
void BM_MinMaxPolyline(benchmark::State &state)
{
    const int bands = int(state.range(0));
    EmiFrame frame(bands);
    std::vector<QVector<QPointF>> points;
    for (int t = 0; t < traceCount; ++t)
        points.push_back(*frame.mode->trace(t)->screenPointsRef());
    QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
    QVector<QPointF> reduced;
    std::vector<double> ms;
    for (auto _ : state) {
        timeFrame(state, ms, [&] {
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.translate(frameRect.topLeft());
            for (int t = 0; t < traceCount; ++t) {
                decimatePointsMinMax(points[size_t(t)], reduced);
                painter.setPen(QPen(frame.mode->trace(t)->color(), 1));
                painter.drawPolyline(reduced.constData(), reduced.size());
            }
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPercentiles(state, ms);
    shoot(image, QStringLiteral("emitrace_floor_%1.png").arg(bands));
}

} // namespace

BENCHMARK(BM_EmiTraceFrame)
    ->ArgsProduct({{11, 100}, {Unchanged, NewBandData, PeakRefresh}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinMaxPolyline)->Arg(11)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// Text and fonts need a GUI application; the offscreen platform needs no display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_EmiTraceFrame/11/0", "BM_MinMaxPolyline/11"},
                                      {"BM_EmiTraceFrame/11/1", "BM_MinMaxPolyline/11"},
                                      {"BM_EmiTraceFrame/11/2", "BM_MinMaxPolyline/11"},
                                      {"BM_EmiTraceFrame/100/0", "BM_MinMaxPolyline/100"},
                                      {"BM_EmiTraceFrame/100/1", "BM_MinMaxPolyline/100"},
                                      {"BM_EmiTraceFrame/100/2", "BM_MinMaxPolyline/100"}});
}
