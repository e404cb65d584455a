#pragma once

#include "link/records/commbuffer.h"

#include <QSharedPointer>
#include <QVector>

// One trace data block waiting for the processor: which trace it belongs to,
// how far the instrument had measured when it was fetched and how the sweep
// is divided. The block itself is still in the stream's reply buffer.
struct TraceJob
{
    int endIndex = 0;    // over all segments: last point reported measured
    int band = 0;        // segment being measured
    int trace = 0;       // 1-based trace number
    int points = 0;      // total point count of the sweep
    bool single = false; // merge even when equal to the trace's previous block
    QVector<int> segments;
    QSharedPointer<CommBuffer> buffer;
};
