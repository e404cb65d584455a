/*
 * Paints a small triangle in colours held in file-level variables. The setters are registered by
 * name while the program loads, so a theme can deliver colours before a widget is built, and
 * paintEvent reads them at each paint. Setting a colour repaints nothing: an arrow already on
 * screen takes it at its next paint. isShowSlot switches the direction and, with it, the pair of
 * pen and brush used.
 */
#include "ui/widgets/painterswitchcombox.h"

#include "core/style/themecolorregistry.h"

#include <QPainter>
#include <QPolygonF>

namespace {

QColor g_onBrush;
QColor g_offBrush;
QColor g_onPen;
QColor g_offPen;

// Registered at load time so that a theme applied before any header exists
// still reaches these colours.
const bool switchComboTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("PainterSwitchCombox::setOnBrushColor"),
                                       &PainterSwitchCombox::setOnBrushColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("PainterSwitchCombox::setOffBrushColor"),
                                       &PainterSwitchCombox::setOffBrushColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("PainterSwitchCombox::setOnPenColor"),
                                       &PainterSwitchCombox::setOnPenColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("PainterSwitchCombox::setOffPenColor"),
                                       &PainterSwitchCombox::setOffPenColor);
    // The value carries no information; initialising the constant is what runs the registrations
    // above.
    return true;
}();

} // namespace

PainterSwitchCombox::PainterSwitchCombox(QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(switchComboTypesRegistered)
}

void PainterSwitchCombox::setOnBrushColor(const QColor &colour) { g_onBrush = colour; }
void PainterSwitchCombox::setOffBrushColor(const QColor &colour) { g_offBrush = colour; }
void PainterSwitchCombox::setOnPenColor(const QColor &colour) { g_onPen = colour; }
void PainterSwitchCombox::setOffPenColor(const QColor &colour) { g_offPen = colour; }
QColor PainterSwitchCombox::onBrushColor() { return g_onBrush; }
QColor PainterSwitchCombox::offBrushColor() { return g_offBrush; }
QColor PainterSwitchCombox::onPenColor() { return g_onPen; }
QColor PainterSwitchCombox::offPenColor() { return g_offPen; }

void PainterSwitchCombox::isShowSlot(bool is)
{
    open = is;
    // Paints at once instead of queueing an update, so the arrow has turned when the slot returns.
    repaint();
}

void PainterSwitchCombox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(0.7, 0.7);
    // The shift comes after the scale and is scaled with it: the closed arrow's tip (20, 5) lands
    // at (14, 4.9), the open one's (15, 10) at (10.5, 8.4).
    painter.translate(0, 2);
    QPolygonF arrow;
    if (open) {
        painter.setPen(QPen(g_onPen, 1));
        painter.setBrush(QBrush(g_onBrush, Qt::SolidPattern));
        arrow << QPointF(10, 0) << QPointF(20, 0) << QPointF(15, 10);
    } else {
        painter.setPen(QPen(g_offPen, 1));
        painter.setBrush(QBrush(g_offBrush, Qt::SolidPattern));
        arrow << QPointF(10, 0) << QPointF(10, 10) << QPointF(20, 5);
    }
    painter.drawPolygon(arrow, Qt::OddEvenFill);
}
