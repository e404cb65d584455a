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
    // A continuous sweep of one segment: each sweep that the counts show
    // ended is kept whole for the GUI thread (TraceProcessor::takeFinishedSweeps).
    bool wholeSweeps = false;
    // Read in a round the link began only once the instrument's point count
    // had fallen: a sweep ended before it, also where its count is not below
    // the one read before.
    bool afterSweepEnd = false;
    qint64 countStamp = 0; // stamp of the point count endIndex was read from
    qint64 countNs = 0;    // when that count was taken
    qint64 sweepNs = 0;    // the sweep time; 0 when not known
    // TraceProcessor::generation() when the block was handed over: a block
    // of the run before a restart is dropped, also when it was being parsed
    // while the restart came.
    quint64 generation = 0;
    QVector<int> segments;
    QSharedPointer<CommBuffer> buffer;
};
