#include "ui/display/overlay/mainmodetracewidgetbase.h"

#include "analysis/marker/marker.h"
#include "core/style/colorhelpers.h"
#include "core/style/usercolors.h"
#include "model/mode/modebase.h"
#include "model/mode/modemarker.h"
#include "model/trace/basetrace.h"
#include "ui/display/plot/displayhub.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int BlankState = 5;
constexpr int AverageState = 3;
constexpr int MoveIntervalMs = 10;
} // namespace

const QString MainModeTraceWidgetBase::plainItemStyle =
    QStringLiteral("background-color:transparent;border:none;font-size: 13px;");

MainModeTraceWidgetBase::MainModeTraceWidgetBase(QWidget *parent)
    : TraceWidget(parent), moveTimer(new QTimer(this)), mode(DisplayHub::currentMode())
{
    moveTimer->setInterval(MoveIntervalMs);
    connect(moveTimer, &QTimer::timeout, this, &MainModeTraceWidgetBase::handleMoveSlot);
    connectModeSignals();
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
    for (BaseTrace *trace : mode->traces())
        connect(trace, &BaseTrace::showTrace, this, &MainModeTraceWidgetBase::showTraceStateBtn);
    connect(mode, &ModeBase::traceColorChanged, this,
            &MainModeTraceWidgetBase::updateTraceStateColor);
    for (ModeMarker *m : mode->markers()) {
        if (auto *marker = dynamic_cast<Marker *>(m))
            connect(marker, &Marker::showMarkerMeasValue, this,
                    &MainModeTraceWidgetBase::showMarkerStateBtn);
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
    button->setStyleSheet(traceButtonStyle(traceColor(trace->colorIndex())));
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
}

void MainModeTraceWidgetBase::handleMoveSlot()
{
    applyLatestDragStep();
}

void MainModeTraceWidgetBase::applyLatestDragStep()
{
    if (stepQueue.isEmpty())
        return;
    const DragStep step = stepQueue.takeLast();
    stepQueue.clear();
    applyDragStep(step);
    lastStep = step;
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
    default:
        return TraceWidget::event(event);
    }
}

void MainModeTraceWidgetBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showTraceStateBtn();
    TraceWidget::changeEvent(event);
}

void MainModeTraceWidgetBase::plotPressed(QMouseEvent *) {}

void MainModeTraceWidgetBase::plotMoved(QMouseEvent *) {}

void MainModeTraceWidgetBase::plotReleased(QMouseEvent *) {}

void MainModeTraceWidgetBase::applyDragStep(const DragStep &) {}
