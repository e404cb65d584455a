#pragma once

#include <QVector>

// The points of one segment of one trace, in dBm. Points no block has reached
// yet hold the no-data level.
struct SegmentBuffer
{
    static constexpr double noData = -180.0;

    SegmentBuffer() = default;
    SegmentBuffer(int segment, int pointCount)
        : segment(segment), points(pointCount > 0 ? pointCount : 0, noData)
    {
    }

    int segment = 0;
    QVector<double> points;
};
