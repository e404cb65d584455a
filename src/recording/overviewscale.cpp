/*
 * Converts between sweeps and strip pixels with two factors fixed at construction: 1000 sweeps on
 * 500 pixels give 0.5 and 2.
 */
#include "recording/overviewscale.h"

OverviewScale::OverviewScale(qint64 rangeStart, qint64 rangeLength, int width) : m_start(rangeStart)
{
    if (rangeLength > 0 && width > 0) {
        m_pixelsPerSweep = float(width) / float(rangeLength);
        m_sweepsPerPixel = float(rangeLength) / float(width);
    }
}

float OverviewScale::xOf(qint64 sweep) const
{
    // Subtracting as integers first keeps large sweep numbers from losing precision in the float.
    return float(sweep - m_start) * m_pixelsPerSweep;
}

qint64 OverviewScale::sweepAt(double x) const
{
    return m_start + qint64(sweepsIn(x));
}

float OverviewScale::sweepsIn(double dx) const
{
    return float(dx) * m_sweepsPerPixel;
}
