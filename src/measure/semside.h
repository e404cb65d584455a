#pragma once

#include <QVector>

// One side of an emission mask offset tested against its limit line. The
// points run in ascending frequency; the line goes straight from `lineFrom`
// at the side's lower edge to `lineTo` at its upper edge, and each point is
// held to the line where it lies: point k (0-based) sits at
// firstPosition + k * positionStep of the side's width. A point passes when
// it lies on or under the line; the first point above it fails the side and
// ends the test. A side without points was not measured, and what was not
// measured never passes.
class SemSide
{
public:
    static SemSide evaluate(const QVector<double> &points, double firstPosition,
                            double positionStep, double lineFrom, double lineTo);

    bool measured = false;
    bool passed = false;
    // Points compared with the line.
    int examined = 0;
    // Index of the first point that holds the maximum; 0 for an empty run.
    int peakIndex = 0;
    // dBm; 0 for an empty run.
    double peakLevel = 0.0;
};
