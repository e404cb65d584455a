/*
 * Paints the plot in layers and carries new sweeps to the persistence renderer. A timer asks the
 * target trace for a new sweep and queues it. The renderer's image comes back as a pixmap, which
 * is kept and drawn by the next paint. Showing, hiding and the renderer's showSignal decide
 * whether the timer runs. The widget's size goes to the renderer too, but is held back while the
 * mouse is pressed on the plot.
 */
#include "ui/display/plot/analyseplotwidget.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "analysis/window/windowmeas.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"

#include <QPainter>

namespace {
// At 20 ms the trace is asked at most 50 times a second, however fast it sweeps.
constexpr int SweepPollMs = 20;
}

// Both pointers are read from the hub once, so the hub must be set before the plot is built. With
// a null measure the persistence signals are never connected and the timer never starts.
AnalysePlotWidget::AnalysePlotWidget(QWidget *parent)
    : PlotWidget(parent), analyseMode(DisplayHub::analyseMode()), measure(DisplayHub::measure())
{
    sweepTimer.setInterval(SweepPollMs);
    if (measure) {
        connect(measure->persistence(), &Persistence::sendPixmap, this,
                [this](const QPixmap &pixmap) {
                    persistencePixmap = pixmap;
                    update();
                });
        connect(measure->persistence(), &Persistence::showSignal, this,
                &AnalysePlotWidget::followPersistence);
    }
    connect(&sweepTimer, &QTimer::timeout, this, &AnalysePlotWidget::sweepHandle);
}

void AnalysePlotWidget::sweepHandle()
{
    // Each plot is its own consumer of new sweeps: a hidden one would hand
    // the renderer every sweep a second time.
    if (!measure || !isVisible())
        return;
    Persistence *persistence = measure->persistence();
    if (!persistence->isOn())
        return;
    // Nothing is queued in single sweep mode. This and the tests above come before
    // takeNewSweepFor(), so a sweep is not taken unless it can be queued.
    if (analyseMode && analyseMode->sweep() && analyseMode->sweep()->mode().isSingle())
        return;
    BaseTrace *target = persistence->targetTrace();
    if (target && target->takeNewSweepFor(this))
        persistence->enqueueTrace();
}

void AnalysePlotWidget::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    PlotWidget::mousePressEvent(event);
}

void AnalysePlotWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag that resizes the plot in many steps reports only the final size, here. The flag is
    // also set by resizes that were sent at once, so the first release after one of those sends
    // the size again.
    if (resized)
        sendImageSize();
    resized = false;
    pressed = false;
    PlotWidget::mouseReleaseEvent(event);
}

void AnalysePlotWidget::resizeEvent(QResizeEvent *event)
{
    PlotWidget::resizeEvent(event);
    if (!pressed)
        sendImageSize();
    resized = true;
}

void AnalysePlotWidget::showEvent(QShowEvent *event)
{
    PlotWidget::showEvent(event);
    // A plot resized while hidden did not send its size.
    sendImageSize();
    followPersistence();
}

void AnalysePlotWidget::followPersistence()
{
    // New sweeps are looked for only while they have somewhere to go.
    const bool feeding = measure && isVisible() && measure->persistence()->isOn();
    // QTimer::start() on a running timer begins its interval anew, so repeated calls leave a
    // running poll alone.
    if (feeding && !sweepTimer.isActive())
        sweepTimer.start();
    else if (!feeding)
        sweepTimer.stop();
}

void AnalysePlotWidget::hideEvent(QHideEvent *event)
{
    // Stopped outright instead of through followPersistence(), because Qt can still call a
    // minimised window visible.
    sweepTimer.stop();
    PlotWidget::hideEvent(event);
}

void AnalysePlotWidget::sendImageSize()
{
    // Several plots share the one renderer; only the one on screen sizes it.
    if (measure && isVisible())
        measure->persistence()->setImageSize(width(), height());
}

void AnalysePlotWidget::paintAnalyseGrid(QPainter &painter, bool forceLinear)
{
    Frequency *frequency = analyseMode ? analyseMode->frequency() : nullptr;
    if (!frequency) {
        paintBackdrop(painter, overlayRect(), true, 0.0, 0.0);
        return;
    }
    // A zero span has equal ends, which leave a logarithmic axis no ratio to spread over the
    // width.
    const bool linear =
        forceLinear || frequency->scaleType().isLin() || frequency->isZeroSpan();
    paintBackdrop(painter, overlayRect(), linear, frequency->start().toDouble(),
              frequency->stop().toDouble());
}

void AnalysePlotWidget::paintPersistence(QPainter &painter)
{
    // The last pixmap is kept when persistence goes off, so isOn() is what hides it.
    if (measure && measure->persistence()->isOn() && !persistencePixmap.isNull())
        painter.drawPixmap(0, 0, persistencePixmap);
}

bool AnalysePlotWidget::drawsSweepResults() const
{
    // What the last paint drew beside the backdrop is cleared only by a
    // repaint of the whole plot.
    return drewResults || drawsResultsNow();
}

bool AnalysePlotWidget::drawsResultsNow() const
{
    // Persistence is tested before the system mode because paintPersistence() draws in every mode,
    // while the measurements below are limited to Spectrum.
    if (measure && measure->persistence()->isOn())
        return true;
    if (!measure || Setting::currentMode().mode() != SysModeVariant::Spectrum)
        return false;
    WindowMeas *window = measure->windowMeas();
    LimitMeas *limits = measure->limitMeas();
    return (window && window->winMeasState().isOn()) || measure->channelPowerState().isOn() ||
           measure->acprState().isOn() || measure->obwState().isOn() ||
           (limits && limits->limitMeasState().isOn()) ||
           measure->intermodDistortion()->isToiOn();
}

void AnalysePlotWidget::paintMeasurements(QPainter &painter)
{
    if (!measure || Setting::currentMode().mode() != SysModeVariant::Spectrum)
        return;
    const QRect rect = plotArea();
    // Each measurement gets the painter as the plot set it up.
    auto draw = [&painter](auto &&paint) {
        painter.save();
        paint();
        painter.restore();
    };
    WindowMeas *window = measure->windowMeas();
    if (window && window->winMeasState().isOn())
        draw([&] { window->paint(&painter, rect); });
    if (measure->channelPowerState().isOn())
        draw([&] { measure->paintChannelPower(&painter, rect); });
    if (measure->acprState().isOn())
        draw([&] { measure->paintAcpr(&painter, rect); });
    if (measure->obwState().isOn())
        draw([&] { measure->paintObw(&painter, rect); });
    LimitMeas *limits = measure->limitMeas();
    if (limits && limits->limitMeasState().isOn())
        draw([&] { limits->paint(&painter, rect); });
}

void AnalysePlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    beginTexts(event);
    const PlotTextPlacement::Scope texts(&m_texts);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintAnalyseGrid(painter, false);
    paintPersistence(painter);
    paintMeasurements(painter);
    m_texts.paintPending(painter);
    // Qt allows one active painter on a widget at a time, so this one ends before the base class
    // has its turn.
    painter.end();
    // Records what this paint left on screen. If a measurement is then switched off,
    // drawsSweepResults() stays true until the next paint has cleared its overlay and stores false
    // here.
    drewResults = drawsResultsNow();
    PlotWidget::paintEvent(event);
}
