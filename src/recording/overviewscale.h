#pragma once

#include <QtGlobal>

// Where a sweep of the playback range lies across a strip of width w pixels
// (x = (sweep - start) * w / length) and which sweep lies under an x, in
// single precision as the strips draw. A range of length 0 or a strip
// without width puts every sweep at the left edge and reads every x as the
// range start.
class OverviewScale
{
public:
    OverviewScale(qint64 rangeStart, qint64 rangeLength, int width);

    float xOf(qint64 sweep) const;
    // The sweep under x, truncated towards the range start.
    qint64 sweepAt(double x) const;
    // The number of sweeps dx pixels span, unrounded.
    float sweepsIn(double dx) const;

private:
    qint64 m_start;
    float m_pixelsPerSweep = 0;
    float m_sweepsPerPixel = 0;
};
