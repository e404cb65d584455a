/*
 * The overlay of the spectrum-analysis plot: it holds the trace and marker buttons and the
 * occupied-bandwidth labels, opens a floating window on a right press, and lets measurement lines
 * and bands be dragged with the mouse. A move without a press looks for a target under the pointer
 * and records it in currentStep. During a press, paintOverlay() has queued steps applied before
 * painting, and applyDragStep() hands a step to the measurement its kind names. The mode and the
 * measure may both be null, which leaves out the parts that depend on them.
 */
#include "ui/display/overlay/analysetracewidget.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/window/windowmeas.h"
#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "core/widgets/hostwindow.h"
#include "core/values/freqvariant.h"
#include "measure/acprmeasure.h"
#include "measure/measure.h"
#include "model/trace/trace.h"
#include "ui/display/floating/floatingwindowform.h"
#include "ui/display/overlay/analyseplotinputs.h"
#include "ui/display/overlay/draggeometry.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/popup/floatingstackedform.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ObwLabelCount = 5;

// The layout comes back without a parent; the caller must add it to another layout, which then
// takes it over.
QVBoxLayout *overlayColumn(Qt::Alignment alignment)
{
    auto *layout = new QVBoxLayout;
    layout->setAlignment(alignment);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}
} // namespace

// The mode and the measure are fetched from the hub once, here. If they are not there yet, no
// trace or marker buttons are made and no measurement signals are connected by this constructor.
AnalyseTraceWidget::AnalyseTraceWidget(QWidget *parent)
    : MainModeTraceWidgetBase(parent), topRow(new QHBoxLayout),
      floatingWindow(new FloatingWindowForm), analyseMode(DisplayHub::analyseMode()), measure(DisplayHub::measure())
{
    auto *root = new QVBoxLayout(childFrame);
    topRow->setAlignment(Qt::AlignTop);
    QVBoxLayout *traceColumn = overlayColumn(Qt::AlignLeft | Qt::AlignTop);
    markerColumn = overlayColumn(Qt::AlignRight | Qt::AlignTop);
    // Replaces only the right margin of 2 that overlayColumn() set; the other three sides stay the
    // same.
    markerColumn->setContentsMargins(2, 2, sweepIndicatorRoom, 2);
    topRow->addLayout(traceColumn);
    topRow->addLayout(markerColumn);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setAlignment(Qt::AlignBottom);
    QVBoxLayout *resultColumn = overlayColumn(Qt::AlignRight | Qt::AlignTop);
    bottomRow->addLayout(resultColumn);
    root->addLayout(topRow);
    root->addLayout(bottomRow);

    if (analyseMode) {
        // Buttons are appended in the order of traces(), so the index of a button is the index of
        // its trace. They start hidden.
        for (Trace *trace : analyseMode->traces()) {
            auto *button = new QPushButton(this);
            traceButtons.append(button);
            traceColumn->addWidget(button);
            button->setStyleSheet(traceButtonStyle(trace->color()));
            button->hide();
        }
        for (int i = 0; i < analyseMode->markers().size(); ++i) {
            auto *button = new QPushButton(this);
            markerButtons.append(button);
            markerColumn->addWidget(button);
            button->setStyleSheet(plainItemStyle);
            button->hide();
        }
    }
    // These labels are made even without a measure; showObwValues() fills them by index and
    // showObwLabels() shows or hides them.
    for (int i = 0; i < ObwLabelCount; ++i) {
        auto *label = new QLabel(this);
        obwLabels.append(label);
        resultColumn->addWidget(label);
        label->setStyleSheet(plainItemStyle);
        label->hide();
    }
    floatingWindow->setTraceWidget(this);
    connect(HostWindow::instance(), &HostWindow::moved, floatingWindow,
            &FloatingWindowForm::moveOffset);
    connect(this, &TraceWidget::resizeChange, floatingWindow, &FloatingWindowForm::closeFloating);
    if (measure) {
        connect(measure, &Measure::showObwMeasValueSignal, this,
                &AnalyseTraceWidget::showObwValues);
        connect(measure, &Measure::showObwSignal, this, &AnalyseTraceWidget::showObwLabels);
    }
    // Installed on the application, the filter sees events of other widgets too, so eventFilter()
    // has to check the watched object and pass on what it does not handle.
    qApp->installEventFilter(this);
}

