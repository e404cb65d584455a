#pragma once

#include <QRect>
#include <QRegion>
#include <QVector>

#include <algorithm>

// The rows a picture of curves touches in each band of a plot's columns:
// where a new sweep can change a pixel. A repaint held to these bands, of
// the picture on screen and of the next, redraws every pixel that changes
// and copies only a fraction of what lies under the curves.
class ColumnBands
{
public:
    static constexpr int BandWidth = 32;

    // Forgets everything gathered, for a plot `width` pixels wide.
    void reset(int width);
    // Columns x0..x1 and rows top..bottom, both ends included, relative to
    // the plot; clamped to its width.
    void addRun(int x0, int x1, int top, int bottom)
    {
        if (x1 < x0)
            std::swap(x0, x1);
        if (bottom < top)
            std::swap(top, bottom);
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_width - 1);
        for (int band = x0 / BandWidth; x0 <= x1 && band <= x1 / BandWidth; ++band) {
            m_top[band] = std::min(m_top[band], top);
            m_bottom[band] = std::max(m_bottom[band], bottom);
        }
    }
    void addRect(const QRect &rect);
    bool isEmpty() const;
    // The bands as rectangles grown by `margin` pixels on every side.
    QRegion region(int margin) const;

private:
    int m_width = 0;
    QVector<int> m_top;
    QVector<int> m_bottom;
};
