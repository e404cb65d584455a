/*
 * Draws the EMI receiver's traces, signal marks and limit point numbers over the plot, and lets
 * the meter line be dragged. A hover over the line queues a step in the base class's queue, and
 * while the button is down the move timer, the paint or the release applies the latest one to the
 * model. Painting first places the numbers, then draws the curves, so that both share one layout.
 * addPaintInputs has to cover what paintOverlay reads, because the key tells whether a repaint is
 * needed. Without an EMI mode the widget still builds its layout but draws no traces.
 */
#include "ui/display/overlay/emitracewidget.h"

#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emisearchconfig.h"
#include "emi/emitrace.h"
#include "ui/display/overlay/draggeometry.h"
#include "ui/display/overlay/emiplotinputs.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/display/plot/displayhub.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int EmiRepaintMs = 100;
// Compared with trace->state().toInt(). The base overlay tests for the same two numbers under its
// own names, so a change has to be made in both places.
constexpr int EmiBlankState = 5;
constexpr int EmiAverageState = 3;

QVBoxLayout *emiOverlayColumn(Qt::Alignment alignment)
{
    // Created without a parent; it gets its owner when the caller adds it to another layout.
    auto *layout = new QVBoxLayout;
    layout->setAlignment(alignment);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}
} // namespace

EMITraceWidget::EMITraceWidget(QWidget *parent)
    : MainModeTraceWidgetBase(parent), emiMode(DisplayHub::emiMode()),
      standardLabel(new QLabel(this))
{
    repaintTimer->setInterval(EmiRepaintMs);

    auto *root = new QVBoxLayout(childFrame);
    auto *topRow = new QHBoxLayout;
    topRow->setAlignment(Qt::AlignTop);
    QVBoxLayout *traceColumn = emiOverlayColumn(Qt::AlignLeft | Qt::AlignTop);
    QVBoxLayout *markerColumn = emiOverlayColumn(Qt::AlignRight | Qt::AlignTop);
    markerColumn->setContentsMargins(2, 2, sweepIndicatorRoom, 2);
    topRow->addLayout(traceColumn);
    topRow->addLayout(markerColumn);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setAlignment(Qt::AlignBottom);
    bottomRow->addLayout(emiOverlayColumn(Qt::AlignLeft | Qt::AlignBottom));
    root->addLayout(topRow);
    root->addLayout(bottomRow);

    if (emiMode) {
        for (BaseTrace *t : emiMode->traces()) {
            auto *trace = static_cast<EMITrace *>(t);
            auto *button = new QPushButton(this);
            // Appended in trace order, because showState() and openTraceConfig() find a trace's
            // button by the trace's index. The layout moves the button from this widget into
            // childFrame.
            traceButtons.append(button);
            traceColumn->addWidget(button);
            button->setStyleSheet(traceButtonStyle(trace->color()));
            button->show();
            button->installEventFilter(this);
        }
        for (int i = 0; i < emiMode->markers().size(); ++i) {
            auto *button = new QPushButton(this);
            markerButtons.append(button);
            markerColumn->addWidget(button);
            button->setStyleSheet(plainItemStyle);
            // Stays hidden until updateMarkerStateBtn() finds its marker switched on.
            button->hide();
        }
    }
    // The standard's name under the trace names, on their ground: along the
    // bottom it stood on the frequency labels, and the trace ran through it.
    traceColumn->addWidget(standardLabel);
    standardLabel->setAlignment(Qt::AlignLeft);
    // Its grey comes from the style sheets, each one that reads on its plot.
    standardLabel->setObjectName(QStringLiteral("standardLabel"));
    standardLabel->setStyleSheet(
        QStringLiteral("background-color:transparent;border:none;font-size: 13px;"));
    if (emiMode) {
        for (BaseTrace *trace : emiMode->traces())
            connect(trace, &BaseTrace::showTrace, this, &EMITraceWidget::showState);
    }
}

