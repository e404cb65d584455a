#pragma once

#include "model/realtime/segmentlayout.h"

#include <QtGlobal>

// A position in a sweep, held both as an index over all segments and as a
// segment with an offset in it; the normalisations keep the two in step with
// a layout.
struct SegmentPos
{
    qint64 index = 0;
    int segment = 0;
    int offset = 0;

    // Clamps `index` into the sweep and derives segment and offset; nothing
    // changes on an empty layout.
    void normaliseFromIndex(const SegmentLayout &layout);
    // Clamps segment and offset into the layout and derives `index`; nothing
    // changes on a layout without segments.
    void normaliseFromSegment(const SegmentLayout &layout);

    static SegmentPos fromIndex(const SegmentLayout &layout, qint64 index);
    static SegmentPos fromSegment(const SegmentLayout &layout, int segment, int offset);

    bool operator<(const SegmentPos &other) const { return index < other.index; }
    bool operator<=(const SegmentPos &other) const { return index <= other.index; }
    bool operator==(const SegmentPos &other) const { return index == other.index; }
};
