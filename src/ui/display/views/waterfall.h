#pragma once

#include <QImage>
#include <QRgb>

#include <cstddef>

class QPainter;
class QPoint;

// The picture of a spectrogram: the newest line on top, older lines below,
// one pixel row each. The rows sit in a ring, so a new line costs one row
// written in place and nothing is moved; painting puts the ring's two parts
// one under the other. It keeps at most height - 1 lines.
class Waterfall
{
public:
    // An empty picture of that size; sizes below 1 keep no line at all.
    void reset(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Lines added since the last reset, at most the height.
    int lineCount() const { return m_lineCount; }
    // The memory of the ring of rows.
    size_t heldBytes() const { return size_t(m_ring.sizeInBytes()); }
    // Lines shown, at most height - 1.
    int visibleLines() const;

    // The row of a new top line, `width` pixels to be written by the caller;
    // null when the picture holds no line.
    QRgb *addLine();
    // The pixel of column x in the line `age` rows below the top (0 newest).
    QRgb pixel(int x, int age) const;

    // The visible lines at topLeft, newest on top.
    void draw(QPainter &painter, const QPoint &topLeft) const;
    // The visible lines as one image, newest on top.
    QImage toImage() const;

private:
    int capacity() const { return m_ring.height(); }

    QImage m_ring;
    int m_width = 0;
    int m_height = 0;
    int m_lineCount = 0;
    int m_head = 0; // ring row of the newest line
};
