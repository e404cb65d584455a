// One frame of the trace display: five traces of 1,001 or 10,001 points
// painted into a 1,920 x 1,080 image with antialiasing, on a linear and on a
// logarithmic frequency axis, with eight markers (one with N dB, one delta)
// and a peak list on. The baseline draws the same five curves the simplest
// way: every point mapped to a pixel and handed to one polyline call.
//
// With SPECAN_SHOT=<file.png> in the environment the linear 1,001-point
// frame is also written to that file, to be looked at.

#include "../core/ratioreport.h"
#include "analysis/marker/marker.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

const QRect frameRect(0, 0, 1920, 1080);
constexpr int traceCount = 5;
constexpr int markerCount = 8;

// A noise floor with a few signals; each trace sits a little apart.
QVector<double> spectrum(int points, int trace)
{
    // The seed depends on the trace number alone, so the frame and the baseline draw identical
    // curves, and repeated runs of one build do too.
    std::mt19937 random(1234 + trace);
    std::normal_distribution<double> noise(0.0, 1.5);
    QVector<double> v(points);
    const double floor = -95.0 + 6.0 * trace;
    for (int i = 0; i < points; ++i) {
        // Runs from 0 at the first point to 1 at the last, so at least two points are needed: with
        // one, this divides zero by zero.
        const double x = double(i) / (points - 1);
        double level = floor + noise(random);
        for (int k = 1; k <= 4; ++k) {
            // The signals stay inside the span: the centres go from 0.17 (k = 1, trace 0) to 0.80
            // (k = 4, trace 4).
            const double at = 0.17 * k + 0.03 * trace;
            const double width = 0.004 + 0.002 * k;
            // Each signal is a parabola in dB, and the maximum lets the noise show wherever the
            // parabola has dropped below it. For k = 1 on trace 0 the top is -29, and one width
            // (0.006) away it is down to -32.
            level = std::max(level, -20.0 - 9.0 * k - 3.0 * trace -
                                        std::pow((x - at) / width, 2.0) * 3.0);
        }
        v[i] = level;
    }
    return v;
}

// Holds what a painted frame needs and builds it outside the timed loop. The traces and markers
// are given the address of `data`, which in turn points at the settings members, so a Frame must
// stay where it was built. Members are destroyed in reverse order: markers go before the traces
// they were added to, and both before the settings.
struct Frame
{
    Frame(int points, bool logAxis)
    {
        // A static limit shared by the process, so every Frame writes it anew, before the point
        // count is set: 1024 for 1,001 points, 10001 for 10,001.
        DeviceLimits::MAX_SWEEP_POINTS = quint32(std::max(points, 1024));
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
        Marker::installTraceMarkerFactory();
        ampt.setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        ampt.setScaleDiv(DecibelVariant(10.0));
        // A logarithmic axis cannot begin at 0 Hz, so it starts at 1 MHz and spans three decades.
        frequency.setStart(logAxis ? 1e6 : 0.0);
        frequency.setStop(1e9);
        frequency.setScaleType(SwitchVariant(logAxis ? 0 : 1));
        bandwidth.setRbw(1e6);
        sweep.setPoints(points);
        data.ampt = &ampt;
        data.frequency = &frequency;
        data.bandwidth = &bandwidth;
        data.sweep = &sweep;
        for (int t = 0; t < traceCount; ++t) {
            traces.push_back(std::make_unique<Trace>(&data));
            Trace &trace = *traces.back();
            trace.setIndex(quint16(t + 1));
            trace.setColorIndex(t);
            trace.setState(StateTraceVariant::Refresh);
            // Kept for the life of the Frame because paint() hands each trace a pointer to its
            // values again on every frame.
            values.push_back(spectrum(points, t));
            trace.dataRefresh(values.back(), 0, true);
        }
        traces.front()->setPeakListEnabled(SwitchVariant(1));
        for (int m = 0; m < markerCount; ++m) {
            markers.push_back(std::make_unique<Marker>(&data));
            Marker &marker = *markers.back();
            marker.setIndex(quint16(m + 1));
            // Markers are dealt out in turn: traces 0, 1 and 2 get two each, traces 3 and 4 one.
            traces[size_t(m % traceCount)]->addMarker(&marker);
        }
        // A first frame places the markers on the painted pixels.
        QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
        paint(image);
        for (int m = 0; m < markerCount; ++m) {
            Marker &marker = *markers[size_t(m)];
            marker.setState(Marker::NORMal);
            marker.setPlotRect(frameRect);
            marker.setPreviousPlotRect(frameRect);
            // Spreads the markers across the width in pixels, from x = 326.4 for the first to
            // 1670.4 for the eighth.
            marker.point()->setPos(QPointF(frameRect.width() * (0.17 + 0.1 * m), 0));
        }
        markers[0]->setNdbOn(true);
        markers[0]->setFctn(1);
        markers[0]->searchPeak();
        markers[1]->setState(Marker::DELTa);
        markers[1]->point()->setX(markers[1]->point()->x() + 150);
        markers[2]->setFctn(2);
    }

