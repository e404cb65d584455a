#pragma once

// Snapshot of the sweep settings that the plot helpers read.
struct SweepParams
{
    double sweepTime = 0.0; // s; the width of the x axis in zero span
};
