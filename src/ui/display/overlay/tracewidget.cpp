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
#include "ui/display/plot/plotwidget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TraceWidget::TraceWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint), childFrame(nullptr), repaintTimer(new QTimer(this))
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
    // A paint on screen notes where its traces lie, for the next sweep's
    // repaint.
    const bool gather = gatheringArea;
    if (gather) {
        paintedBands.reset(width());
        paintedAreaKnown = true;
        paintedData.fill(nullptr, traces.size());
    }
    const auto noteArea = [&](int i, const QVector<double> &data) {
        if (!gather)
            return;
        paintedData[i] = data.constData();
        // The very data the look before this repaint measured: its area
        // is known already.
        if (i < lookedData.size() && lookedData.at(i).constData() == data.constData())
            return;
        addLookedAreas();
        if (paintedAreaKnown)
            paintedAreaKnown =
                traces.at(i)->paintArea(data, rect, refLevel, painter.font(), paintedBands);
    };
    BaseTrace *selected = mode->currentTrace();
    const int selectedNumber = selected ? selected->index() : 0;
    for (int i = 0; i < traces.size(); ++i) {
        if (selectedNumber == i + 1)
            continue;
        // A shared copy: the trace may replace its data while this one draws.
        const QVector<double> data = *traces.at(i)->dataRef();
        paintTrace(traces.at(i), painter, &data, rect, refLevel);
        noteArea(i, data);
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
    const QVector<double> selectedData = *selected->dataRef();
    paintTrace(selected, painter, &selectedData, rect, refLevel);
    const int selectedIndex = traces.indexOf(selected);
    if (selectedIndex >= 0)
        noteArea(selectedIndex, selectedData);
    else if (gather)
        paintedAreaKnown = false;
}

void TraceWidget::refreshOverlay()
{
    // A page not on screen has nothing to look at until it is shown again.
    if (!isVisible()) {
        repaintTimer->stop();
        return;
    }
    ++ticks;
    const bool changed = pictureChanged();
    tickPaceKeeper->noteTick(changed);
    if (changed)
        showChange();
}

void TraceWidget::showNews()
{
    if (isVisible() && pictureChanged())
        showChange();
}

bool TraceWidget::pictureChanged()
{
    tickKey.clear();
    addPaintInputs(tickKey);
    return tickKey != shownKey;
}

void TraceWidget::showChange()
{
    // Painted at once, so that nothing can change between the look and the
    // screen; the key is taken again after the paint, which may have moved
    // what it reads (a marker that follows its trace, a drag step applied).
    repaintSweptArea();
    shownKey.clear();
    addPaintInputs(shownKey);
}