AnalyseTraceWidget::~AnalyseTraceWidget()
{
    // The floating window was created without a parent, so no parent widget deletes it and the
    // overlay has to.
    delete floatingWindow;
}

void AnalyseTraceWidget::showObwValues()
{
    // With the measurement off the labels keep their last texts; showObwLabels() is what hides
    // them.
    if (!measure || !measure->obwState().isOn())
        return;
    const ObwResult r = *measure->obwResult();
    const QString frequencyTexts[] = {FreqVariant(r.lowerFrequency, 0).toString(true, 0),
                                      FreqVariant(r.upperFrequency, 0).toString(true, 0),
                                      FreqVariant(r.bandwidth, 0).toString(true, 0)};
    // The order here is the order of the labels from top to bottom. The list must hold at least
    // ObwLabelCount texts: with four, at(4) would run past the end, and a sixth would not be shown
    // until the count is raised.
    const QStringList texts = {
        tr("起始频率") + QLatin1Char(' ') + frequencyTexts[0],
        tr("起始功率") + QLatin1Char(' ') + AmptVariant(r.lowerLevel, 0).toString(0),
        tr("停止频率") + QLatin1Char(' ') + frequencyTexts[1],
        tr("停止功率") + QLatin1Char(' ') + AmptVariant(r.upperLevel, 0).toString(0),
        tr("占用带宽") + QLatin1Char(' ') + frequencyTexts[2]};
    for (int i = 0; i < ObwLabelCount; ++i)
        obwLabels.at(i)->setText(texts.at(i));
}

void AnalyseTraceWidget::showObwLabels()
{
    const bool on = measure && measure->obwState().isOn();
    for (QLabel *label : obwLabels)
        label->setVisible(on);
}

void AnalyseTraceWidget::paintOverlay(QPainter &painter)
{
    // Done before the base paints, so that this frame already shows the dragged item in its new
    // place. However many moves arrived since the last paint, this override asks for the step
    // once.
    if (!stepQueue.isEmpty() && isPressed)
        applyLatestDragStep();
    MainModeTraceWidgetBase::paintOverlay(painter);
}

void AnalyseTraceWidget::addPaintInputs(PaintKey &key)
{
    MainModeTraceWidgetBase::addPaintInputs(key);
    AnalysePlotInputs::add(key, measure);
}

bool AnalyseTraceWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The widget test makes the cast valid. Returning true swallows the release, so the watched
    // widget never receives it; otherwise the event goes on to the floating window's handling.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()
        && openTraceConfig(static_cast<QWidget *>(watched)))
        return true;
    return floatingWindowFilter(watched, event);
}

// Returning true keeps the event from the overlay. That happens for a right double click, which
// toggles the window, and for a press that closes it; other events go on as usual.
bool AnalyseTraceWidget::floatingWindowFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonPress)
        return false;
    // Beyond this point the event belongs to the overlay, so its local position is in overlay
    // coordinates and can be mapped with mapToGlobal().
    if (watched != this)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = DragGeometry::wholePixel(mouse->localPos()).toPoint();
    if (type == QEvent::MouseButtonDblClick) {
        if (mouse->button() != Qt::RightButton)
            return false;
        if (floatingWindow->isVisible())
            floatingWindow->closeWithPage();
        else
            floatingWindow->showAt(mapToGlobal(at), at, geometry());
        return true;
    }
    // Any mouse button counts here. With a window of 200 by 100 and a smaller page, a press at
    // (150, 50) leaves them open, while one at (200, 50) lies just outside, closes them and goes
    // no further, so it cannot also start a drag.
    if (floatingWindow->isVisible()) {
        // The two rectangles are taken at the overlay's corner, not where
        // the windows are: a press there keeps them open.
        const QRect windowArea(QPoint(0, 0), floatingWindow->size());
        const QRect pageArea(QPoint(0, 0), floatingWindow->pageForm()->size());
        if (windowArea.contains(at) || pageArea.contains(at))
            return false;
        floatingWindow->closeWithPage();
        return true;
    }
    // The press that opens the window is still passed on, so the overlay handles it as well.
    if (mouse->button() == Qt::RightButton)
        floatingWindow->showAt(mapToGlobal(at), at, geometry());
    return false;
}

