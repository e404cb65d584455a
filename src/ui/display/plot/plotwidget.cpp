#include "ui/display/plot/plotwidget.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"
#include "core/style/themecolorregistry.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QColor PlotWidget::s_gridColour;

namespace {
const bool plotTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("PlotWidget::setGridColor"),
                                       &PlotWidget::setGridColor);
    return true;
}();
} // namespace

PlotWidget::PlotWidget(QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(plotTypesRegistered)
}

QColor PlotWidget::gridColor()
{
    return s_gridColour;
}

void PlotWidget::setGridColor(const QColor &colour)
{
    s_gridColour = colour;
}

void PlotWidget::setOverlay(QWidget *overlay)
{
    auto *layout = new QHBoxLayout(this);
    overlay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    m_overlay = overlay;
}

QRect PlotWidget::overlayRect() const
{
    return m_overlay ? m_overlay->frameGeometry() : plotArea();
}

void PlotWidget::paintStyledBackground(QPainter &painter)
{
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PlotWidget::paintGrid(QPainter &painter, const QRect &rect, bool linearX, double start,
                           double stop)
{
    // Drawn line by line on every paint: compositing a cached full-size
    // grid image costs more than the few dozen lines.
    gridLineDraw(painter, s_gridColour, rect, linearX, start, stop,
                 DeviceLimits::logGridFrequencies);
}
