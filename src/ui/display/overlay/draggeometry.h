#pragma once

#include <QPointF>
#include <Qt>

// The arithmetic of the plot mouse: pointer positions in whole pixels, the
// grab box around a marker, the pan that makes the content follow the
// pointer, and the cursor of each drag kind. Pure functions, so the numbers
// are tested without a widget.
class DragGeometry
{
public:
    // Half the side of the square a marker point or reference point is
    // grabbed in.
    static constexpr double markerReach = 20.0;
    // Half the width of the band around the EMI meter line.
    static constexpr double meterLineReach = 20.0;

    // Each coordinate to the nearest integer; an exact half goes up, also
    // below zero, so a pointer on a pixel's edge always lands on the same side.
    static QPointF wholePixel(const QPointF &pos);
    // Edges included: 20 pixels off still grabs, 21 does not.
    static bool inMarkerBox(const QPointF &markerPos, const QPointF &pos);

    // Dragging over the full width shifts the centre by ten centre steps,
    // over the full height the reference level by ten divisions; a drag to
    // the right lowers the centre so the spectrum follows the pointer.
    static double panCenter(double pressCenter, double centerStep, double dx, int width);
    static double panRefLevel(double pressRefLevel, double scaleDiv, double dy, int height);

    static Qt::CursorShape cursorFor(int kind);
};
