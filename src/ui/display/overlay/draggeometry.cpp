/*
 * Turns pointer positions into whole pixels, marker hits, pan values and cursors for the overlays,
 * keeping no state between calls.
 */
#include "ui/display/overlay/draggeometry.h"

#include "ui/display/overlay/dragstep.h"

#include <QRectF>
#include <cmath>

QPointF DragGeometry::wholePixel(const QPointF &pos)
{
    // Unlike std::round, which sends halves away from zero, this takes -2.5 to -2 and 2.5 to 3.
    return QPointF(std::floor(pos.x() + 0.5), std::floor(pos.y() + 0.5));
}

bool DragGeometry::inMarkerBox(const QPointF &markerPos, const QPointF &pos)
{
    const QRectF box(markerPos.x() - markerReach, markerPos.y() - markerReach, 2 * markerReach,
                     2 * markerReach);
    // QRectF::contains counts the right and bottom edges as inside.
    return box.contains(pos);
}

double DragGeometry::panCenter(double pressCenter, double centerStep, double dx, int width)
{
    if (width <= 0)
        return pressCenter;
    // With a step of 2, dragging 50 of 500 pixels to the right lowers the centre by 10 * 2 * 50 /
    // 500 = 2.
    return pressCenter - 10.0 * centerStep * dx / width;
}

double DragGeometry::panRefLevel(double pressRefLevel, double scaleDiv, double dy, int height)
{
    if (height <= 0)
        return pressRefLevel;
    // Widget y grows downwards, so the plus sign makes a downward drag raise the level.
    return pressRefLevel + 10.0 * scaleDiv * dy / height;
}

Qt::CursorShape DragGeometry::cursorFor(int kind)
{
    switch (kind) {
    case DragStep::DeltaReference:
    case DragStep::LimitPoint:
    case DragStep::AcprBand:
    case DragStep::EmiLimitPoint:
        return Qt::SizeAllCursor;
    case DragStep::MarkerPoint:
    case DragStep::WindowFrequencyLine:
    case DragStep::ChannelEdge:
    case DragStep::AcprEdge:
    case DragStep::MeterLine:
        return Qt::SizeHorCursor;
    case DragStep::WindowLevelLine:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}
