#pragma once

#include <QPair>
#include <QVector>

// Channel powers of a trace. Channels are ranges of trace points one channel
// spacing wide; their centres lie two spacings apart, starting from the
// channel centre and going both ways across the trace. The trace becomes
// the list "p0, m, p1, m, ...": each channel's power followed by the
// smallest of them, so that every second point draws the floor between
// the channels.
class ChannelPowers
{
public:
    struct Axis
    {
        double start = 0;   // Hz, the first point
        double span = 0;    // Hz, first to last point
        double rbw = 0;     // Hz
        double centre = 0;  // Hz, the centre of one channel
        double spacing = 0; // Hz, the width of a channel
    };
    using Range = QPair<int, int>; // first and last point, both included

    // The point ranges of the channels in increasing order; empty when the
    // axis has no width or the trace fewer than two points.
    static QVector<Range> ranges(int pointCount, const Axis &axis);
    // Replaces the points by the channel powers; leaves them as they are
    // when no channel is formed.
    static void apply(QVector<double> &points, const Axis &axis);
};
