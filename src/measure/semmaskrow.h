#pragma once

#include <QVector>

#include <array>

// One row of a standard's emission mask table: the segments it writes into
// the offsets and the on switches of offsets 0..4. Frequencies in Hz, levels
// in dBm (absolute limits) or dB (relative limits).
struct SemMaskRow
{
    static constexpr int OffsetCount = 5;

    // A level fixed by the table, or counted from the reference channel's
    // total power P when the mask is built (P − 56 is value −56 with
    // fromTotalPower set).
    struct Level
    {
        double value = 0.0;
        bool fromTotalPower = false;

        double resolved(double totalPower) const
        {
            return fromTotalPower ? totalPower + value : value;
        }
    };

    // The limit line of one kind at a segment's two edges. A table that
    // does not set this kind leaves it unwritten, and the offset keeps the
    // limits it had.
    struct Limits
    {
        bool written = false;
        Level start;
        Level stop;
    };

    // One offset as the table sets it: distance of its edges from the
    // centre and the index of its RBW in the mask's RBW list.
    struct Segment
    {
        int offset = 0;
        double start = 0.0;
        double stop = 0.0;
        int rbwIndex = 0;
        Limits absolute;
        Limits relative;
    };

    // The reference channel as the row sets it: IBW, channel span and
    // channel RBW. Zero where the table sets the channel apart from its rows
    // (3GPP) or leaves the RBW alone.
    struct Channel
    {
        double ibw = 0.0;
        double span = 0.0;
        double rbw = 0.0;
    };

    Channel channel;
    QVector<Segment> segments;
    std::array<bool, OffsetCount> on{};
};
