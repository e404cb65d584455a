#pragma once

#include <QtGlobal>

// One answer of a point-count stream: the index of the last point measured,
// and the stamp of the read it completed in.
struct StampedCount
{
    int value = 0;
    qint64 stamp = 0;
};
