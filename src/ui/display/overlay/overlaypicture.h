#pragma once

#include <QPicture>
#include <QRect>

#include <functional>

class QPainter;

// The last picture an overlay drew, kept as drawing commands to tell a
// changed picture from an unchanged one. Only an overlay whose key of
// inputs does not cover all its paint reads (the EMI receiver's, with its
// signal marks, limit numbers and band traces) records, on the ticks the
// key calls unchanged; every other overlay learns of a change from its key
// alone. The paint itself draws anew rather than replaying the recording:
// a replay first checksums the whole recording, which costs more than the
// drawing it saves.
class OverlayPicture
{
public:
    // Records what `paint` draws for an overlay at `geometry`; true when
    // that differs from the picture kept, which it then replaces.
    bool record(const QRect &geometry, const std::function<void(QPainter &)> &paint);
    // A recording is only shown at the geometry it was made at.
    bool fits(const QRect &geometry) const { return m_valid && m_rect == geometry; }
    void invalidate() { m_valid = false; }
    qint64 recordings() const { return m_recordings; }

private:
    QPicture m_picture;
    QRect m_rect;
    bool m_valid = false;
    qint64 m_recordings = 0;
};
