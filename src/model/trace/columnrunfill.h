#pragma once

#include <QColor>
#include <QRect>
#include <QVector>

class QPainter;

// Fills a curve's one-pixel-wide column runs (TraceColumnSpans) with an
// opaque colour. QPainter fills each row of a run through a call of its
// own, and a dense trace is hundreds of thousands of such rows a frame, so
// where the painter draws on a 32-bit image with no more than a whole-pixel
// shift, the pixels are stored straight into the image, clipped to what the
// painter may touch. Anything else (a recording, a scaled or clipped
// painter, a translucent colour) is left to QPainter::drawRects, which
// gives the same pixels.
class ColumnRunFill
{
public:
    // runs: normalized, relative to the painter's coordinates; true when they were
    // stored directly, false when QPainter drew them.
    static bool fill(QPainter &painter, const QVector<QRect> &runs, const QColor &colour);

private:
    static void storeRuns(uchar *bits, qsizetype stride, const QVector<QRect> &runs, QPoint shift,
                   const QRect &bounds, quint32 pixel);
};
