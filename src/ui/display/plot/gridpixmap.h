#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

// The graticule of one plot, drawn once into a transparent pixmap and
// reused until its size, axis or colour changes: a plot repaints many
// times a second while its grid changes only with the settings.
class GridPixmap
{
public:
    // rect: the grid's extent in plot coordinates; the lines are placed
    // from the plot's origin, as gridLineDraw places them.
    void draw(QPainter &painter, const QColor &colour, const QRect &rect, bool linearX,
              double start, double stop);
    int rebuildCount() const { return m_rebuilds; }

private:
    QPixmap m_pixmap;
    QColor m_colour;
    QRect m_rect;
    bool m_linear = true;
    double m_start = 0.0;
    double m_stop = 0.0;
    int m_gridListSize = -1;
    int m_rebuilds = 0;
};
