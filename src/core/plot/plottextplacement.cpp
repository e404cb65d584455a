#include "core/plot/plottextplacement.h"

#include <QPainter>
#include <QString>

namespace {

PlotTextPlacement *g_current = nullptr;

// Enough of the ground to quiet a line of any colour behind a text to where
// the text reads over it as over the bare ground, while what lies under it
// still shows faintly.
constexpr int backingAlpha = 240;

const QRectF *firstCovered(const QRectF &box, const QVector<QRectF> &taken)
{
    for (const QRectF &other : taken) {
        if (box.intersects(other))
            return &other;
    }
    return nullptr;
}

// Moves `box` past every taken box it covers, up or down; false when it
// leaves the plot's height on the way.
bool moveClear(QRectF &box, const QVector<QRectF> &taken, bool up, double height)
{
    // Each step passes one taken box, so as many steps as boxes suffice.
    for (int step = 0; step <= taken.size(); ++step) {
        const QRectF *other = firstCovered(box, taken);
        if (!other)
            return true;
        if (up)
            box.moveBottom(other->top() - 1);
        else
            box.moveTop(other->bottom() + 1);
        if (box.top() < 0 || box.bottom() > height)
            return false;
    }
    return false;
}

} // namespace

void PlotTextPlacement::clear()
{
    m_taken.clear();
}

void PlotTextPlacement::addTaken(const QRectF &box)
{
    if (!box.isEmpty())
        m_taken.append(box);
}

QRectF PlotTextPlacement::place(const QRectF &wanted, Direction first)
{
    const bool up = first == Direction::Up;
    QRectF box = wanted;
    if (!moveClear(box, m_taken, up, m_area.height())) {
        box = wanted;
        if (!moveClear(box, m_taken, !up, m_area.height()))
            box = wanted;
    }
    m_taken.append(box);
    return box;
}

QRectF PlotTextPlacement::drawText(QPainter &painter, const QRectF &wanted, int flags,
                                   const QString &text, Direction first)
{
    // The box the text itself takes inside the box it was given.
    const QRectF inked = painter.boundingRect(wanted, flags, text);
    const QTransform toPlot = painter.worldTransform();
    const QRectF placed = place(toPlot.mapRect(inked), first);
    const QRectF box = toPlot.inverted().mapRect(placed);
    paintBacking(painter, box);
    painter.drawText(box, flags, text);
    return box;
}

void PlotTextPlacement::paintBacking(QPainter &painter, const QRectF &box) const
{
    if (!m_ground.isValid())
        return;
    QColor ground = m_ground;
    ground.setAlpha(backingAlpha);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRect(box);
    painter.restore();
}

PlotTextPlacement *PlotTextPlacement::current()
{
    return g_current;
}

PlotTextPlacement::Scope::Scope(PlotTextPlacement *placement) : m_previous(g_current)
{
    g_current = placement;
}

PlotTextPlacement::Scope::~Scope()
{
    g_current = m_previous;
}

QRectF drawPlotText(QPainter &painter, const QRectF &wanted, int flags, const QString &text,
                    PlotTextPlacement::Direction first)
{
    if (PlotTextPlacement *placement = PlotTextPlacement::current())
        return placement->drawText(painter, wanted, flags, text, first);
    painter.drawText(wanted, flags, text);
    return wanted;
}
