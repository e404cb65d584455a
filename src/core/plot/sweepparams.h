#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the sweep settings. The plot helpers read the sweep time, the
// width of the x axis in zero span (x values are then times in ns). Stored
// byte for byte in the user preset block (24 bytes, spare bytes zero).
struct SweepParams
{
    bool timeAuto = false;
    quint8 spare1[7] = {};
    double time = 0.0; // ns
    bool single = false;
    quint8 spare17[7] = {};
};

static_assert(sizeof(SweepParams) == 24, "SweepParams is stored byte for byte");
static_assert(offsetof(SweepParams, time) == 8, "SweepParams layout");
static_assert(offsetof(SweepParams, single) == 16, "SweepParams layout");
