#include "model/trace/columnbands.h"

#include <algorithm>
#include <climits>

void ColumnBands::reset(int width)
{
    m_width = std::max(0, width);
    const int bands = (m_width + BandWidth - 1) / BandWidth;
    m_top.fill(INT_MAX, bands);
    m_bottom.fill(INT_MIN, bands);
}

void ColumnBands::addRect(const QRect &rect)
{
    if (!rect.isEmpty())
        addRun(rect.left(), rect.right(), rect.top(), rect.bottom());
}

bool ColumnBands::isEmpty() const
{
    return std::all_of(m_top.cbegin(), m_top.cend(), [](int top) { return top == INT_MAX; });
}

QRegion ColumnBands::region(int margin) const
{
    // The rows are widened to a coarse grid: a region splits its rectangles
    // at every top and bottom of any of them, and a painter clipped to it
    // works through each piece.
    constexpr int RowGrid = 16;
    const auto down = [](int row) { return row >= 0 ? row / RowGrid * RowGrid : -((-row + RowGrid - 1) / RowGrid * RowGrid); };
    QRegion area;
    for (int band = 0; band < m_top.size(); ++band) {
        if (m_top[band] > m_bottom[band])
            continue;
        area += QRect(QPoint(band * BandWidth - margin, down(m_top[band] - margin)),
                      QPoint(std::min(m_width, (band + 1) * BandWidth) - 1 + margin,
                             down(m_bottom[band] + margin) + RowGrid - 1));
    }
    return area;
}
