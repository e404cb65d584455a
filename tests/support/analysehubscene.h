#pragma once

#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "core/values/sysmodevariant.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"

#include <QVector>

#include <memory>

// The real hub without an instrument, in the analysis mode with the
// measurement suite the application gives it, handed to the panels through
// DisplayHub while it lives. Header only: for the tests of the analysis
// panels, which link the display.
class AnalyseHubScene
{
public:
    AnalyseHubScene()
    {
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        installDefaultTraceColors();
        AnalyseCompanions::install(
            [](BaseSpectrumData *data, AnalyseTraceData *traces,
               QObject *parent) -> MeasureSuite * { return new Measure(data, traces, parent); },
            nullptr, nullptr);
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        DisplayHub::setSpectrum(hub.get());
    }
    ~AnalyseHubScene() { DisplayHub::setSpectrum(nullptr); }

    AnalyseMode *mode() const { return qobject_cast<AnalyseMode *>(hub->analyseMode()); }
    Measure *measure() const { return qobject_cast<Measure *>(mode()->measure()); }
    Trace *trace() const { return mode()->currentTrace(); }

    // points over span about centre (Hz) with a 10 kHz RBW; the current
    // trace shows what feed() gives it.
    void tune(int points, double centre, double span)
    {
        AnalyseMode *m = mode();
        m->preset();
        m->sweep()->setPoints(points);
        m->frequency()->setCenter(centre);
        m->frequency()->setSpan(span);
        m->bandwidth()->setRbw(10e3);
        trace()->setState(StateTraceVariant::Refresh);
        trace()->restart();
    }
    void feed(const QVector<double> &levels) { trace()->dataRefresh(levels, 0, true); }

private:
    class AnalyseOnlyFactory : public ModeFactory
    {
    public:
        ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
        {
            return systemMode == SysModeVariant::Spectrum ? new AnalyseMode(parent) : nullptr;
        }
        void connectMarkerStates(ModeBase *, Spectrum *) override {}
    };

    DeviceController controller;
    AnalyseOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
};
