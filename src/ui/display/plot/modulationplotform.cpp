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
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The scale labels' distance from the plot's frame on their left and from
// the graticule on their right.
constexpr int labelInset = 4;
constexpr int labelGap = 4;

} // namespace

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
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    outer->addStretch(1);
    auto *inner = new QVBoxLayout(widget);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    // The scale's labels clear of the plot's frame and of the graticule.
    inner->setContentsMargins(labelInset, 2, labelGap, 2);
    amptLabelMax = new QLabel(QStringLiteral("100%"), widget);
    amptLabelMax->setObjectName(QStringLiteral("amptLabelMax"));
    amptLabelMax->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    amptLabelMin = new QLabel(QStringLiteral("-100%"), widget);
    amptLabelMin->setObjectName(QStringLiteral("amptLabelMin"));
    amptLabelMin->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    inner->addWidget(amptLabelMax);
    inner->addWidget(amptLabelMin);
    // The band shows the frame's background, as the plot does.
    setStyleSheet(
        QStringLiteral("#widget, #amptLabelMax, #amptLabelMin { background: transparent; }"));
    // A style sheet applied later gives the labels another font; the band
    // follows it.
    amptLabelMax->installEventFilter(this);
    amptLabelMin->installEventFilter(this);
    fitLabelBand();
}

int ModulationPlotForm::labelBandWidth() const
{
    const int text = qMax(amptLabelMax->fontMetrics().horizontalAdvance(amptLabelMax->text()),
                          amptLabelMin->fontMetrics().horizontalAdvance(amptLabelMin->text()));
    return labelInset + text + labelGap;
}

void ModulationPlotForm::fitLabelBand()
{
    const int band = labelBandWidth();
    if (band == widget->minimumWidth() && band == widget->maximumWidth())
        return;
    widget->setFixedWidth(band);
    emit labelBandChanged(band);
}

QRect ModulationPlotForm::plotArea() const
{
    return rect().adjusted(labelBandWidth(), 0, 0, 0);
}

bool ModulationPlotForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish)
        fitLabelBand();
    return QWidget::eventFilter(watched, event);
}

void ModulationPlotForm::showScale()
{
    const DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr;
    if (!measure)
        return;
    amptLabelMax->setText(measure->topLabelText());
    amptLabelMin->setText(measure->bottomLabelText());
    fitLabelBand();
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
    DemodMeasure *measure = m_mode ? m_mode->currentMeasure() : nullptr;
    m_painting = true;
    // An automatic scale is set as the waveform is painted; its labels, and
    // the band they need beside the graticule, come first.
    if (measure)
        measure->paint(nullptr, QRect());
    m_painting = false;
    const QRect area = plotArea();
    // A waveform moved along the time axis or beyond its scale stops at
    // the graticule's edge, short of the labels.
    painter.setClipRect(area);
    // The graticule's lines start at the painter's origin.
    painter.translate(area.topLeft());
    gridLineDraw(painter, PlotWidget::gridColor(), QRect(QPoint(0, 0), area.size()), true, 0, 0,
                 {});
    painter.resetTransform();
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
