/*
 * Shows the emission mask and three result labels, which refresh by separate routes. The labels
 * are rewritten when the SEM object emits showState, while the mask is redrawn through the paint
 * key, to which it adds its inputs. Without a measurement sem() gives null, which its callers
 * check.
 */
#include "ui/display/overlay/semtracewidget.h"

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "measure/measure.h"
#include "measure/sem.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const char *const ResultStyle = "background-color:transparent;border:none;font-size: 12px;";
constexpr int DbmPerHzUnit = 9;
} // namespace

SemTraceWidget::SemTraceWidget(QWidget *parent)
    : AnalyseTraceWidget(parent), ibwLabel(new QLabel(this)), totalPowerLabel(new QLabel(this)),
      psdLabel(new QLabel(this))
{
    // Below the marker readout: laid over the whole overlay, the results
    // covered it at the same top right corner.
    auto *results = new QVBoxLayout;
    // The layout is created without a parent; adding it here makes the column its owner.
    markerColumn->addLayout(results);
    results->setAlignment(Qt::AlignRight | Qt::AlignTop);
    results->setSpacing(5);
    results->setContentsMargins(10, 10, 10, 10);
    for (QLabel *label : {ibwLabel, totalPowerLabel, psdLabel}) {
        results->addWidget(label);
        label->setStyleSheet(QLatin1String(ResultStyle));
        label->show();
    }
    // Connected only here, so the labels follow the SEM object present at construction.
    if (SEM *mask = sem())
        connect(mask, &SEM::showState, this, &SemTraceWidget::showState);
}

SEM *SemTraceWidget::sem() const
{
    return measure ? measure->sem() : nullptr;
}

void SemTraceWidget::showState()
{
    SEM *mask = sem();
    if (!mask)
        return;
    // Both values go into one arg() call, so a percent sign in the translated text is not taken
    // for a placeholder.
    ibwLabel->setText(
        QStringLiteral("%1: %2").arg(tr("通道整合带宽"), mask->channelIBW().toString(true)));
    totalPowerLabel->setText(
        QStringLiteral("%1: %2").arg(tr("载波总功率"), mask->channelTotalPwr().toString(0)));
    psdLabel->setText(
        QStringLiteral("%1: %2").arg(tr("功率谱密度"), mask->channelPsd().toString(DbmPerHzUnit)));
}

void SemTraceWidget::addPaintInputs(PaintKey &key)
{
    AnalyseTraceWidget::addPaintInputs(key);
    if (SEM *mask = sem())
        mask->addPaintInputs(key);
}

void SemTraceWidget::paintOverlay(QPainter &painter)
{
    // Fitted even while the mask is off, to keep the child frame at the overlay's size.
    fitFrame();
    SEM *mask = sem();
    if (mask && mask->semState().isOn())
        mask->paintMask(&painter, geometry());
}
