#include "ui/display/plot/plotwidget.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"
#include "core/style/themecolorregistry.h"

#include <QEvent>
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
    gridLineDraw(painter, s_gridColour, rect, linearX, start, stop,
                 DeviceLimits::logGridFrequencies);
}

void PlotWidget::paintBackdrop(QPainter &painter, const QRect &rect, bool linearX, double start,
                               double stop)
{
    m_backdrop.paint(painter, this, s_gridColour, rect, linearX, start, stop,
                     DeviceLimits::logGridFrequencies);
    // An opaque backdrop spares the painting of the background and of the
    // widgets under the plot at every frame. When it turns translucent
    // (a style without a background), what lies under it is painted again.
    const bool opaque = m_backdrop.isOpaque();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        if (!opaque)
            update();
    }
}

void PlotWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        m_backdrop.invalidate();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
