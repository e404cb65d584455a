#pragma once

#include "model/realtime/finishedsweep.h"
#include "model/realtime/segmentbuffer.h"

#include <QMap>
#include <QVector>

// What the processor keeps per trace: how far its blocks have reached, the
// last block (to pass over an unchanged one) and its segment buffers.
struct TraceProgress
{
    int lastEnd = 0;      // endIndex of the last merged job
    int readEnd = -1;     // endIndex the last block came with, merged or not
    int endOffset = 0;    // offset in its segment of the last merged point
    bool updated = false; // merged since the last common progress was taken
    // Whole-sweep jobs only: the stamp of the count readEnd came with; the
    // sweep under way was kept finished at its last point already; the
    // finished sweeps the GUI thread has not taken yet, oldest first.
    qint64 readStamp = 0;
    qint64 readNs = 0;
    bool sweepKept = false;
    // Until a sweep has begun in the whole-sweep buffer, the points no block
    // wrote yet are empty: a sweep that ends over them is not whole.
    bool unreadPoints = true;
    QVector<FinishedSweep> finished;
    QVector<double> lastValues;
    QMap<int, SegmentBuffer> segments;

    // Forgets the sweep: ends, flag, last block and buffers.
    void clear()
    {
        lastEnd = 0;
        readEnd = -1;
        endOffset = 0;
        updated = false;
        readStamp = 0;
        readNs = 0;
        sweepKept = false;
        unreadPoints = true;
        finished.clear();
        lastValues.clear();
        segments.clear();
    }
};