// Connected to every EMI trace, so news from one trace refreshes all the buttons and the
// standard's name, unlike the base class's slot, which touches a single button.
void EMITraceWidget::showState()
{
    if (!emiMode)
        return;
    // The two lists are indexed together, so the shorter one sets the limit.
    const int count = std::min(traceButtons.size(), emiMode->traces().size());
    for (int i = 0; i < count; ++i) {
        EMITrace *trace = emiMode->trace(i);
        if (!trace)
            continue;
        QPushButton *button = traceButtons.at(i);
        const int state = trace->state().toInt();
        if (state == EmiBlankState) {
            button->hide();
            continue;
        }
        QString text = trace->state().name() + QLatin1Char(' ') + trace->detector().name();
        // An average count of 4 with a size of 10 adds " 4/10" to the text.
        if (state == EmiAverageState)
            text += QStringLiteral(" %1/%2").arg(trace->avgCount()).arg(trace->avgSize());
        button->setText(text);
        button->show();
    }
    if (emiMode->hasTestStandard())
        standardLabel->setText(emiMode->testStandardName());
}

void EMITraceWidget::paintOverlay(QPainter &painter)
{
    fitFrame();
    // A waiting drag step is applied before anything is read from the model, so this paint already
    // shows the item where the pointer is. The move timer may have taken the step first; the queue
    // is then empty and nothing is applied twice.
    if (!stepQueue.isEmpty() && isPressed)
        applyLatestDragStep();
    if (!emiMode)
        return;
    const double refLevel = referenceLevel(emiMode);
    EMIMeasure *measure = emiMode->emiMeasure();
    const bool hold = measure->measSequence().type() != EMIMeasure::FinalOnlySequence
        && !measure->isResume();
    const QList<EMIPeakSignal> &found = *measure->searchConfig()->signalList();
    const QRect rect = geometry();
    EMITrace *selected = emiMode->currentTrace();
    // Trace indexes count from one here, so 0 matches no trace and the loop below then skips none.
    const int selectedNumber = selected ? selected->index() : 0;
    const int count = emiMode->traces().size();
    const QFont numberFont = EMITrace::signalNumberFont(painter.font());
    QVector<EMIMode::LimitPointNumber> limitNumbers;
    PlotTextPlacement *texts = PlotTextPlacement::current();
    // One call places the signals' numbers and fills limitNumbers, and it is given the boxes
    // already taken. It runs once, ahead of the curves, and each trace's marks are then drawn from
    // the same boxes.
    const QVector<QRectF> numbers = emiMode->signalNumberBoxes(
        found, rect, numberFont, &limitNumbers, texts ? texts->taken() : QVector<QRectF>());
    // The texts the overlay writes after them (the markers' numbers) keep
    // clear of them in turn.
    if (texts) {
        for (const QRectF &box : numbers)
            texts->addTaken(box.translated(rect.topLeft()));
        for (const EMIMode::LimitPointNumber &number : qAsConst(limitNumbers))
            texts->addTaken(number.box.translated(rect.topLeft()));
    }
    // The selected trace is left out here and drawn after the loop, so that its curve and marks
    // lie on top of the others.
    for (int i = 0; i < count; ++i) {
        if (selectedNumber == i + 1)
            continue;
        EMITrace *trace = emiMode->trace(i);
        trace->setMeasurementPaused(hold);
        if (trace->state().toInt() == EmiBlankState)
            continue;
        // Kept in a local variable because paintTrace() takes a pointer to the values, which must
        // stay alive during the call.
        const QVector<double> bands = trace->allBandData();
        paintTrace(trace, painter, &bands, rect, refLevel);
        trace->paintSignalMarks(&painter, rect, found, numbers);
    }
    if (selected) {
        const QVector<double> bands = selected->allBandData();
        paintTrace(selected, painter, &bands, rect, refLevel);
        selected->paintSignalMarks(&painter, rect, found, numbers);
    }
    // Drawn last so that no curve runs over the numbers.
    paintLimitNumbers(painter, rect, numberFont, limitNumbers);
}

