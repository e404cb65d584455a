#pragma once

#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "emi/emimode.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "analysecompanionsetup.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>

// The analysis and EMI modes made the way the application makes them, by a
// hub the display reads through DisplayHub.
class DisplayModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        if (maker)
            if (ModeBase *made = maker(systemMode, parent))
                return made;
        if (systemMode == SysModeVariant::Spectrum)
            return new AnalyseMode(parent);
        if (systemMode == SysModeVariant::EMI)
            return new EMIMode(parent);
        return nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}

    // A test's own mode object in place of the standard one; null keeps it.
    std::function<ModeBase *(int, QObject *)> maker;
};

// A hub without instrument in the analysis system mode, handed to the display.
struct DisplayFixture
{
    explicit DisplayFixture(std::function<ModeBase *(int, QObject *)> maker = nullptr)
    {
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        installAnalyseCompanions();
        factory.maker = std::move(maker);
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(gridColour());
    }
    ~DisplayFixture()
    {
        DisplayHub::setSpectrum(nullptr);
        hub.reset();
    }

    static QColor gridColour() { return QColor(60, 60, 60); }
    AnalyseMode *analyse() const { return DisplayHub::analyseMode(); }
    Measure *measure() const { return DisplayHub::measure(); }
    // The current trace made live, as a preset does: a measurement switches
    // on only over a trace that shows something.
    void liveCurrentTrace() const { analyse()->currentTrace()->setState(StateTraceVariant::Refresh); }
    EMIMode *switchToEmi()
    {
        hub->switchMode(SysModeVariant::EMI);
        return DisplayHub::emiMode();
    }

    DeviceController controller;
    DisplayModeFactory factory;
    std::unique_ptr<Spectrum> hub;
};

// The widget as painted, with its children, on an opaque black ground.
inline QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_RGB32);
}

// True when a pixel within `reach` columns of x in row y differs from black:
// an antialiased 1-pixel line spreads over two columns.
inline bool verticalLineNear(const QImage &image, double x, int y, int reach = 1)
{
    for (int dx = -reach; dx <= reach; ++dx) {
        const int px = int(std::floor(x)) + dx;
        if (px >= 0 && px < image.width() && QColor(image.pixel(px, y)) != QColor(Qt::black))
            return true;
    }
    return false;
}

inline bool horizontalLineNear(const QImage &image, int x, double y, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        const int py = int(std::floor(y)) + dy;
        if (py >= 0 && py < image.height() && QColor(image.pixel(x, py)) != QColor(Qt::black))
            return true;
    }
    return false;
}
