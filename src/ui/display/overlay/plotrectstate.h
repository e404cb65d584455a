#pragma once

#include <QRect>

// The geometry of the overlay last resized, which the trace painters take
// as the current plot rectangle; the null rectangle until the first resize.
extern QRect plotRect;
