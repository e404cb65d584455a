#include "ui/display/overlay/tracewidget.h"

#include "analysis/window/windowmeas.h"
#include "core/plot/pointlists.h"
#include "hub/spectrum.h"
#include "measure/measure.h"
#include "model/mode/modebase.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/trace/basetrace.h"
#include "model/trace/trace.h"
#include "ui/display/overlay/plotrectstate.h"
#include "ui/display/plot/displayhub.h"

#include <QEvent>
#include <QPainter>

TraceWidget::TraceWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint), childFrame(nullptr), repaintTimer(new QTimer)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);

    repaintTimer->setInterval(repaintInterval);
    connect(repaintTimer, &QTimer::timeout, this, &TraceWidget::refreshOverlay);
    tickPaceKeeper = new OverlayTickPace(repaintTimer, this);
    connect(tickPaceKeeper, &OverlayTickPace::wokenUp, this, &TraceWidget::refreshOverlay);
    // A resting clock would show a new sweep up to its interval late.
    if (Spectrum *hub = DisplayHub::spectrum()) {
        if (RealTimeDataHandle *realtime = hub->realTimeDataHandle())
            connect(realtime, &RealTimeDataHandle::tracDataChanged, tickPaceKeeper,
                    &OverlayTickPace::wake);
    }
    repaintTimer->start();

    childFrame = new QFrame(this, Qt::FramelessWindowHint);
    childFrame->setAttribute(Qt::WA_TranslucentBackground);
    childFrame->setAttribute(Qt::WA_MouseTracking);
    // Would otherwise inherit the overlay's dark background and hide the plot.
    childFrame->setObjectName(QStringLiteral("traceTextFrame"));
    childFrame->setStyleSheet(QStringLiteral("#traceTextFrame{background-color:transparent;}"));
    childFrame->show();

    setStyleSheet(QStringLiteral("background-color:#171717"));
    // The style sheet must stay off the overlay's own area.
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

TraceWidget::~TraceWidget()
{
    delete repaintTimer;
}

void TraceWidget::fitFrame()
{
    childFrame->setGeometry(geometry());
    childFrame->setMinimumSize(width(), height());
}

double TraceWidget::referenceLevel(ModeBase *mode)
{
    return mode && mode->ampt() ? mode->ampt()->refLevel().toDouble() : 0.0;
}

void TraceWidget::paintTrace(BaseTrace *trace, QPainter &painter, const QVector<double> *data,
                             const QRect &rect, double refLevel)
{
    // The trace leaves the painter translated to the plot's corner.
    painter.save();
    trace->paint(&painter, data, rect, refLevel);
    painter.restore();
}

void TraceWidget::paintModeTraces(QPainter &painter)
{
    ModeBase *mode = DisplayHub::currentMode();
    if (!mode)
        return;
    const QVector<BaseTrace *> traces = mode->traces();
    const double refLevel = referenceLevel(mode);
    const QRect rect = geometry();
    BaseTrace *selected = mode->currentTrace();
    const int selectedNumber = selected ? selected->index() : 0;
    for (int i = 0; i < traces.size(); ++i) {
        if (selectedNumber == i + 1)
            continue;
        // A shared copy: the trace may replace its data while this one draws.
        const QVector<double> data = *traces.at(i)->dataRef();
        paintTrace(traces.at(i), painter, &data, rect, refLevel);
    }
    if (!selected)
        return;
    // The window sweep limits the selected trace to the window's band.
    if (Measure *measure = DisplayHub::measure()) {
        if (WindowMeas *window = measure->windowMeas()) {
            selected->setPaintOption(window->winSweepState().isOn());
            selected->setPaintLow(window->freqStart().toDouble());
            selected->setPaintHigh(window->freqStop().toDouble());
        }
    }
    paintTrace(selected, painter, selected->dataRef(), rect, refLevel);
}

void TraceWidget::refreshOverlay()
{
    // A page not on screen has nothing to look at until it is shown again.
    if (!isVisible()) {
        repaintTimer->stop();
        return;
    }
    ++ticks;
    tickKey.clear();
    addPaintInputs(tickKey);
    const bool changed = tickKey != shownKey;
    tickPaceKeeper->noteTick(changed);
    if (!changed)
        return;
    // Painted at once, so that nothing can change between the look and the
    // screen; the key is taken again after the paint, which may have moved
    // what it reads (a marker that follows its trace, a drag step applied).
    repaint();
    shownKey.clear();
    addPaintInputs(shownKey);
}

void TraceWidget::addPaintInputs(PaintKey &key)
{
    key.add(geometry()).add(styleGeneration);
    addModeTraceInputs(key);
}

void TraceWidget::addModeTraceInputs(PaintKey &key)
{
    ModeBase *mode = DisplayHub::currentMode();
    const QVector<BaseTrace *> traces = mode ? mode->traces() : QVector<BaseTrace *>();
    wakeOnTraces(mode, traces);
    BaseTrace *selected = mode ? mode->currentTrace() : nullptr;
    key.add(mode).add(referenceLevel(mode)).add(selected ? int(selected->index()) : 0);
    key.add(traces.size());
    for (const BaseTrace *trace : traces) {
        key.add(trace);
        trace->addPaintInputs(key);
    }
    // The window sweep limits the selected trace to the window's band.
    Measure *measure = DisplayHub::measure();
    WindowMeas *window = measure ? measure->windowMeas() : nullptr;
    if (selected && window) {
        key.add(window->winSweepState().isOn()).add(window->freqStart().toDouble());
        key.add(window->freqStop().toDouble());
    }
}

void TraceWidget::wakeOnTraces(ModeBase *mode, const QVector<BaseTrace *> &traces)
{
    // A resting clock looks at nothing: a sweep that reaches a trace by
    // another way than the live stream (a playback, a trace copied or
    // cleared) must wake it as the live stream does.
    if (!mode || followedMode == mode)
        return;
    followedMode = mode;
    for (BaseTrace *trace : traces) {
        connect(trace, &BaseTrace::sweepEnded, tickPaceKeeper, &OverlayTickPace::wake,
                Qt::UniqueConnection);
        connect(trace, &BaseTrace::showTrace, tickPaceKeeper, &OverlayTickPace::wake,
                Qt::UniqueConnection);
    }
}

void TraceWidget::paintEvent(QPaintEvent *)
{
    ++paints;
    QPainter painter(this);
    paintOverlay(painter);
}

void TraceWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
        // Colours and texts the paint reads come with these, some of them
        // from globals the new style sets.
        ++styleGeneration;
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TraceWidget::paintOverlay(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    fitFrame();
    paintModeTraces(painter);
}

void TraceWidget::resizeEvent(QResizeEvent *event)
{
    emit resizeChange();
    plotRect = geometry();
    ModeBase *mode = DisplayHub::currentMode();
    Frequency *frequency = mode ? mode->frequency() : nullptr;
    if (!frequency)
        return;
    updateLogColumnMap(frequency->start().toDouble(), frequency->stop().toDouble(),
                       frequency->isZeroSpan(), plotRect);
    QWidget::resizeEvent(event);
}

void TraceWidget::closeEvent(QCloseEvent *event)
{
    repaintTimer->stop();
    QWidget::closeEvent(event);
}

void TraceWidget::showEvent(QShowEvent *event)
{
    repaintTimer->start();
    QWidget::showEvent(event);
}
