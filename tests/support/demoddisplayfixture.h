#pragma once

#include "core/device/devicelimits.h"
#include "core/values/sysmodevariant.h"
#include "demod/demodmode.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"

#include <QVector>

#include <cmath>
#include <memory>

// A hub without instrument in the demodulation mode, preset, handed to the
// display the way the application hands over its own; a fixture built with
// handToDisplay false leaves the display's hub alone, so that a twin can
// stand beside the one the display shows.
class DemodDisplayFixture
{
public:
    explicit DemodDisplayFixture(bool handToDisplay = true) : handedOver(handToDisplay)
    {
        loadScpiCatalogue();
        DeviceLimits::restoreDefaults();
        DeviceLimits::DEMOD_SWEEP_POINT = 2048;
        DeviceLimits::MAXFREQ = 3.8e9;
        SysModeVariant::initNames();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Modulation);
        if (handedOver)
            DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(gridColour());
        mode()->preset();
    }
    ~DemodDisplayFixture()
    {
        if (handedOver)
            DisplayHub::setSpectrum(nullptr);
        hub.reset();
    }

    static QColor gridColour() { return QColor(60, 60, 60); }
    DemodMode *mode() const { return qobject_cast<DemodMode *>(hub->demodMode()); }

private:
    class Factory : public ModeFactory
    {
    public:
        ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
        {
            return systemMode == SysModeVariant::Modulation ? new DemodMode(parent) : nullptr;
        }
        void connectMarkerStates(ModeBase *, Spectrum *) override {}
    };

    bool handedOver;
    DeviceController controller;
    Factory factory;
    std::unique_ptr<Spectrum> hub;
};

// An AM envelope of `periods` tones across 2,048 samples at 50 % depth over a
// trace of a second tone, so that it has a spectrum to measure.
inline QVector<double> amEnvelope(double periods = 20)
{
    QVector<double> values(2048);
    for (int i = 0; i < values.size(); ++i)
        values[i] = 1.0 + 0.5 * std::sin(2 * M_PI * periods * i / 2048) +
                    0.001 * std::sin(2 * M_PI * 317.3 * i / 2048);
    return values;
}
