#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>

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
