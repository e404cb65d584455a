#include "ui/display/overlay/emiplotinputs.h"

#include "analysis/limit/limitmarker.h"
#include "core/plot/paintkey.h"
#include "core/style/usercolors.h"
#include "emi/emibandtrace.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emitrace.h"
#include "model/mode/modeplotaxis.h"

void EMIPlotInputs::add(PaintKey &key, EMIMode *mode)
{
    key.add(mode);
    if (!mode)
        return;
    addAxis(key, mode);
    key.add(mode->emiFreq()->meterFreq().toDouble());
    EMIMeasure *measure = mode->emiMeasure();
    // A paused measurement sequence holds the traces' bands on the screen.
    key.add(int(measure->measSequence().type())).add(measure->isResume());
    const QVector<BaseTrace *> traces = mode->traces();
    key.add(traces.size());
    for (int i = 0; i < traces.size(); ++i)
        addTrace(key, mode->trace(i));
    addLimitLines(key, mode);
    addSignals(key, mode);
}

// Every setting the limit lines, the signals and the meter line are placed
// by, whole: the traces' own keys hold only what their curves read. Taken
// field by field from the axis the plot draws with; the records' spare
// bytes are left out, they are no setting.
void EMIPlotInputs::addAxis(PaintKey &key, EMIMode *mode)
{
    static_assert(sizeof(PlotParams) == 128, "a field added to the axis is keyed below too");
    const PlotParams axis = modePlotAxis(mode);
    const FrequencyParams &freq = axis.freq;
    key.add(freq.center).add(freq.span).add(freq.step).add(freq.offset);
    key.add(freq.startFreq).add(freq.stopFreq);
    key.add(int(freq.reference)).add(int(freq.stepAuto)).add(int(freq.scaleType));
    const AmptParams &ampt = axis.ampt;
    key.add(int(ampt.unitIndex)).add(int(ampt.scaleType)).add(int(ampt.attenuationAuto));
    key.add(ampt.refLevel).add(int(ampt.attenuation)).add(ampt.scaleDiv).add(ampt.refOffset);
    key.add(int(ampt.preamp));
    const SweepParams &sweep = axis.sweep;
    key.add(sweep.timeAuto).add(sweep.time).add(sweep.single);
}

void EMIPlotInputs::addTrace(PaintKey &key, const EMITrace *trace)
{
    key.add(trace);
    if (!trace)
        return;
    // The detector picks the limit line; the search direction puts the
    // numbers above or below the marks.
    key.add(trace->detector().toInt()).add(trace->peakSearchMode().isMax());
    key.add(trace->peakRefresh()).add(trace->measurementPaused());
    // The curve is drawn from the bands' data, which a restart, a new band
    // list or a sweep carried over replace without a block of the scan.
    const QVector<EMIBandTrace *> &bands = trace->bands();
    key.add(bands.size());
    for (const EMIBandTrace *band : bands) {
        const EMITestSEGParam &segment = band->segment();
        key.add(band).add(band->dataGeneration()).add(band->pointCount());
        key.add(segment.number).add(segment.peakMaxNumber);
        key.add(segment.start.toDouble()).add(segment.stop.toDouble());
    }
}

void EMIPlotInputs::addLimitLines(PaintKey &key, EMIMode *mode)
{
    // The plot draws the standard's lines only when its unit suits the
    // measurement.
    const bool standard = mode->hasTestStandard();
    key.add(standard).add(mode->isFieldStrengthStandard()).add(mode->isRadiationMeasEnabled());
    if (!standard)
        return;
    EMILimit *limits = mode->emiMeasure()->emiLimit();
    key.add(userPassColor).add(userFailColor);
    const QVector<LimitMarker *> lines = limits->lines();
    key.add(lines.size());
    for (const LimitMarker *line : lines)
        line->addPaintInputs(key);
}

void EMIPlotInputs::addSignals(PaintKey &key, EMIMode *mode)
{
    const QList<EMIPeakSignal> &found = *mode->emiMeasure()->searchConfig()->signalList();
    key.add(found.size());
    for (const EMIPeakSignal &signal : found) {
        key.add(signal.shown);
        if (!signal.shown)
            continue;
        key.add(signal.row).add(signal.traceNumber).add(signal.overLimit);
        // Placed on the axis keyed already.
        key.add(signal.frequency()).add(signal.amplitudeValue());
    }
}
