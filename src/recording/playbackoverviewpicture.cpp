/*
 * Turns the maximum levels into a filled curve on a transparent pixmap, which draw paints from
 * until the out-of-date flag makes it call render again.
 */
#include "recording/playbackoverviewpicture.h"

#include "recording/overviewscale.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

void PlaybackOverviewPicture::render(const QList<MaxAmptEntry> &entries, const Range &range,
                                     const QRect &strip)
{
    // QRect's right and bottom are inclusive, so w and h are the last column and row: a strip 100
    // pixels wide gives w = 99 and a pixmap w + 1 = 100 wide.
    const int w = strip.right() - strip.left();
    const int h = strip.bottom() - strip.top();
    m_pixmap = QPixmap(qMax(w + 1, 1), qMax(h + 1, 1));
    m_pixmap.fill(Qt::transparent);

    const OverviewScale scale(range.start, range.length, w);
    const float span = float(range.largest - range.smallest);
    // A zero span must not reach the division. With largest 10, smallest -90 and h 50 the scale is
    // 0.5, so a level of -10 lands at y = 10.
    const float levelScale = span > 0 ? float(h) / span : 0.0f;
    const float flatY = float(h) / 2.0f;

    QPolygonF outline;
    outline.reserve(entries.size() + 2);
    // Below the bottom row, so that the outline's closing edge stays out of sight.
    outline << QPointF(0, h + 2);
    for (const MaxAmptEntry &entry : entries) {
        const float y = span > 0 ? float(range.largest - entry.maxLevel) * levelScale : flatY;
        outline << QPointF(scale.xOf(entry.sweepNumber), y);
    }
    outline << QPointF(w, h + 2);

    QPainter painter(&m_pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Red, Green, Blue, 200), 1));
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(Red, Green, Blue, 200));
    fill.setColorAt(1, QColor(Red, Green, Blue, 50));
    painter.setBrush(fill);
    painter.drawPolygon(outline, Qt::OddEvenFill);
}

void PlaybackOverviewPicture::draw(QPainter *painter, const QList<MaxAmptEntry> &entries,
                                   const Range &range, const QRect &strip)
{
    if (m_outOfDate) {
        m_outOfDate = false;
        render(entries, range, strip);
    }
    const int w = strip.right() - strip.left();
    const int h = strip.bottom() - strip.top();
    // Only the strip's size counts here; the picture goes to the painter's origin.
    painter->drawPixmap(QRect(0, 0, w + 1, h + 1), m_pixmap);
}