void EMITraceWidget::addPaintInputs(PaintKey &key)
{
    // The base class adds its own inputs, among them a waiting drag step; without it a paused
    // display might not repaint to apply one.
    MainModeTraceWidgetBase::addPaintInputs(key);
    EMIPlotInputs::add(key, emiMode);
    // The plot's ground under the names and its frequency labels; the grid
    // in the colour every plot shares.
    const QWidget *plot = parentWidget() ? parentWidget() : this;
    key.add(plot->palette().color(QPalette::Window));
    key.add(plot->palette().color(QPalette::WindowText)).add(PlotWidget::gridColor());
    // A hidden button adds only its hidden flag, so moving it calls for no repaint. Positions are
    // mapped to the overlay because the buttons are children of childFrame.
    for (const QList<QPushButton *> *buttons : {&traceButtons, &markerButtons}) {
        for (const QPushButton *button : *buttons) {
            key.add(button->isHidden());
            if (!button->isHidden())
                key.add(QRect(button->mapTo(this, QPoint(0, 0)), button->size()));
        }
    }
    key.add(standardLabel->isHidden()).add(standardLabel->text());
    key.add(QRect(standardLabel->mapTo(this, QPoint(0, 0)), standardLabel->size()));
}

// The limit lines' point numbers where they were placed among the signals'
// numbers, each in its line's colour.
void EMITraceWidget::paintLimitNumbers(QPainter &painter, const QRect &rect, const QFont &font,
                                       const QVector<EMIMode::LimitPointNumber> &numbers)
{
    painter.save();
    // Replaces the painter's world transform instead of adding to it, since the boxes are relative
    // to the corner of rect. The save and restore around it give the caller its own transform,
    // font and pen back.
    painter.setWorldTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    painter.setFont(font);
    // drawText() at a point expects the baseline, not the top: a box top of 40 with an ascent of
    // 11 puts the text at 51.
    const double ascent = QFontMetricsF(font).ascent();
    PlotTextPlacement *texts = PlotTextPlacement::current();
    for (const EMIMode::LimitPointNumber &number : numbers) {
        painter.setPen(number.colour);
        if (texts)
            texts->drawPlaced(painter, number.box, number.text);
        else
            painter.drawText(QPointF(number.box.left(), number.box.top() + ascent), number.text);
    }
    painter.restore();
}

bool EMITraceWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on a trace button gives true, which keeps the event from the button itself.
    // All other events return false and take their normal course.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType())
        return openTraceConfig(static_cast<QWidget *>(watched));
    return false;
}

void EMITraceWidget::showEvent(QShowEvent *event)
{
    // Calls QWidget's handler directly, passing over any override in the classes between.
    QWidget::showEvent(event);
}

void EMITraceWidget::plotMoved(QMouseEvent *event)
{
    // Has to run first: it sets hoverPos and resets currentStep for a hover, or queues the step of
    // a running drag. The test for isPressed then keeps a drag on the item it began with, even
    // when it crosses the meter line.
    MainModeTraceWidgetBase::plotMoved(event);
    if (isPressed || !emiMode)
        return;
    int kind = DragStep::Nothing;
    const double lineX = emiMode->emiFreq()->meterLineX();
    // With the line at x = 300 the band runs from 280 to 320, both edges included, over the full
    // height. A hit here overrides a marker found by the base class, as the last queued step wins.
    if (QRectF(lineX - DragGeometry::meterLineReach, 0, 2 * DragGeometry::meterLineReach, height())
            .contains(hoverPos)) {
        kind = DragStep::MeterLine;
    }
    // The points of the standard's limit lines (kind 12) are offered here
    // once the EMI limit lines hold editable points.
    if (kind == DragStep::Nothing)
        return;
    currentStep.kind = qint16(kind);
    currentStep.startPoint = hoverPos;
    currentStep.endPoint = hoverPos;
    // Queued while hovering, so a press without a further move still brings the line to the
    // pointer.
    stepQueue.append(currentStep);
    setDragCursor(kind);
}

void EMITraceWidget::applyDragStep(const DragStep &step)
{
    // Markers and pans are moved by the base class, which ignores the meter line's kind; the
    // switch below adds only that.
    MainModeTraceWidgetBase::applyDragStep(step);
    if (!isPressed || !emiMode)
        return;
    switch (step.kind) {
    case DragStep::MeterLine:
        // Set on the model only: the receiver's own input, once it has one,
        // applies and sends the meter frequency at the release.
        emiMode->emiFreq()->setMeterFromPosition(step.endPoint.x());
        break;
    default:
        break;
    }
}
