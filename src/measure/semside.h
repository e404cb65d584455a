#pragma once

#include <QVector>

// One side of an emission mask offset tested against its limit line. The
// points run in ascending frequency; the line goes straight from `lineFrom`
// before the first point to `lineTo` at the last, so point k of n is held to
// lineFrom + (lineTo - lineFrom) * k / n. A point passes when it lies on or
// under the line; the first point above it fails the side and ends the test.
// A side without points was not measured, and what was not measured never
// passes.
class SemSide
{
public:
    static SemSide evaluate(const QVector<double> &points, double lineFrom, double lineTo);

    bool measured = false;
    bool passed = false;
    // Points compared with the line.
    int examined = 0;
    // 1-based counter of the first point that holds the maximum; 0 when the
    // maximum is the first point or the run is empty.
    int peakPosition = 0;
    // dBm; 0 for an empty run.
    double peakLevel = 0.0;
};
