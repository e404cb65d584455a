/*
 * Draws the two phase noise curves instead of the mode's traces, and adds both curves' inputs to
 * the paint key so that a change in either one counts as a new picture.
 */
#include "ui/display/overlay/phasenoisetracewidget.h"

#include "analysis/mode/analysemode.h"
#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"

#include <QPainter>

namespace {
constexpr int NoiseBlankState = 5;
}

PhaseNoiseTraceWidget::PhaseNoiseTraceWidget(QWidget *parent) : AnalyseTraceWidget(parent) {}

void PhaseNoiseTraceWidget::addPaintInputs(PaintKey &key)
{
    AnalyseTraceWidget::addPaintInputs(key);
    if (!measure)
        return;
    for (const PhaseNoiseTrace *curve :
         {measure->phaseNoise()->trace1(), measure->phaseNoise()->trace2()})
        curve->addPaintInputs(key);
}

void PhaseNoiseTraceWidget::paintOverlay(QPainter &painter)
{
    // Comes before the early return, so the child frame follows the overlay's size even without a
    // measurement.
    fitFrame();
    if (!measure)
        return;
    const double refLevel = referenceLevel(analyseMode);
    const QVector<double> none;
    for (PhaseNoiseTrace *curve : {measure->phaseNoise()->trace1(), measure->phaseNoise()->trace2()}) {
        if (curve->state().toInt() != NoiseBlankState)
            paintTrace(curve, painter, &none, geometry(), refLevel);
    }
}
