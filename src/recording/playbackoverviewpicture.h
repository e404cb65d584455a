#pragma once

#include "recording/file/maxamptentry.h"

#include <QList>
#include <QPixmap>

class QPainter;
class QRect;

// The overview strip's filled curve of the maximum levels of the playback
// range, rendered once into a pixmap and drawn from it until it is marked
// out of date: a repaint then costs one pixmap draw.
class PlaybackOverviewPicture
{
public:
    static constexpr int Red = 209;
    static constexpr int Green = 135;
    static constexpr int Blue = 0;

    struct Range
    {
        qint64 start = 0;
        qint64 length = 0;
        double largest = 0;
        double smallest = 0;
    };

    void markOutOfDate() { m_outOfDate = true; }
    bool isOutOfDate() const { return m_outOfDate; }
    const QPixmap &pixmap() const { return m_pixmap; }

    // Renders the entries, those of the range, for a strip of the rectangle's size,
    // (0, 0) to (w, h). Levels run from the largest at the top to the smallest
    // at the bottom; when both are equal the curve is a level line at mid-height.
    void render(const QList<MaxAmptEntry> &entries, const Range &range, const QRect &strip);
    // The cached picture stretched over the rectangle, rendered first when out of date.
    void draw(QPainter *painter, const QList<MaxAmptEntry> &entries, const Range &range,
              const QRect &strip);

private:
    QPixmap m_pixmap;
    bool m_outOfDate = true;
};
