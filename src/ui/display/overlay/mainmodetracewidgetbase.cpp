#include "ui/display/overlay/mainmodetracewidgetbase.h"

#include "analysis/marker/marker.h"
#include "core/style/colorhelpers.h"
#include "core/style/usercolors.h"
#include "model/mode/modebase.h"
#include "model/mode/modemarker.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/trace/basetrace.h"
#include "recording/sweepplayback.h"
#include "ui/display/overlay/draggeometry.h"
#include "ui/display/overlay/gestureendwatch.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/popup/traceconfigform.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int BlankState = 5;
constexpr int AverageState = 3;
constexpr int MoveIntervalMs = 10;
} // namespace

QPointer<TraceConfigForm> MainModeTraceWidgetBase::sharedTraceConfig;

const QString MainModeTraceWidgetBase::plainItemStyle =
    QStringLiteral("background-color:transparent;border:none;font-size: 13px;");

MainModeTraceWidgetBase::MainModeTraceWidgetBase(QWidget *parent)
    : TraceWidget(parent), moveTimer(new QTimer(this)), mode(DisplayHub::currentMode()),
      gestureEnd(new GestureEndWatch(this))
{
    connect(gestureEnd, &GestureEndWatch::endedWithoutRelease, this,
            [this] { plotReleased(nullptr); });
    moveTimer->setInterval(MoveIntervalMs);
    connect(moveTimer, &QTimer::timeout, this, &MainModeTraceWidgetBase::handleMoveSlot);
    connectModeSignals();
    // One pop-up for the whole run, made by the first overlay.
    if (!sharedTraceConfig)
        sharedTraceConfig = new TraceConfigForm;
}

MainModeTraceWidgetBase::~MainModeTraceWidgetBase() = default;

QString MainModeTraceWidgetBase::traceButtonStyle(const QColor &colour)
{
    return QStringLiteral("color:") + rgbText(colour) + QLatin1Char(';') + plainItemStyle;
}

void MainModeTraceWidgetBase::connectModeSignals()
{
    if (!mode)
        return;
    // Each trace's news touches its own button only: an averaging trace
    // tells its count at every sweep end.
    const QVector<BaseTrace *> traces = mode->traces();
    for (int i = 0; i < traces.size(); ++i)
        connect(traces.at(i), &BaseTrace::showTrace, this, [this, i] { updateTraceStateBtn(i); });
    connect(mode, &ModeBase::traceColorChanged, this,
            &MainModeTraceWidgetBase::updateTraceStateColor);
    for (ModeMarker *m : mode->markers()) {
        auto *marker = dynamic_cast<Marker *>(m);
        if (!marker)
            continue;
        connect(marker, &Marker::showMarkerMeasValue, this,
                &MainModeTraceWidgetBase::showMarkerStateBtn);
        // A held sweep's marker is read again and again: each reading that
        // differs is shown at once, without the clock running at the
        // screen's rate in case more follows. Queued: a marker also tells
        // its news from within a paint.
        connect(marker, &Marker::showMarker, this, &MainModeTraceWidgetBase::showNews,
                Qt::QueuedConnection);
    }
}

void MainModeTraceWidgetBase::updateTraceStateBtn(int index)
{
    if (!mode || index < 0 || index >= mode->traces().size() || index >= traceButtons.size())
        return;
    BaseTrace *trace = mode->trace(index);
    if (!trace)
        return;
    QPushButton *button = traceButtons.at(index);
    const int state = trace->state().toInt();
    if (state == BlankState) {
        button->hide();
        return;
    }
    // A style sheet set is parsed and the button re-polished even when it
    // is the same text, which at sweep rate costs more than the drawing.
    const QString style = traceButtonStyle(traceColor(trace->colorIndex()));
    if (button->styleSheet() != style)
        button->setStyleSheet(style);
    QString text = trace->state().name() + QLatin1Char(' ') + trace->detector().name();
    button->show();
    if (state == AverageState)
        text += QStringLiteral(" %1/%2").arg(trace->avgCount()).arg(trace->avgSize());
    button->setText(text);
}

void MainModeTraceWidgetBase::showTraceStateBtn()
{
    if (!mode)
        return;
    const int count = std::min(traceButtons.size(), mode->traces().size());
    for (int i = 0; i < count; ++i)
        updateTraceStateBtn(i);
}

void MainModeTraceWidgetBase::updateTraceStateColor(int traceIndex)
{
    updateTraceStateBtn(traceIndex);
}

void MainModeTraceWidgetBase::updateMarkerStateBtn(int index)
{
    if (!mode || index < 0 || index >= mode->markers().size() || index >= markerButtons.size())
        return;
    auto *marker = dynamic_cast<Marker *>(mode->marker(index));
    if (!marker)
        return;
    QPushButton *button = markerButtons.at(index);
    if (marker->state() == Marker::OFF) {
        button->hide();
        return;
    }
    QString text = marker->fctnText();
    if (text.isEmpty())
        text = marker->readoutText();
    button->setText(text);
    button->show();
}

