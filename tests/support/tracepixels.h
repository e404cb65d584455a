#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QStringList>
#include <QVector>

// Reading a drawn trace back from a picture of the plot.

// The sum of the channel differences: 0 for the same colour, 765 at most.
int colourDistance(const QColor &a, const QColor &b);

// The colour most pixels of the picture have: the plot's background.
QRgb mostCommonColour(const QImage &image);

// Whether a pixel within `reach` of (x, y) is covered by a line of colour c
// drawn over the background. An antialiased line crossing between two pixel
// columns lends each only part of its colour, so a pixel counts once it has
// moved clearly (at least 40 %) from the background toward c; the grid's
// grey stays well short of that.
bool coveredByLine(const QImage &image, double x, double y, const QColor &c,
                   const QColor &background, int reach);

// How much of a trace a picture of its plot shows.
struct TraceCoverage
{
    int onScreen = 0; // sampled points inside the plot, clear of its edges
    int found = 0;    // of those, the points the line covers
    QStringList missed;

    QString describe() const;
};

// Samples about 40 of the trace's values, places each where the plot draws
// it (the reference level at the top, `range` dB down to the bottom) and
// looks for the line there. Points within `margin` pixels of the plot's
// edges are left out: an antialiased line end only tints the pixel there.
TraceCoverage traceCoverage(const QImage &plot, const QVector<double> &values, double refLevel,
                            double range, const QColor &colour, int margin);
