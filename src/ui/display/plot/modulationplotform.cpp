#include "ui/display/plot/modulationplotform.h"

#include "core/plot/displayrefresh.h"
#include "core/plot/plotgrid.h"
#include "demod/demodam.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodmode.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ModulationPlotForm::ModulationPlotForm(QWidget *parent)
    : QWidget(parent), m_interval(displayRefreshInterval), m_mode(DisplayHub::demodMode())
{
    buildForm();
    m_timer.setInterval(m_interval);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    if (!m_mode)
        return;
    const SpectrumBase *axes[] = {m_mode->amMeasure()->depthAxis(),
                                  m_mode->fmMeasure()->deviationAxis(),
                                  m_mode->pmMeasure()->phaseAxis()};
    for (const SpectrumBase *axis : axes) {
        connect(axis, &SpectrumBase::showSignal, this, &ModulationPlotForm::showScale);
        connect(axis, &SpectrumBase::showSignal, this, &ModulationPlotForm::scheduleRepaint);
    }
    for (const DemodMeasure *measure : m_mode->measures())
        connect(measure, &DemodMeasure::displayChanged, this,
                &ModulationPlotForm::scheduleRepaint);
    connect(m_mode, &SpectrumBase::showSignal, this, &ModulationPlotForm::scheduleRepaint);
    connect(m_mode->timeAxis(), &SpectrumBase::showSignal, this,
            &ModulationPlotForm::scheduleRepaint);
    connect(m_mode->trigger(), &SpectrumBase::showSignal, this,
            &ModulationPlotForm::scheduleRepaint);
}

ModulationPlotForm::~ModulationPlotForm() = default;

void ModulationPlotForm::buildForm()
{
    setObjectName(QStringLiteral("ModulationPlotForm"));
    resize(520, 276);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto *inner = new QVBoxLayout(widget);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    // The scale's labels clear of the plot's frame.
    inner->setContentsMargins(4, 2, 0, 2);
    amptLabelMax = new QLabel(QStringLiteral("100%"), widget);
    amptLabelMax->setObjectName(QStringLiteral("amptLabelMax"));
    amptLabelMax->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    amptLabelMin = new QLabel(QStringLiteral("-100%"), widget);
    amptLabelMin->setObjectName(QStringLiteral("amptLabelMin"));
    amptLabelMin->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    inner->addWidget(amptLabelMax);
    inner->addWidget(amptLabelMin);
    // The labels and their holder lie over the whole plot: a background of
    // theirs from the application's style would hide what the plot paints.
    setStyleSheet(
        QStringLiteral("#widget, #amptLabelMax, #amptLabelMin { background: transparent; }"));
}

void ModulationPlotForm::showScale()
{
    const DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr;
    if (!measure)
        return;
    amptLabelMax->setText(measure->topLabelText());
    amptLabelMin->setText(measure->bottomLabelText());
}

void ModulationPlotForm::scheduleRepaint()
{
    // Hidden, there is nothing to repaint; showing it paints it anew. What
    // the paint itself changes (an automatic scale) is in the picture.
    if (isVisible() && !m_painting && !m_timer.isActive())
        m_timer.start();
}

QString ModulationPlotForm::waitingText() const
{
    const DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr;
    if (!measure || !measure->isTriggerWaiting() || !m_mode->trigger()->onState().isOn())
        return QString();
    return tr("等待触发");
}

void ModulationPlotForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area(0, 0, width(), height());
    gridLineDraw(painter, PlotWidget::gridColor(), area, true, 0, 0, {});
    DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr;
    if (!measure)
        return;
    m_painting = true;
    measure->paint(&painter, area);
    m_painting = false;
    // The picture held is the last one the trigger fired on; without a word
    // a level above the signal looks like a frozen display.
    const QString waiting = waitingText();
    if (!waiting.isEmpty()) {
        painter.resetTransform();
        // In the scale labels' colour, which the style keeps readable.
        painter.setPen(amptLabelMax->palette().color(QPalette::WindowText));
        painter.drawText(area.adjusted(0, 4, -8, 0), Qt::AlignRight | Qt::AlignTop, waiting);
    }
}

void ModulationPlotForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}
