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
    connect(&m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    if (!m_mode)
        return;
    const SpectrumBase *axes[] = {m_mode->amMeasure()->depthAxis(),
                                  m_mode->fmMeasure()->deviationAxis(),
                                  m_mode->pmMeasure()->phaseAxis()};
    for (const SpectrumBase *axis : axes)
        connect(axis, &SpectrumBase::showSignal, this, &ModulationPlotForm::showScale);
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
    inner->setContentsMargins(0, 0, 0, 0);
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

void ModulationPlotForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area(0, 0, width(), height());
    gridLineDraw(painter, PlotWidget::gridColor(), area, true, 0, 0, {});
    if (DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr)
        measure->paint(&painter, area);
}

bool ModulationPlotForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        m_timer.start();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        m_timer.stop();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
