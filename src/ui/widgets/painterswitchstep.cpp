/*
 * Paints a small filled triangle whose direction is fixed at construction. Its colour lives in one
 * file-level variable, filled through a setter that is registered by name at load time; a new
 * colour shows at the next paint, as setting it repaints nothing.
 */
#include "ui/widgets/painterswitchstep.h"

#include "core/style/themecolorregistry.h"

#include <QPainter>
#include <QPolygonF>

namespace {

QColor g_colour;

const bool switchStepTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("PainterSwitchStep::setColor"),
                                       &PainterSwitchStep::setColor);
    return true;
}();

} // namespace

PainterSwitchStep::PainterSwitchStep(QWidget *parent, int direction)
    : QWidget(parent), dir(direction)
{
    Q_UNUSED(switchStepTypesRegistered)
    update();
}

void PainterSwitchStep::setColor(const QColor &colour)
{
    g_colour = colour;
}

QColor PainterSwitchStep::color()
{
    return g_colour;
}

void PainterSwitchStep::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(g_colour, 1));
    painter.setBrush(QBrush(g_colour, Qt::SolidPattern));
    painter.scale(0.65, 0.65);
    // Scaled like the points: the up arrow's tip (12, 0) lands at (11.7, 9.75).
    painter.translate(6, 15);
    QPolygonF arrow;
    if (dir == 0)
        arrow << QPointF(12, 0) << QPointF(6, 6) << QPointF(18, 6);
    else if (dir == 1 || dir == 3)
        arrow << QPointF(6, 0) << QPointF(18, 0) << QPointF(12, 6);
    else
        arrow << QPointF(0, 0) << QPointF(0, 0) << QPointF(0, 0);
    painter.drawPolygon(arrow, Qt::OddEvenFill);
}