    // Clearing the image is part of the cost, as it is in the baseline. The painter ends when it
    // goes out of scope here, so the caller reads a finished image.
    void paint(QImage &image)
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (size_t t = 0; t < traces.size(); ++t)
            traces[t]->paint(&painter, &values[t], frameRect, 0.0);
    }

    Ampt ampt;
    Frequency frequency;
    Bandwidth bandwidth;
    Sweep sweep;
    BaseSpectrumData data;
    std::vector<std::unique_ptr<Trace>> traces;
    std::vector<std::unique_ptr<Marker>> markers;
    std::vector<QVector<double>> values;
};

void BM_TraceFrame(benchmark::State &state)
{
    const int points = int(state.range(0));
    Frame frame(points, state.range(1) != 0);
    QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.paint(image);
        // constBits() gives the pixels without detaching the image, so no copy enters the timing.
        benchmark::DoNotOptimize(image.constBits());
    }
    // Runs after the timed loop, so writing the file costs the measurement nothing; the image
    // still holds the last frame.
    if (points == 1001 && state.range(1) == 0 && qEnvironmentVariableIsSet("SPECAN_SHOT"))
        image.save(qEnvironmentVariable("SPECAN_SHOT"));
}

// The same curves, every point mapped and drawn as it is.
void BM_PlainPolyline(benchmark::State &state)
{
    const int points = int(state.range(0));
    const bool logAxis = state.range(1) != 0;
    std::vector<QVector<double>> values;
    for (int t = 0; t < traceCount; ++t)
        values.push_back(spectrum(points, t));
    QImage image(frameRect.size(), QImage::Format_ARGB32_Premultiplied);
    QVector<QPointF> line(points);
    // One less than the width, so that the first point falls on pixel 0 and the last on pixel
    // 1919.
    const double w = frameRect.width() - 1;
    // A range of 100 dB fills the height, 10.79 pixels per dB.
    const double ys = (frameRect.height() - 1) / 100.0;
    const double logStart = std::log10(1e6);
    const double logSpan = std::log10(1e9) - logStart;
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int t = 0; t < traceCount; ++t) {
            for (int i = 0; i < points; ++i) {
                double x;
                if (logAxis) {
                    // The points are evenly spaced in frequency and so crowd to the right on a
                    // logarithmic axis: point 500 of 1,001 is 500.5 MHz and lands near x = 1727,
                    // not in the middle.
                    const double f = 1e6 + i * (1e9 - 1e6) / (points - 1);
                    x = (std::log10(f) - logStart) / logSpan * w;
                } else {
                    x = i * w / (points - 1);
                }
                // Level 0 is the top edge and y grows downwards, hence the minus: -29 is drawn at
                // about y = 313.
                line[i] = QPointF(x, -values[size_t(t)][i] * ys);
            }
            painter.setPen(QPen(QColor::fromHsv(60 * t, 255, 255), 1));
            painter.drawPolyline(line.constData(), line.size());
        }
        // Ended by hand because the painter would otherwise still be active on the image when its
        // pixels are read below.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// The products yield names such as BM_TraceFrame/1001/0 (points, then 1 for the logarithmic axis).
// The pairs in main() spell these names out, so a change to the arguments must be made there too.
BENCHMARK(BM_TraceFrame)->ArgsProduct({{1001, 10001}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPolyline)->ArgsProduct({{1001, 10001}, {0, 1}})->Unit(benchmark::kMillisecond);

// Text and fonts need a GUI application; the offscreen platform needs no display.
int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin as it is
    // constructed. It replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Each pair sets a frame against the baseline with the same point count and axis.
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_TraceFrame/1001/0", "BM_PlainPolyline/1001/0"},
                                      {"BM_TraceFrame/10001/0", "BM_PlainPolyline/10001/0"},
                                      {"BM_TraceFrame/1001/1", "BM_PlainPolyline/1001/1"},
                                      {"BM_TraceFrame/10001/1", "BM_PlainPolyline/10001/1"}});
}
