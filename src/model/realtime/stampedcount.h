#pragma once

#include <QtGlobal>

// One answer of a point-count stream: the index of the last point measured,
// the stamp of the read it completed in and when it was taken (ns).
struct StampedCount
{
    int value = 0;
    qint64 stamp = 0;
    qint64 takenNs = 0;
};
