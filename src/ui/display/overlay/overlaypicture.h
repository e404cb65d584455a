#pragma once

#include <QPicture>
#include <QRect>

#include <functional>

class QPaintDevice;
class QPainter;

// The last picture an overlay drew, kept as drawing commands. Recording
// costs a fraction of painting: an overlay records on every tick of its
// clock and paints only when the new recording differs from the last, so
// an unchanged display (a single sweep that has ended, no instrument)
// costs no painting at all.
class OverlayPicture
{
public:
    // Records what `paint` draws for an overlay at `geometry`; true when
    // that differs from the picture kept, which it then replaces.
    bool record(const QRect &geometry, const std::function<void(QPainter &)> &paint);
    // A recording is only shown at the geometry it was made at.
    bool fits(const QRect &geometry) const { return m_valid && m_rect == geometry; }
    // A recording replays exactly only on a device of its own resolution:
    // on any other, drawing commands are rescaled and text is not. The
    // screen has it; a picture taken of another resolution is painted anew.
    bool playsExactlyOn(const QPaintDevice *device) const;
    void play(QPainter &painter) const;
    void invalidate() { m_valid = false; }
    qint64 recordings() const { return m_recordings; }

private:
    QPicture m_picture;
    QRect m_rect;
    bool m_valid = false;
    qint64 m_recordings = 0;
};
