#include "ui/display/overlay/analysetracewidget.h"

#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "measure/measure.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ObwLabelCount = 5;

QVBoxLayout *column(Qt::Alignment alignment)
{
    auto *layout = new QVBoxLayout;
    layout->setAlignment(alignment);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}
} // namespace

AnalyseTraceWidget::AnalyseTraceWidget(QWidget *parent)
    : MainModeTraceWidgetBase(parent), topRow(new QHBoxLayout),
      analyseMode(DisplayHub::analyseMode()), measure(DisplayHub::measure())
{
    auto *root = new QVBoxLayout(childFrame);
    topRow->setAlignment(Qt::AlignTop);
    QVBoxLayout *traceColumn = column(Qt::AlignLeft | Qt::AlignTop);
    QVBoxLayout *markerColumn = column(Qt::AlignRight | Qt::AlignTop);
    topRow->addLayout(traceColumn);
    topRow->addLayout(markerColumn);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setAlignment(Qt::AlignBottom);
    QVBoxLayout *resultColumn = column(Qt::AlignRight | Qt::AlignTop);
    bottomRow->addLayout(resultColumn);
    root->addLayout(topRow);
    root->addLayout(bottomRow);

    if (analyseMode) {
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
    for (int i = 0; i < ObwLabelCount; ++i) {
        auto *label = new QLabel(this);
        obwLabels.append(label);
        resultColumn->addWidget(label);
        label->setStyleSheet(plainItemStyle);
        label->hide();
    }
    if (measure) {
        connect(measure, &Measure::showObwMeasValueSignal, this,
                &AnalyseTraceWidget::showObwValues);
        connect(measure, &Measure::showObwSignal, this, &AnalyseTraceWidget::showObwLabels);
    }
    qApp->installEventFilter(this);
}

void AnalyseTraceWidget::showObwValues()
{
    if (!measure || !measure->obwState().isOn())
        return;
    const ObwResult r = measure->obwResult();
    const QString frequencyTexts[] = {FreqVariant(r.lowerFrequency, 0).toString(true, 0),
                                      FreqVariant(r.upperFrequency, 0).toString(true, 0),
                                      FreqVariant(r.bandwidth, 0).toString(true, 0)};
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

void AnalyseTraceWidget::paintEvent(QPaintEvent *event)
{
    if (!stepQueue.isEmpty() && isPressed)
        applyLatestDragStep();
    MainModeTraceWidgetBase::paintEvent(event);
}

bool AnalyseTraceWidget::eventFilter(QObject *watched, QEvent *event)
{
    return MainModeTraceWidgetBase::eventFilter(watched, event);
}

void AnalyseTraceWidget::plotMoved(QMouseEvent *event)
{
    MainModeTraceWidgetBase::plotMoved(event);
}

void AnalyseTraceWidget::plotReleased(QMouseEvent *event)
{
    MainModeTraceWidgetBase::plotReleased(event);
}

void AnalyseTraceWidget::applyDragStep(const DragStep &step)
{
    MainModeTraceWidgetBase::applyDragStep(step);
}