void MainModeTraceWidgetBase::showMarkerStateBtn()
{
    if (!mode)
        return;
    const int count = std::min(markerButtons.size(), mode->markers().size());
    for (int i = 0; i < count; ++i)
        updateMarkerStateBtn(i);
    // A reading of another width moves its button, right-aligned, once the
    // frame's layout runs; that request is posted behind the overlay's repaint
    // for the same reading, which would show the button where it stood, and
    // the move would then paint the button's area and, as the plot's texts
    // stood elsewhere, the whole plot again. Placed now, one paint shows it.
    if (QLayout *layout = childFrame->layout())
        layout->activate();
}

void MainModeTraceWidgetBase::handleMoveSlot()
{
    if (!stepQueue.isEmpty() && isPressed)
        applyLatestDragStep();
}

void MainModeTraceWidgetBase::applyLatestDragStep()
{
    if (stepQueue.isEmpty())
        return;
    const DragStep step = stepQueue.last();
    stepQueue.clear();
    if (playbackActive && step.kind == DragStep::Pan) {
        lastStep = DragStep();
        return;
    }
    applyDragStep(step);
    // During a playback a marker moves on the display only; nothing is sent.
    const bool markerKind =
        step.kind == DragStep::MarkerPoint || step.kind == DragStep::DeltaReference;
    lastStep = playbackActive && markerKind ? DragStep() : step;
}

void MainModeTraceWidgetBase::setDragCursor(int kind)
{
    setCursor(DragGeometry::cursorFor(kind));
}

// A gesture pauses the acquisition and never touches the sweep mode: the
// instrument is not told of a mode change, so single stays single and
// continuous continuous, for the indicator and the views that follow it.
void MainModeTraceWidgetBase::setRealtimeRunning(bool run)
{
    if (run)
        gesturePause.reset();
    else if (!gesturePause)
        gesturePause = std::make_unique<RealtimePauseGuard>();
}

bool MainModeTraceWidgetBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        plotPressed(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        plotReleased(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        plotMoved(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::Leave:
        // The hover that grabbed something is over; its step must not be
        // applied by a later click elsewhere.
        if (!isPressed)
            stepQueue.clear();
        return TraceWidget::event(event);
    default:
        return TraceWidget::event(event);
    }
}

// A new style brings trace colours that read on its own plot; which
// buttons show and what they say stays as it is.
void MainModeTraceWidgetBase::recolourTraceButtons()
{
    if (!mode)
        return;
    const int count = std::min(traceButtons.size(), mode->traces().size());
    for (int i = 0; i < count; ++i) {
        QPushButton *button = traceButtons.at(i);
        const BaseTrace *trace = mode->trace(i);
        if (!trace || button->styleSheet().isEmpty())
            continue;
        const QString style = traceButtonStyle(trace->paintColor());
        if (button->styleSheet() != style)
            button->setStyleSheet(style);
    }
}

void MainModeTraceWidgetBase::addPaintInputs(PaintKey &key)
{
    TraceWidget::addPaintInputs(key);
    // Applied by the paint, so it must call for one; once applied, what it
    // moved (a marker, the axis, a measurement's line) stands in the key.
    const bool stepWaiting = isPressed && !stepQueue.isEmpty();
    key.add(stepWaiting);
    if (stepWaiting)
        key.add(int(stepQueue.last().kind)).add(stepQueue.last().endPoint);
}

void MainModeTraceWidgetBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showTraceStateBtn();
    else if (event->type() == QEvent::StyleChange)
        recolourTraceButtons();
    TraceWidget::changeEvent(event);
}

void MainModeTraceWidgetBase::plotPressed(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    Frequency *frequency = mode ? mode->frequency() : nullptr;
    Ampt *ampt = mode ? mode->ampt() : nullptr;
    pressCenter = frequency ? frequency->center().toDouble() : 0.0;
    pressRefLevel = ampt ? ampt->refLevel().toDouble() : 0.0;
    pressPos = DragGeometry::wholePixel(event->localPos());
    isPressed = true;
    realtimePausedByGesture = false;
    gestureEnd->start();
    // The commit at the release is this gesture's alone: a click that
    // applies nothing must not send the previous gesture's values again.
    lastStep = DragStep();
    if (currentStep.kind == DragStep::DeltaReference && currentStep.marker)
        currentStep.marker->sendStateToDevice(Marker::NORMal);
    moveTimer->start();
}

void MainModeTraceWidgetBase::plotMoved(QMouseEvent *event)
{
    const QPointF pos = DragGeometry::wholePixel(event->localPos());
    if (isPressed) {
        dragTo(pos);
        return;
    }
    // A step queued by the previous hover belongs to a grab that this move
    // either renews or ends.
    stepQueue.clear();
    currentStep.kind = DragStep::Pan;
    hoverPos = pos;
    hoverMarkers();
}

