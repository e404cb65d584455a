/*
 * Holds one hub pointer for the whole program and looks up each mode through it on every call, so
 * no mode is cached here. The QPointer does not own the hub and turns null when the hub is
 * destroyed.
 */
#include "ui/display/plot/displayhub.h"

#include "analysis/mode/analysemode.h"
#include "demod/demodmode.h"
#include "emi/emimode.h"
#include "hub/spectrum.h"
#include "measure/measure.h"

#include <QPointer>

namespace {
QPointer<Spectrum> &hub()
{
    static QPointer<Spectrum> instance;
    return instance;
}
} // namespace

Spectrum *DisplayHub::spectrum()
{
    return hub().data();
}

void DisplayHub::setSpectrum(Spectrum *spectrum)
{
    hub() = spectrum;
}

ModeBase *DisplayHub::currentMode()
{
    return hub() ? hub()->currentMode() : nullptr;
}

AnalyseMode *DisplayHub::analyseMode()
{
    // qobject_cast also gives null for an object of another type.
    return hub() ? qobject_cast<AnalyseMode *>(hub()->analyseMode()) : nullptr;
}

EMIMode *DisplayHub::emiMode()
{
    return hub() ? qobject_cast<EMIMode *>(hub()->emiMode()) : nullptr;
}

DemodMode *DisplayHub::demodMode()
{
    return hub() ? qobject_cast<DemodMode *>(hub()->demodMode()) : nullptr;
}

Measure *DisplayHub::measure()
{
    AnalyseMode *mode = analyseMode();
    return mode ? qobject_cast<Measure *>(mode->measure()) : nullptr;
}
