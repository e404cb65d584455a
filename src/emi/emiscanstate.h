#pragma once

#include "emi/segmentstaterecord.h"

#include <QtGlobal>

#include <cstddef>

// The scan table as the user preset block stores it, byte for byte (8312
// bytes, little-endian; part of the "*.user" file format). The owner of the
// image sets the name capacity and puts the segment capacity into the
// segment count before saving; the save replaces the count by the number
// of segments written.
struct EMIScanState
{
    static constexpr int nameSize = 300;
    static constexpr int segmentCapacity = 100;

    qint32 nameCapacity = nameSize;
    char name[nameSize] = {}; // UTF-8 path of the test standard, NUL-terminated
    qint32 currentSegment = 0;
    qint32 segmentCount = segmentCapacity;
    SegmentStateRecord segments[segmentCapacity];
};

static_assert(sizeof(EMIScanState) == 8312, "stored byte for byte in user presets");
static_assert(offsetof(EMIScanState, currentSegment) == 304 &&
                  offsetof(EMIScanState, segmentCount) == 308 &&
                  offsetof(EMIScanState, segments) == 312,
              "stored byte for byte in user presets");
