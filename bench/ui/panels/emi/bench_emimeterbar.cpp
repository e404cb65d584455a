#include "../../../core/cputime.h"
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/values/sysmodevariant.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/panels/emi/emimetersform.h"

#include "../../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLayout>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

// One paint of an EMI meter bar at its designer size (259 x 559) with a
// reading, a max hold and a limit, against the simplest code filling the
// same rectangles and drawing the same lines and texts on one painter; the
// paint's median and 99th percentile are reported as counters (ms). The
// page case runs the meters panel for a second with its three bars shown,
// once idle and once with unchanged readings arriving as from a held
// receiver, beside the same second with the panel hidden and with every
// meter switched off, and reports the GUI thread's CPU time per second.

namespace {

class EmiOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::EMI ? new EMIMode(parent) : nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

struct EmiHub
{
    EmiHub()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::EMI_TRACE_SIZE = 3;
        SysModeVariant::initNames();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::EMI);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(QColor(60, 60, 60));
        mode = DisplayHub::emiMode();
        mode->preset();
        mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        mode->ampt()->setScaleDiv(DecibelVariant(10.0));
        for (EMIMeterMeasure *meter : meters()) {
            meter->setValue(-42.0);
            meter->setValue(-35.0);
            meter->setValue(-47.0);
            meter->setLimitOn(SwitchVariant(1));
            meter->setLimitValue(AmptVariant(-30.0, AmptVariant::Dbm));
        }
    }
    ~EmiHub() { DisplayHub::setSpectrum(nullptr); }

    QVector<EMIMeterMeasure *> meters() const
    {
        return mode->emiMeasure()->meterConfig()->meters();
    }

    DeviceController controller;
    EmiOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    EMIMode *mode = nullptr;
};

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

const QSize barSize(259, 559);

void BM_MeterBarPaint(benchmark::State &state)
{
    EmiHub emi;
    EMIMeterForm bar(emi.meters().at(0));
    bar.resize(barSize);
    bar.layout()->activate();
    QImage image(barSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        bar.render(&image, QPoint(), QRegion(), {});
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_MeterBarPaint)->Unit(benchmark::kMillisecond);

// The same ground, boxes, lines, fill and texts at fixed places.
void BM_PlainBarPaint(benchmark::State &state)
{
    QImage image(barSize, QImage::Format_ARGB32_Premultiplied);
    const QColor ground(QStringLiteral("#0e1215"));
    const QColor colour(Qt::yellow);
    const double boxWidth = 129;
    const double boxHeight = 508;
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        QPainter painter(&image);
        painter.setPen(ground);
        painter.setBrush(ground);
        painter.drawRect(image.rect());
        painter.setPen(QColor(QStringLiteral("#DDDDDD")));
        painter.drawText(QRect(0, 0, 259, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("-35.00"));
        painter.drawText(QRect(0, 535, 259, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("-47.00"));
        painter.translate(0, 23);
        painter.setPen(QColor(60, 60, 60));
        painter.drawRect(QRectF(0, 0, boxWidth, boxHeight));
        painter.translate(boxWidth, 0);
        painter.drawRect(QRectF(0, 0, boxWidth, boxHeight));
        painter.setPen(colour);
        painter.drawLine(QPointF(0, 177.8), QPointF(boxWidth, 177.8));
        painter.setBrush(colour);
        painter.drawRect(QRectF(0, 238.8, boxWidth, boxHeight - 238.8));
        painter.setPen(Qt::red);
        painter.drawLine(QPointF(0, 152.4), QPointF(boxWidth, 152.4));
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.drawText(QRectF(-30, 137.4, 30, 30), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("限制"));
        painter.end();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlainBarPaint)->Unit(benchmark::kMillisecond);

// Argument: 0 the panel hidden (the dock closed), 1 shown with its three
// bars, 2 shown with every meter switched off, 3 shown while the held
// readings arrive 33 times a second, each the same as the last.
void BM_MetersPageSecond(benchmark::State &state)
{
    EmiHub emi;
    EMIMetersForm panel;
    panel.resize(300, 600);
    if (state.range(0) != 0)
        panel.show();
    if (state.range(0) == 2)
        emi.mode->emiMeasure()->meterConfig()->closeAllMeter();
    QTimer readings;
    readings.setInterval(30);
    QObject::connect(&readings, &QTimer::timeout, [&emi] {
        for (EMIMeterMeasure *meter : emi.meters())
            emi.mode->setMeterValue(meter->index(), meter->value().toUnit(AmptVariant::Dbm));
    });
    if (state.range(0) == 3)
        readings.start();
    QCoreApplication::processEvents();
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        cpuMs += threadCpuMs() - before;
    }
    state.counters["cpu_ms_per_s"] = cpuMs / double(state.iterations());
}
BENCHMARK(BM_MetersPageSecond)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->ArgName("shown")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_MeterBarPaint", "BM_PlainBarPaint"},
         {"BM_MetersPageSecond/shown:1", "BM_MetersPageSecond/shown:0"},
         {"BM_MetersPageSecond/shown:2", "BM_MetersPageSecond/shown:0"},
         {"BM_MetersPageSecond/shown:3", "BM_MetersPageSecond/shown:0"}});
}
