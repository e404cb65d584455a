#include "ui/display/plot/plotbackdrop.h"

#include "core/plot/plotgrid.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

bool PlotBackdrop::Key::operator==(const Key &other) const
{
    // On a linear axis the lines do not depend on the frequencies, so a pan
    // keeps the pixmap.
    const bool sameAxis =
        linearX == other.linearX && (linearX || (start == other.start && stop == other.stop &&
                                                 logFrequencies == other.logFrequencies));
    return sameAxis && size == other.size && pixelRatio == other.pixelRatio &&
           gridRect == other.gridRect && gridColour == other.gridColour;
}

void PlotBackdrop::paint(QPainter &painter, QWidget *widget, const QColor &gridColour,
                         const QRect &gridRect, bool linearX, double start, double stop,
                         const QVector<double> &logFrequencies)
{
    Key key;
    key.size = widget->size();
    key.pixelRatio = widget->devicePixelRatioF();
    key.gridRect = gridRect;
    key.gridColour = gridColour.rgba();
    key.linearX = linearX;
    if (!linearX) {
        key.start = start;
        key.stop = stop;
        key.logFrequencies = logFrequencies;
    }
    if (!m_valid || !(key == m_key)) {
        m_key = key;
        render(widget, gridColour);
    }
    // A paint held to a region of several rectangles (the bands a sweep
    // changed) copies each as a plain block: under a clip of many pieces
    // the painter blends the pixmap in line by line at several times the
    // cost of the copy.
    const QRegion exposed = paintedRegion(painter);
    if (exposed.rectCount() <= 1) {
        painter.drawPixmap(0, 0, m_pixmap);
        return;
    }
    const qreal ratio = m_pixmap.devicePixelRatio();
    for (const QRect &rect : exposed) {
        painter.setClipRect(rect);
        painter.drawPixmap(rect, m_pixmap,
                           QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                                  rect.height() * ratio));
    }
    painter.setClipping(false);
}

QRegion PlotBackdrop::paintedRegion(const QPainter &painter)
{
    // The region of the paint under way, in the painter's coordinates.
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform toDevice = painter.deviceTransform();
    if (!engine || painter.hasClipping() || toDevice.type() > QTransform::TxTranslate)
        return QRegion();
    return engine->systemClip().translated(-qRound(toDevice.dx()), -qRound(toDevice.dy()));
}

void PlotBackdrop::render(QWidget *widget, const QColor &gridColour)
{
    QImage image(m_key.size * m_key.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_key.pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QStyleOption option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
    gridLineDraw(painter, gridColour, m_key.gridRect, m_key.linearX, m_key.start, m_key.stop,
                 m_key.logFrequencies);
    painter.end();
    m_opaque = isOpaque(image);
    // Without an alpha channel the copy onto the screen is a plain copy
    // instead of a blend.
    m_pixmap = QPixmap::fromImage(m_opaque ? image.convertToFormat(QImage::Format_RGB32) : image);
    m_valid = true;
    ++m_renders;
}

bool PlotBackdrop::isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}
