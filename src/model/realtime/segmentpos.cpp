#include "model/realtime/segmentpos.h"

#include <algorithm>

void SegmentPos::normaliseFromIndex(const SegmentLayout &layout)
{
    if (layout.total() == 0)
        return;
    index = std::clamp<qint64>(index, 0, layout.total() - 1);
    // The last segment whose start is not beyond the index; empty segments
    // share their start with the next one and are passed over.
    int s = 0;
    while (s + 1 < layout.segmentCount() && layout.start(s + 1) <= index)
        ++s;
    segment = s;
    offset = int(index - layout.start(s));
}

void SegmentPos::normaliseFromSegment(const SegmentLayout &layout)
{
    if (layout.segmentCount() == 0)
        return;
    segment = std::clamp(segment, 0, layout.segmentCount() - 1);
    const int count = layout.count(segment);
    if (offset >= count)
        offset = count - 1;
    if (offset < 0)
        offset = 0;
    index = layout.start(segment) + offset;
}

SegmentPos SegmentPos::fromIndex(const SegmentLayout &layout, qint64 index)
{
    SegmentPos pos;
    pos.index = index;
    pos.normaliseFromIndex(layout);
    return pos;
}

SegmentPos SegmentPos::fromSegment(const SegmentLayout &layout, int segment, int offset)
{
    SegmentPos pos;
    pos.segment = segment;
    pos.offset = offset;
    pos.normaliseFromSegment(layout);
    return pos;
}
