#pragma once

#include "core/plot/limitpoint.h"

#include <QtGlobal>

#include <cstddef>

// The saved form of an editable point line inside the user preset block
// (3208 bytes, part of the "*.user" file format). At most `maxPoints` points
// are stored; slots behind the stored points keep whatever they held.
struct LimitLineState
{
    static constexpr int maxPoints = 100;

    qint32 pointCount = 0; // the line's full count, which may exceed maxPoints
    qint32 selectedRow = 0;
    LimitPoint points[maxPoints];

    LimitLineState()
    {
        for (LimitPoint &p : points) {
            p.state = 1;
            p.number = 1;
        }
    }
};

static_assert(sizeof(LimitPoint) == 32, "a stored point is 32 bytes");
static_assert(offsetof(LimitPoint, number) == 4 && offsetof(LimitPoint, frequency) == 8
                  && offsetof(LimitPoint, factor) == 24,
              "stored byte for byte in user presets");
static_assert(sizeof(LimitLineState) == 3208, "stored byte for byte in user presets");
static_assert(offsetof(LimitLineState, points) == 8, "stored byte for byte in user presets");
