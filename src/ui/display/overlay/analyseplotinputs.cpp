/*
 * Feeds the plot's measurement state into a paint key, so that what is drawn under the overlay
 * takes part in deciding a repaint. The entry point adds the measurements in a fixed order. For
 * those with details to draw, the on state goes in first and the details only while it is on, so
 * editing one that is switched off leaves the key as it was.
 */
#include "ui/display/overlay/analyseplotinputs.h"

#include "analysis/limit/limitmarker.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/window/windowmeas.h"
#include "core/device/setting.h"
#include "core/plot/paintkey.h"
#include "core/style/usercolors.h"
#include "core/values/sysmodevariant.h"
#include "measure/acprmeasure.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/obwresult.h"

namespace {

// A missing window and one that is switched off both add a single false, as nothing is drawn for
// either.
void addWindow(PaintKey &key, WindowMeas *window)
{
    key.add(window != nullptr && window->winMeasState().isOn());
    if (!window || !window->winMeasState().isOn())
        return;
    key.add(window->limitLineState().isOn()).add(window->freqLineState().isOn());
    key.add(window->limitUp().toDouble()).add(window->limitLow().toDouble());
    key.add(window->limitUpUnit()).add(window->limitLowUnit());
    key.add(window->freqStart().toDouble()).add(window->freqStop().toDouble());
    key.add(quint64(window->passCount())).add(quint64(window->failCount()));
}

// The line must not be null; addLimits() calls this only for a line whose state is on.
void addLimitLine(PaintKey &key, const LimitMarker *line)
{
    key.add(line->frequencyShift().toDouble()).add(line->amplitudeShift());
    key.add(line->pointNumbersShown()).add(line->passed());
    const QVector<LimitPoint> &points = line->points();
    // The length goes in ahead of the points: a line of 3 points adds the count 3 and then nine
    // values.
    key.add(points.size());
    for (const LimitPoint &p : points)
        key.add(p.frequency).add(p.level).add(p.number);
}

void addLimits(PaintKey &key, LimitMeas *limits)
{
    key.add(limits != nullptr && limits->limitMeasState().isOn());
    if (!limits || !limits->limitMeasState().isOn())
        return;
    key.add(limits->upperLineState().isOn()).add(limits->lowerLineState().isOn());
    key.add(quint64(limits->passCount())).add(quint64(limits->failCount()));
    // The two line states are already in the key, so the same points on the upper line alone and
    // on the lower line alone still give different keys.
    if (limits->upperLineState().isOn())
        addLimitLine(key, limits->upperLine());
    if (limits->lowerLineState().isOn())
        addLimitLine(key, limits->lowerLine());
}

} // namespace

void AnalysePlotInputs::add(PaintKey &key, Measure *measure)
{
    // Added before the null test, so that the absence of a measure is itself part of the key.
    key.add(measure);
    if (!measure)
        return;
    // The measurements are drawn in the spectrum mode only.
    const bool spectrum = Setting::currentMode().mode() == SysModeVariant::Spectrum;
    // The flag goes in before the return, so entering or leaving the spectrum mode changes the
    // key, while measurement changes in other modes do not.
    key.add(spectrum);
    if (!spectrum)
        return;
    key.add(userPassColor).add(userFailColor);
    addWindow(key, measure->windowMeas());
    key.add(measure->channelPowerState().isOn());
    if (measure->channelPowerState().isOn())
        key.add(measure->channelBw());
    key.add(measure->acprState().isOn());
    if (measure->acprState().isOn()) {
        // An offset that is off still adds its position and bandwidth, so here editing it does
        // change the key.
        for (const AcprMeasure *offset : measure->acprList())
            key.add(offset->isOn()).add(offset->offset()).add(offset->bandwidth());
    }
    key.add(measure->obwState().isOn());
    if (measure->obwState().isOn()) {
        const ObwResult *result = measure->obwResult();
        key.add(result->lowerFrequency).add(result->upperFrequency);
    }
    addLimits(key, measure->limitMeas());
    key.add(measure->intermodDistortion()->isToiOn()).add(measure->traceMathState());
}