void MainModeTraceWidgetBase::hoverMarkers()
{
    if (mode) {
        for (int i = 0; i < mode->markers().size(); ++i) {
            auto *marker = dynamic_cast<Marker *>(mode->marker(i));
            if (!marker || marker->state() == Marker::OFF)
                continue;
            int kind = DragStep::Nothing;
            if (DragGeometry::inMarkerBox(marker->point()->pos(), hoverPos))
                kind = DragStep::MarkerPoint;
            else if (marker->state() == Marker::DELTa
                     && DragGeometry::inMarkerBox(marker->referencePoint()->pos(), hoverPos))
                kind = DragStep::DeltaReference;
            if (kind == DragStep::Nothing)
                continue;
            currentStep.marker = marker;
            currentStep.kind = qint16(kind);
            currentStep.startPoint = hoverPos;
            currentStep.endPoint = hoverPos;
            stepQueue.append(currentStep);
            setDragCursor(kind);
            return;
        }
    }
    setDragCursor(DragStep::Pan);
}

void MainModeTraceWidgetBase::dragTo(const QPointF &pos)
{
    if (currentStep.kind <= DragStep::MarkerPoint && mode && mode->ampt() && mode->frequency()) {
        currentStep.refLevel =
            DragGeometry::panRefLevel(pressRefLevel, mode->ampt()->scaleDiv().toDouble(),
                                      pos.y() - pressPos.y(), height());
        currentStep.center =
            DragGeometry::panCenter(pressCenter, mode->frequency()->step().toDouble(),
                                    pos.x() - pressPos.x(), width());
    }
    currentStep.startPoint = pressPos;
    currentStep.endPoint = pos;
    stepQueue.append(currentStep);
    // A playback owns the display; a pan is ignored there, so it stops nothing.
    if (currentStep.kind == DragStep::Pan && !playbackActive) {
        setRealtimeRunning(false);
        realtimePausedByGesture = true;
    }
}

void MainModeTraceWidgetBase::plotReleased(QMouseEvent *)
{
    gestureEnd->stop();
    // Its ticks apply nothing until the next press starts it again.
    moveTimer->stop();
    // Only what this gesture paused is resumed, and never under a playback,
    // which must not have live sweeps mixed into it.
    if (realtimePausedByGesture && !playbackActive)
        setRealtimeRunning(true);
    realtimePausedByGesture = false;
    if (!isPressed)
        return;
    if (!stepQueue.isEmpty())
        applyLatestDragStep();
    commitLastStep();
    isPressed = false;
}

void MainModeTraceWidgetBase::commitLastStep()
{
    switch (lastStep.kind) {
    case DragStep::Pan: {
        Frequency *frequency = mode ? mode->frequency() : nullptr;
        Ampt *ampt = mode ? mode->ampt() : nullptr;
        if (!frequency || !ampt)
            return;
        // The input slots take the values as displayed, offsets included.
        frequency->startInputSlot(frequency->startWithOffset().decimalText(-1, false), 0);
        frequency->stopInputSlot(frequency->stopWithOffset().decimalText(-1, false), 0);
        ampt->refInputSlot(ampt->refLevelWithOffset().toString(ampt->unitIndex()), 0);
        return;
    }
    case DragStep::MarkerPoint: {
        Marker *marker = lastStep.marker;
        if (!marker)
            return;
        if (marker->state() == Marker::NORMal)
            marker->freqSlot(marker->point()->frequency());
        else if (marker->state() == Marker::DELTa)
            marker->freqDeltaSlot(marker->point()->frequency()
                                  - marker->referencePoint()->frequency());
        return;
    }
    case DragStep::DeltaReference:
        if (lastStep.marker)
            lastStep.marker->sendMarkerDeltaToDevice();
        return;
    default:
        return;
    }
}

void MainModeTraceWidgetBase::applyDragStep(const DragStep &step)
{
    if (!isPressed)
        return;
    switch (step.kind) {
    case DragStep::MarkerPoint:
        if (step.marker)
            step.marker->dragPoint(step.endPoint, geometry());
        break;
    case DragStep::DeltaReference:
        if (step.marker)
            step.marker->dragReferencePoint(step.endPoint, geometry());
        break;
    case DragStep::Pan:
        if (mode && mode->ampt() && mode->frequency()) {
            mode->ampt()->setRefLevel(AmptVariant(step.refLevel, 0));
            mode->frequency()->setCenter(FreqVariant(step.center, 0));
        }
        break;
    default:
        break;
    }
}

TraceConfigForm *MainModeTraceWidgetBase::traceConfig()
{
    return sharedTraceConfig;
}

bool MainModeTraceWidgetBase::openTraceConfig(QWidget *button)
{
    if (!mode || !button)
        return false;
    for (int i = 0; i < mode->traces().size(); ++i) {
        if (traceButtons.value(i) != button)
            continue;
        if (!sharedTraceConfig)
            sharedTraceConfig = new TraceConfigForm;
        sharedTraceConfig->popUpBeside(mode, i, button, this);
        return true;
    }
    return false;
}
