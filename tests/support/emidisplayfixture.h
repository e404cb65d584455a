/*
 * Sets up a hub in EMI mode for display tests and takes it down again. The constructor fills
 * process-wide state first (catalogue, device limits, mode names), then builds the hub, switches
 * its mode, and presets that mode once the display has the hub. The display is given a raw pointer
 * while the fixture keeps ownership.
 */
#pragma once

#include "core/device/devicelimits.h"
#include "core/values/sysmodevariant.h"
#include "emi/emimode.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"

#include <memory>

// A hub without instrument in the EMI mode, preset, on the shipped EMI
// device limits, handed to the display the way the application hands over
// its own.
class EmiDisplayFixture
{
public:
    EmiDisplayFixture()
    {
        loadScpiCatalogue();
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 9e3;
        DeviceLimits::MAXFREQ = 3.2e9;
        DeviceLimits::MINFFTSPAN = 100;
        DeviceLimits::SWEEP_POINTS = 801;
        DeviceLimits::MAX_REFOFFSET = 100;
        DeviceLimits::EMI_TRACE_SIZE = 3;
        SysModeVariant::initNames();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::EMI);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(gridColour());
        mode()->preset();
    }
    ~EmiDisplayFixture()
    {
        // The display has to let go of the hub before the hub is destroyed.
        DisplayHub::setSpectrum(nullptr);
        hub.reset();
        // The limits are static, so they would otherwise carry over into later tests of the same
        // process.
        DeviceLimits::restoreDefaults();
    }
    EmiDisplayFixture(const EmiDisplayFixture &) = delete;
    EmiDisplayFixture &operator=(const EmiDisplayFixture &) = delete;

    static QColor gridColour() { return QColor(60, 60, 60); }
    EMIMode *mode() const { return qobject_cast<EMIMode *>(hub->emiMode()); }

private:
    class Factory : public ModeFactory
    {
    public:
        ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
        {
            return systemMode == SysModeVariant::EMI ? new EMIMode(parent) : nullptr;
        }
        void connectMarkerStates(ModeBase *, Spectrum *) override {}
    };

    // The hub is given pointers to the controller and the factory, so both are declared before it
    // and outlive it.
    DeviceController controller;
    Factory factory;
    std::unique_ptr<Spectrum> hub;
};