void AnalyseTraceWidget::plotMoved(QMouseEvent *event)
{
    MainModeTraceWidgetBase::plotMoved(event);
    // During a press the target stays the one found while hovering; searching again would let a
    // drag switch to another line it passes over.
    if (isPressed || !measure)
        return;
    const int kind = measurementUnderPointer();
    // A hit replaces the kind the base may have set; without one, the base's choice and cursor
    // stay.
    if (kind != DragStep::Nothing) {
        currentStep.kind = qint16(kind);
        setDragCursor(kind);
    }
}

// The first hit wins, so the order of the tests is the priority where targets overlap. Besides
// returning the kind, a hit leaves in currentStep the side, row or offset that applyDragStep()
// needs later. The measure must not be null, which plotMoved() checks.
int AnalyseTraceWidget::measurementUnderPointer()
{
    const QRect frame = geometry();
    if (measure->channelPowerState().isOn()
        && measure->grabChannelBwEdge(hoverPos, frame, &currentStep.edgeSide))
        return DragStep::ChannelEdge;
    WindowMeas *window = measure->windowMeas();
    // When the window measurement is on but no line is under the pointer, the search goes on to
    // the adjacent-channel bands, not to the limit points.
    if (window && window->winMeasState().isOn()) {
        // With the window measurement on, its lines take the place of the
        // limit-line points, which are not offered for dragging.
        bool isFrequencyLine = false;
        if (window->lineAt(hoverPos, frame, &isFrequencyLine)) {
            currentStep.lineIsFrequency = isFrequencyLine ? 1 : 0;
            return isFrequencyLine ? DragStep::WindowFrequencyLine : DragStep::WindowLevelLine;
        }
    } else if (LimitMeas *limit = measure->limitMeas()) {
        int row = 0;
        if (limit->limitMeasState().isOn() && limit->pointAt(hoverPos, &row)) {
            currentStep.row = row;
            return DragStep::LimitPoint;
        }
    }
    if (measure->acprState().isOn()) {
        // Edges first: they are the narrower targets, and a band's inside
        // keeps clear of its own edges.
        const QVector<AcprMeasure *> offsets = measure->acprList();
        // This needs a full pass of its own: where the pointer is inside the first offset's band
        // and on the edge of the second's, a single loop testing both would pick the first band
        // instead of the second edge.
        for (AcprMeasure *offset : offsets) {
            if (offset->isOn() && offset->isOnBandEdge(hoverPos, frame, &currentStep.acprSide)) {
                currentStep.acprOffset = offset;
                return DragStep::AcprEdge;
            }
        }
        for (AcprMeasure *offset : offsets) {
            if (offset->isOn() && offset->isInBand(hoverPos, frame, &currentStep.acprSide)) {
                currentStep.acprOffset = offset;
                return DragStep::AcprBand;
            }
        }
    }
    return DragStep::Nothing;
}

void AnalyseTraceWidget::plotReleased(QMouseEvent *event)
{
    MainModeTraceWidgetBase::plotReleased(event);
}

// The base handles its own kinds first. A step that arrives when the button is no longer pressed
// changes no measurement here.
void AnalyseTraceWidget::applyDragStep(const DragStep &step)
{
    MainModeTraceWidgetBase::applyDragStep(step);
    if (!isPressed || !measure)
        return;
    // Start first, then end: the drag calls need both to work out how far to move. A limit point
    // takes only the end, as it is placed at the pointer rather than shifted.
    const QPointF points[2] = {step.startPoint, step.endPoint};
    const QRect frame = geometry();
    switch (step.kind) {
    case DragStep::WindowLevelLine:
    // Both line kinds share one call, which is given the points and the frame but not which line
    // is meant.
    case DragStep::WindowFrequencyLine:
        if (WindowMeas *window = measure->windowMeas())
            window->dragLine(points, frame);
        break;
    case DragStep::LimitPoint:
        if (LimitMeas *limit = measure->limitMeas())
            limit->movePoint(step.endPoint, step.row, frame);
        break;
    case DragStep::ChannelEdge:
        measure->dragChannelBw(points, frame, step.edgeSide);
        break;
    case DragStep::AcprEdge:
        // The offset is the pointer stored while hovering, so the object must still exist when the
        // step is applied.
        if (step.acprOffset)
            step.acprOffset->dragBandwidth(points, frame, step.acprSide);
        break;
    case DragStep::AcprBand:
        if (step.acprOffset)
            step.acprOffset->dragOffset(points, frame, step.acprSide);
        break;
    default:
        break;
    }
}
