#include "core/plot/plottextplacement.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

PlotTextPlacement *g_current = nullptr;

// Enough of the ground to quiet a line of any colour behind a text to where
// the text reads over it as over the bare ground, while what lies under it
// still shows faintly.
constexpr int backingAlpha = 250;

// The room kept between two texts, in pixels: side by side without it,
// "97" and a point number "1" beside it read as "971".
constexpr double gapAcross = 4;
constexpr double gapAlong = 1;

const QRectF *firstCovered(const QRectF &box, const QVector<QRectF> &taken)
{
    const QRectF kept = box.adjusted(-gapAcross, -gapAlong, gapAcross, gapAlong);
    for (const QRectF &other : taken) {
        if (kept.intersects(other))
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
            box.moveBottom(other->top() - gapAlong - 1);
        else
            box.moveTop(other->bottom() + gapAlong + 1);
        if (box.top() < 0 || box.bottom() > height)
            return false;
    }
    return false;
}

// `box` moved inside the area, as far as it fits.
QRectF inside(QRectF box, const QSizeF &area)
{
    if (area.isEmpty())
        return box;
    box.moveLeft(std::max(0.0, std::min(box.left(), area.width() - box.width())));
    box.moveTop(std::max(0.0, std::min(box.top(), area.height() - box.height())));
    return box;
}

} // namespace

void PlotTextPlacement::clear()
{
    m_taken.clear();
    m_pending.clear();
}

void PlotTextPlacement::addTaken(const QRectF &box)
{
    if (!box.isEmpty())
        m_taken.append(box);
}

QRectF PlotTextPlacement::place(const QRectF &wanted, Direction first)
{
    const QRectF start = inside(wanted, m_area);
    const bool up = first == Direction::Up;
    const double height = m_area.isEmpty() ? 1e9 : m_area.height();
    // Over or under its place first, then a column to either side, further
    // out each time: a text stays as near its mark as the others let it;
    // where none has room, the free place nearest its own.
    const double step = start.width() + 2 * gapAcross + 4;
    const int columns = m_area.isEmpty() ? 0 : int(std::ceil(m_area.width() / step));
    for (int k = 0; k <= columns; ++k) {
        for (int side : {1, -1}) {
            if (k == 0 && side < 0)
                continue;
            QRectF column = start.translated(side * k * step, 0);
            if (k > 0 && (column.left() < 0 || column.right() > m_area.width()))
                continue;
            for (bool way : {up, !up}) {
                QRectF box = column;
                if (moveClear(box, m_taken, way, height)) {
                    m_taken.append(box);
                    return box;
                }
            }
        }
    }
    // A crowded plot: the free place nearest the wanted one, wherever it is.
    QRectF nearest = start;
    double best = -1;
    for (double y = 0; y + start.height() <= height && !m_area.isEmpty(); y += 2) {
        for (double x = 0; x + start.width() <= m_area.width(); x += 4) {
            const QRectF box(QPointF(x, y), start.size());
            const double dx = x - start.left();
            const double dy = y - start.top();
            const double distance = dx * dx + 4 * dy * dy;
            if ((best < 0 || distance < best) && !firstCovered(box, m_taken)) {
                best = distance;
                nearest = box;
            }
        }
    }
    m_taken.append(nearest);
    return nearest;
}

QRectF PlotTextPlacement::textBox(const QFont &font, const QRectF &wanted, int flags,
                                  const QString &text)
{
    double width = 0;
    double height = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, font);
        layout.beginLayout();
        QTextLine shaped = layout.createLine();
        layout.endLayout();
        if (!shaped.isValid())
            continue;
        width = std::max(width, shaped.naturalTextWidth());
        height += shaped.height();
    }
    double left = wanted.left();
    if (flags & Qt::AlignRight)
        left = wanted.right() - width;
    else if (flags & Qt::AlignHCenter)
        left = wanted.center().x() - width / 2;
    double top = wanted.top();
    if (flags & Qt::AlignBottom)
        top = wanted.bottom() - height;
    else if (flags & Qt::AlignVCenter)
        top = wanted.center().y() - height / 2;
    return QRectF(left, top, width, height);
}

QRectF PlotTextPlacement::drawText(QPainter &painter, const QRectF &wanted, int flags,
                                   const QString &text, Direction first)
{
    const QTransform toPlot = painter.worldTransform();
    const QRectF placed =
        place(toPlot.mapRect(textBox(painter.font(), wanted, flags, text)), first);
    m_pending.append({placed, text, painter.font(), painter.pen(), flags});
    return toPlot.inverted().mapRect(placed);
}

void PlotTextPlacement::drawPlaced(QPainter &painter, const QRectF &box, const QString &text)
{
    m_pending.append({painter.worldTransform().mapRect(box), text, painter.font(), painter.pen(),
                      Qt::AlignLeft});
}

void PlotTextPlacement::paintPending(QPainter &painter)
{
    if (m_pending.isEmpty())
        return;
    painter.save();
    painter.resetTransform();
    for (const Pending &text : qAsConst(m_pending))
        paintBacking(painter, text.box);
    for (const Pending &text : qAsConst(m_pending)) {
        painter.setFont(text.font);
        painter.setPen(text.pen);
        painter.drawText(text.box, (text.flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                         text.text);
    }
    painter.restore();
    m_pending.clear();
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
    // Whole pixels and one more all round: a backing edge inside a pixel,
    // or along a glyph's edge, lets half a line show.
    painter.drawRect(QRectF(box.toAlignedRect().adjusted(-1, -1, 1, 1)));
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
