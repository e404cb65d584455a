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

// Calls store(x, top, bottom) for each column of each run, shifted into
// the image and cut to `bounds`; in plain integers, as this runs for every
// column of every trace of every frame.
template <typename Store>
void forEachColumn(const QVector<QRect> &runs, QPoint shift, const QRect &bounds, Store store)
{
    const int left = bounds.left();
    const int right = bounds.right();
    const int top = bounds.top();
    const int bottom = bounds.bottom();
    for (const QRect &run : runs) {
        const int x0 = std::max(run.left() + shift.x(), left);
        const int x1 = std::min(run.right() + shift.x(), right);
        const int y0 = std::max(run.top() + shift.y(), top);
        const int y1 = std::min(run.bottom() + shift.y(), bottom);
        if (y0 > y1)
            continue;
        for (int x = x0; x <= x1; ++x)
            store(x, y0, y1);
    }
}

// A clip of several rectangles split into columns: per column the row
// intervals it lets through, top to bottom, touching ones joined. A region
// keeps its rectangles in bands of rows, so a column crosses as many
// rectangles as the region has bands; joined, they are one or two.
class ColumnClip
{
public:
    // False when a column keeps more intervals than is worth splitting.
    bool build(const QRegion &clip, int width)
    {
        if (clip == m_region && m_width == width)
            return m_usable;
        m_region = clip;
        m_width = width;
        m_first.fill(0, width + 1);
        for (const QRect &r : clip) {
            for (int x = r.left(); x <= r.right(); ++x)
                ++m_first[x + 1];
        }
        for (int x = 0; x < width; ++x)
            m_first[x + 1] += m_first[x];
        m_rows.resize(m_first[width]);
        m_count.fill(0, width);
        for (const QRect &r : clip) {
            for (int x = r.left(); x <= r.right(); ++x) {
                QPair<int, int> *rows = m_rows.data() + m_first[x];
                int &count = m_count[x];
                if (count > 0 && rows[count - 1].second + 1 >= r.top())
                    rows[count - 1].second = std::max(rows[count - 1].second, r.bottom());
                else
                    rows[count++] = qMakePair(r.top(), r.bottom());
            }
        }
        m_usable = std::all_of(m_count.cbegin(), m_count.cend(),
                               [](int count) { return count <= MaxClipRectsPerColumn; });
        return m_usable;
    }

    void store(uchar *bits, qsizetype stride, int x, int top, int bottom, quint32 pixel) const
    {
        const QPair<int, int> *rows = m_rows.constData() + m_first[x];
        for (int i = 0; i < m_count[x]; ++i) {
            const int from = std::max(top, rows[i].first);
            const int to = std::min(bottom, rows[i].second);
            if (from <= to)
                storeColumn(bits, stride, x, from, to, pixel);
        }
    }

private:
    QRegion m_region;
    int m_width = -1;
    bool m_usable = false;
    QVector<int> m_first;
    QVector<int> m_count;
    QVector<QPair<int, int>> m_rows;
};

// The traces of one paint share its clip: it is split once.
ColumnClip &lastColumnClip()
{
    static thread_local ColumnClip clip;
    return clip;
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
        storeRuns(bits, stride, runs, shift, clip.boundingRect(), pixel);
        return true;
    }
    ColumnClip &columns = lastColumnClip();
    if (!columns.build(clip, imageRect.width())) {
        painter.drawRects(runs.constData(), runs.size());
        return false;
    }
    forEachColumn(runs, shift, clip.boundingRect(), [&](int x, int top, int bottom) {
        columns.store(bits, stride, x, top, bottom, pixel);
    });
    return true;
}

void ColumnRunFill::storeRuns(uchar *bits, qsizetype stride, const QVector<QRect> &runs,
                              QPoint shift, const QRect &bounds, quint32 pixel)
{
    forEachColumn(runs, shift, bounds, [&](int x, int top, int bottom) {
        storeColumn(bits, stride, x, top, bottom, pixel);
    });
}
