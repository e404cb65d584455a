#include "model/trace/columnrunfill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A clip split into more rectangles than this per column is rare (a window
// under many others) and is left to QPainter rather than split up.
constexpr int MaxClipRectsPerColumn = 16;

bool isStorableFormat(QImage::Format format)
{
    // With an opaque colour the stored word is the same in all three.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The whole-pixel shift of the painter to its device, if that is all it does.
bool wholePixelShift(const QTransform &transform, QPoint *shift)
{
    if (transform.type() > QTransform::TxTranslate)
        return false;
    const double dx = transform.dx();
    const double dy = transform.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy))
        return false;
    *shift = QPoint(int(dx), int(dy));
    return true;
}

void storeColumn(uchar *bits, qsizetype stride, int x, int top, int bottom, quint32 pixel)
{
    uchar *line = bits + qsizetype(top) * stride + qsizetype(x) * 4;
    for (int y = top; y <= bottom; ++y, line += stride)
        *reinterpret_cast<quint32 *>(line) = pixel;
}

} // namespace

bool ColumnRunFill::fill(QPainter &painter, const QVector<QRect> &runs, const QColor &colour)
{
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    QPoint shift;
    const bool storable =
        device && engine->type() == QPaintEngine::Raster &&
        device->devType() == QInternal::Image && colour.alpha() == 255 &&
        painter.opacity() >= 1.0 && !painter.hasClipping() &&
        (painter.compositionMode() == QPainter::CompositionMode_SourceOver ||
         painter.compositionMode() == QPainter::CompositionMode_Source) &&
        wholePixelShift(painter.deviceTransform(), &shift);
    auto *image = storable ? static_cast<QImage *>(device) : nullptr;
    if (!image || !isStorableFormat(image->format()) || image->isNull()) {
        painter.drawRects(runs.constData(), runs.size());
        return false;
    }
    // What the painter may touch, in the image's pixels: a widget's paint
    // is held to the region being repainted.
    const QRect imageRect = image->rect();
    const QRegion systemClip = engine->systemClip();
    const QRegion clip = systemClip.isEmpty() ? QRegion(imageRect) : systemClip & imageRect;
    if (clip.isEmpty())
        return true;
    // Written through the engine's own buffer: bits() could detach the
    // image from it and lose the pixels.
    uchar *bits = const_cast<uchar *>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const quint32 pixel = colour.rgba();
    if (clip.rectCount() == 1) {
        m_clipBounds = clip.boundingRect();
        storeRuns(bits, stride, runs, shift, pixel);
        return true;
    }
    const QVector<QRect> clipRects(clip.begin(), clip.end());
    buildColumnClip(clipRects, imageRect.width());
    if (m_columnFirst.isEmpty()) {
        painter.drawRects(runs.constData(), runs.size());
        return false;
    }
    storeClippedRuns(bits, stride, runs, shift, pixel);
    return true;
}

void ColumnRunFill::buildColumnClip(const QVector<QRect> &clip, int width)
{
    m_clipBounds = QRect();
    m_columnFirst.fill(0, width + 1);
    for (const QRect &r : clip) {
        m_clipBounds |= r;
        for (int x = r.left(); x <= r.right(); ++x)
            ++m_columnFirst[x + 1];
    }
    for (int x = 0; x < width; ++x) {
        if (m_columnFirst[x + 1] > MaxClipRectsPerColumn) {
            m_columnFirst.clear();
            return;
        }
        m_columnFirst[x + 1] += m_columnFirst[x];
    }
    m_columnRows.resize(m_columnFirst[width]);
    QVector<int> next(m_columnFirst.cbegin(), m_columnFirst.cend() - 1);
    // A region lists its rectangles from the top band down, so each
    // column's intervals come out in order.
    for (const QRect &r : clip) {
        for (int x = r.left(); x <= r.right(); ++x)
            m_columnRows[next[x]++] = qMakePair(r.top(), r.bottom());
    }
}

void ColumnRunFill::storeRuns(uchar *bits, qsizetype stride, const QVector<QRect> &runs,
                              QPoint shift, quint32 pixel) const
{
    const QRect bounds = m_clipBounds;
    for (const QRect &run : runs) {
        const QRect r = run.normalized().translated(shift) & bounds;
        for (int x = r.left(); x <= r.right(); ++x)
            storeColumn(bits, stride, x, r.top(), r.bottom(), pixel);
    }
}

void ColumnRunFill::storeClippedRuns(uchar *bits, qsizetype stride, const QVector<QRect> &runs,
                                     QPoint shift, quint32 pixel) const
{
    const QRect bounds = m_clipBounds;
    for (const QRect &run : runs) {
        const QRect r = run.normalized().translated(shift) & bounds;
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int i = m_columnFirst[x]; i < m_columnFirst[x + 1]; ++i) {
                const int top = std::max(r.top(), m_columnRows[i].first);
                const int bottom = std::min(r.bottom(), m_columnRows[i].second);
                if (top <= bottom)
                    storeColumn(bits, stride, x, top, bottom, pixel);
            }
        }
    }
}
