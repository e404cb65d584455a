#pragma once

// Where the points of one sweep of the emission mask lie: point i of n at
// start + i / (n - 1) of the span, as the instrument places them. Both sides
// of an offset are taken through it, so a symmetric emission reads the same
// on either side of the carrier. Frequencies in Hz.
class SemSweepAxis
{
public:
    // A run of points by index; no points when count is 0.
    struct Run
    {
        int first = 0;
        int count = 0;
    };

    SemSweepAxis(double startHz, double spanHz, int points);

    // Hz between two neighbouring points; 0 with fewer than two points.
    double spacing() const { return m_spacing; }
    double frequencyOf(double index) const { return m_start + index * m_spacing; }
    // The fractional index of a frequency; NaN without a spacing.
    double indexOf(double hz) const;
    // The points from lowHz to highHz, both edges included; a point a hair
    // off an edge through rounding counts as on it.
    Run pointsWithin(double lowHz, double highHz) const;

private:
    double m_start = 0.0;
    double m_spacing = 0.0;
    int m_points = 0;
};