void TraceWidget::addPaintInputs(PaintKey &key)
{
    key.add(geometry()).add(styleGeneration);
    // The texts on the plot: this paint puts their backings down, and its
    // numbers keep clear of them.
    if (const auto *plot = qobject_cast<const PlotWidget *>(parentWidget())) {
        key.add(plot->texts().taken().size());
        for (const QRectF &box : plot->texts().taken())
            key.add(box.toRect());
    }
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

void TraceWidget::paintEvent(QPaintEvent *event)
{
    ++paints;
    QPainter painter(this);
    // The overlay's texts among those the plot under it holds; the overlay
    // lies on the plot at 0, 0, so the coordinates are the same.
    const auto *plot = qobject_cast<const PlotWidget *>(parentWidget());
    PlotTextPlacement texts = plot ? plot->texts() : PlotTextPlacement();
    // The widgets' texts as they stand now: the overlay lays its own out
    // in its paint, after the plot took them.
    const QVector<QRectF> standing = plot ? plot->standingTextBoxes() : QVector<QRectF>();
    for (const QRectF &box : standing)
        texts.addTaken(box);
    if (plot) {
        texts.setArea(plot->size());
        texts.setGround(plot->palette().color(QPalette::Window));
    }
    const PlotTextPlacement::Scope textScope(&texts);
    gatheringArea = true;
    paintedAreaKnown = false;
    paintedData.clear();
    paintOverlay(painter);
    paintTextBackings(painter, standing);
    texts.paintPending(painter);
    gatheringArea = false;
    const bool sameAsLooked = !lookedData.isEmpty() && lookedData.size() == paintedData.size() &&
        std::equal(paintedData.cbegin(), paintedData.cend(), lookedData.cbegin(),
                   [](const double *painted, const QVector<double> &looked) {
                       return painted == looked.constData();
                   });
    if (!sameAsLooked)
        addLookedAreas();
    lookedData.clear();
    if (!paintedAreaKnown) {
        shownAreaKnown = false;
        return;
    }
    // Inside the repainted region the screen now shows this picture, and
    // outside it the one before.
    paintedArea = sameAsLooked ? lookedArea : overlayArea(paintedBands);
    const QRegion repainted = event->region();
    if ((QRegion(rect()) - repainted).isEmpty()) {
        shownArea = paintedArea;
        shownAreaKnown = true;
    } else {
        shownArea = (shownArea - repainted) | (paintedArea & repainted);
    }
}

void TraceWidget::addLookedAreas()
{
    // The traces whose area this paint took from the look are added to
    // the bands gathered, now that not every trace's was.
    ModeBase *mode = DisplayHub::currentMode();
    const QVector<BaseTrace *> traces = mode ? mode->traces() : QVector<BaseTrace *>();
    const double refLevel = referenceLevel(mode);
    for (int i = 0; i < paintedData.size() && i < lookedData.size() && i < traces.size(); ++i) {
        if (paintedAreaKnown && paintedData.at(i) && paintedData.at(i) == lookedData.at(i).constData())
            paintedAreaKnown =
                traces.at(i)->paintArea(lookedData.at(i), geometry(), refLevel, font(), paintedBands);
    }
    lookedData.clear();
}

QRegion TraceWidget::overlayArea(const ColumnBands &bands) const
{
    // Room for the antialiased dot of the sweep and the curve's rounding.
    constexpr int Margin = 3;
    return bands.region(Margin).translated(geometry().topLeft()) & rect();
}

bool TraceWidget::modeTracesArea(QRegion *area)
{
    ColumnBands bands;
    bands.reset(width());
    lookedData.clear();
    if (ModeBase *mode = DisplayHub::currentMode()) {
        const double refLevel = referenceLevel(mode);
        for (BaseTrace *trace : mode->traces()) {
            lookedData.append(*trace->dataRef());
            if (!trace->paintArea(lookedData.last(), geometry(), refLevel, font(), bands)) {
                lookedData.clear();
                return false;
            }
        }
    }
    lookedArea = overlayArea(bands);
    *area = lookedArea;
    return true;
}

void TraceWidget::repaintSweptArea()
{
    const auto *plot = qobject_cast<const PlotWidget *>(parentWidget());
    QRegion next;
    // A drag moves what the paint draws while it paints (a step applied):
    // the look before it would not know where.
    const bool dragging = QGuiApplication::mouseButtons() != Qt::NoButton;
    if (!shownAreaKnown || dragging || !plot || plot->drawsSweepResults() ||
        !modeTracesArea(&next)) {
        repaint();
        return;
    }
    const QRegion area = shownArea | next;
    repaint(area);
    // Data replaced between the look and the paint may have been drawn
    // beyond the region; what was cut off is shown at once.
    const QRegion missed = paintedArea - area;
    if (!shownAreaKnown)
        repaint();
    else if (!missed.isEmpty())
        repaint(missed);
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

void TraceWidget::paintTextBackings(QPainter &painter, const QVector<QRectF> &boxes) const
{
    // Over the traces and grid, under the widgets' own texts, which paint
    // after the overlay they stand on.
    const PlotTextPlacement *texts = PlotTextPlacement::current();
    if (!texts)
        return;
    painter.save();
    painter.resetTransform();
    for (const QRectF &box : boxes)
        texts->paintBacking(painter, box);
    painter.restore();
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
