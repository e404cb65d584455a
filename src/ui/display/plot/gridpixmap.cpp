/*
 * Caches the grid lines as a transparent pixmap and copies it onto the plot, redrawing it only
 * when an input that shapes the lines has changed.
 */
#include "ui/display/plot/gridpixmap.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"

#include <QPainter>

void GridPixmap::draw(QPainter &painter, const QColor &colour, const QRect &rect, bool linearX,
                      double start, double stop)
{
    // The pixmap covers the plot from its origin, since the lines are
    // placed from there whatever the rectangle's corner.
    const QSize size(rect.right() + 2, rect.bottom() + 2);
    // QRect::right() is left + width - 1, so a grid 800 wide starting at 0 gives a pixmap 801
    // wide. An empty result is never painted on.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // The frequency ends count only on a logarithmic axis, so retuning a linear plot reuses the
    // pixmap.
    const bool logChanged = !linearX && (start != m_start || stop != m_stop);
    if (m_pixmap.size() != size || colour != m_colour || rect != m_rect || linearX != m_linear
        || logChanged || DeviceLimits::logGridFrequencies.size() != m_gridListSize) {
        m_pixmap = QPixmap(size);
        m_pixmap.fill(Qt::transparent);
        QPainter grid(&m_pixmap);
        grid.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        gridLineDraw(grid, colour, rect, linearX, start, stop, DeviceLimits::logGridFrequencies);
        m_colour = colour;
        m_rect = rect;
        m_linear = linearX;
        m_start = start;
        m_stop = stop;
        m_gridListSize = DeviceLimits::logGridFrequencies.size();
        ++m_rebuilds;
    }
    painter.drawPixmap(0, 0, m_pixmap);
}
