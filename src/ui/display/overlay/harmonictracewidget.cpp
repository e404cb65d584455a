/*
 * Paints the current trace from the harmonics' overview points and adds the harmonics' inputs to
 * the repaint key.
 */
#include "ui/display/overlay/harmonictracewidget.h"

#include "analysis/mode/analysemode.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "model/trace/trace.h"

#include <QPainter>

HarmonicTraceWidget::HarmonicTraceWidget(QWidget *parent) : AnalyseTraceWidget(parent) {}

void HarmonicTraceWidget::addPaintInputs(PaintKey &key)
{
    AnalyseTraceWidget::addPaintInputs(key);
    if (measure)
        measure->harmonic()->addPaintInputs(key);
}

void HarmonicTraceWidget::paintOverlay(QPainter &painter)
{
    // AnalyseTraceWidget::paintOverlay() is not called, so waiting drag steps are left to the move
    // timer and the release.
    fitFrame();
    if (!analyseMode || !measure || !analyseMode->currentTrace())
        return;
    const QVector<double> levels = measure->harmonic()->overviewPoints();
    paintTrace(analyseMode->currentTrace(), painter, &levels, geometry(),
               referenceLevel(analyseMode));
}
